/*
 * Formats a count of seconds as "HH:MM:SS" and parses that form back into seconds, with
 * fieldNumber reading each field's leading number.
 */
#include "logic/time_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace norvane::logic {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The field's leading number, saturated well above any limit so that long digit strings cannot overflow.
std::optional<std::uint32_t> fieldNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    if (i < field.size() && field[i] == '+') ++i;
    if (i == field.size() || !isDigit(field[i])) return std::nullopt;
    std::uint32_t value = 0;
    for (; i < field.size() && isDigit(field[i]); ++i)
        value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(field[i] - '0'), 1'000'000);
    return value;
}

}  // namespace

std::string timeText(std::uint32_t seconds) {
    const std::uint32_t hours = seconds / 3600;
    char text[16];
    // Any hour count of 24 or more is printed as 08.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", hours >= 24 ? 8u : hours, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// All three fields are needed: a missing one reaches fieldNumber as empty text and fails. Text
// after a field's digits is ignored, so "1:2:3" and "1x:2:3" both give 3723.
std::optional<std::uint32_t> parseTime(std::string_view text) {
    constexpr std::array<std::uint32_t, 3> kLimits{23, 59, 59};
    std::uint32_t seconds = 0;
    for (const std::uint32_t limit : kLimits) {
        const std::size_t colon = text.find(':');
        const auto number = fieldNumber(text.substr(0, colon));
        if (!number || *number > limit) return std::nullopt;
        seconds = seconds * 60 + *number;
        text = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    }
    return seconds;
}

}  // namespace norvane::logic
