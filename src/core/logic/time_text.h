#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvane::logic {

// "%02d:%02d:%02d" of a time of day in seconds; an hour of 24 or more (a time no tool writes) shows as 08.
std::string timeText(std::uint32_t seconds);

// A typed time "h:m:s" in seconds after midnight: three fields split at ':' (text after a third ':' is
// ignored), each beginning with its digits after optional blanks and '+' ("7:5:9" is 07:05:09), hours
// 0–23, minutes and seconds 0–59. A missing field, a field without a digit, a sign '-' or a number out
// of range gives nothing.
std::optional<std::uint32_t> parseTime(std::string_view text);

}  // namespace norvane::logic
