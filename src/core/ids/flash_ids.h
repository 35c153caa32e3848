#pragma once

// The strobe window's control identifiers, by name.
namespace norvane::ids::flash {

inline constexpr int kOk = 1040;      // "确定"
inline constexpr int kCancel = 1021;  // "取消"
inline constexpr int kClone = 1041;   // "克隆Y0"

inline constexpr int kOutputs = 32;
// Row Ys: whether it strobes, its on-time and its off-time (units of 100 ms).
constexpr int strobeBox(int s) {
    return 1252 + s;
}
constexpr int onTimeBox(int s) {
    return 1100 + 2 * s;
}
constexpr int offTimeBox(int s) {
    return 1101 + 2 * s;
}

}  // namespace norvane::ids::flash
