#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norvane::logic {

// An analogue threshold as its edit shows it: raw counts "%d" in the ADC range (0), otherwise hundredths
// of the range's unit as "%.2f" (450 is "4.50"). A range byte no text names is taken as hundredths too.
std::string analogueText(std::uint16_t value, std::uint8_t range);

// The typed text back: in the ADC range a decimal integer (atoi's reading), otherwise a decimal fraction
// rounded to the nearest hundredth, so that every shown value reads back as itself. Text that is not a
// number gives 0; values outside 0–65535 keep their low 16 bits (655.36 is 0).
std::uint16_t parseAnalogue(std::string_view text, std::uint8_t range);

}  // namespace norvane::logic
