#pragma once

#include <cstdint>

namespace norvane::logic {

// What a timer entry or a linkage rule does to one output.
enum class ActionCode : std::uint8_t { Open = 0, Close = 1, Toggle = 2, Unchanged = 3 };

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// "断开", "闭合", "翻转" or "不变" (UTF-8).
const char* actionWord(ActionCode code);
// Red, green, yellow or grey: the colour a cell or a list item of the code is drawn on.
Rgb actionColour(ActionCode code);

}  // namespace norvane::logic
