#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bytes.h"

// The message a reply item shows as soon as it is handled.
namespace norvane::readout {

// The calibration status 0xB3 "校准状态(...)" and the calibration values 0xB4 "(...)" once stored, the
// traffic counters 0xB7 "此数据掉电丢失！！！..."; nothing for any other item or a value too short to hold
// its numbers.
std::optional<std::string> displayedItemText(std::uint8_t tag, ByteView value, bool stored);

}  // namespace norvane::readout
