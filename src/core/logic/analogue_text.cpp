/*
 * Converts an analogue threshold between its stored 16-bit value and its edit text. Range 0 uses
 * raw integer counts, and every other range byte uses two-decimal hundredths.
 */
#include "logic/analogue_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/decimal.h"

namespace norvane::logic {
namespace {

// The leading decimal fraction as strtod reads it (blanks and a sign first), or 0.
double leadingFraction(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    double sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    double value = 0;
    // from_chars accepts neither blanks nor '+', hence the stripping above. Text after the number
    // is ignored, so "4.5V" reads as 4.5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && std::isfinite(value) ? sign * value : 0;
}

}  // namespace

std::string analogueText(std::uint16_t value, std::uint8_t range) {
    char text[16];
    if (range == 0)
        std::snprintf(text, sizeof text, "%u", unsigned{value});
    else
        std::snprintf(text, sizeof text, "%u.%02u", value / 100u, value % 100u);
    return text;
}

std::uint16_t parseAnalogue(std::string_view text, std::uint8_t range) {
    if (range == 0) return static_cast<std::uint16_t>(text::parseDecimal(text));
    // Rounding first makes shown values read back exactly. fmod then wraps: 655.36 becomes 65536
    // and then 0, while -0.01 becomes -1 and then 65535.
    const double wrapped = std::fmod(std::round(leadingFraction(text) * 100), 65536.0);
    return static_cast<std::uint16_t>(wrapped < 0 ? wrapped + 65536 : wrapped);
}

}  // namespace norvane::logic
