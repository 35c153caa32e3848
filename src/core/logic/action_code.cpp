/*
 * Maps each ActionCode to its word and drawing colour through two four-entry tables indexed by the
 * code.
 */
#include "logic/action_code.h"

#include <array>

namespace norvane::logic {
namespace {

constexpr std::array<const char*, 4> kWords{"断开", "闭合", "翻转", "不变"};
constexpr std::array<Rgb, 4> kColours{Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{255, 255, 0}, Rgb{136, 136, 136}};

}  // namespace

const char* actionWord(ActionCode code) {
    // Masking with 3 keeps any stored byte in range: 7 reads as index 3, "不变".
    return kWords[static_cast<std::size_t>(code) & 3];
}

Rgb actionColour(ActionCode code) {
    return kColours[static_cast<std::size_t>(code) & 3];
}

}  // namespace norvane::logic
