#pragma once

// The linkage action window's control identifiers, by name.
namespace norvane::ids::xyapaction {

inline constexpr int kOk = 1021;         // "确定"
inline constexpr int kCancel = 1022;     // "取消"
inline constexpr int kAllOpen = 1040;    // "全断开"
inline constexpr int kAllClose = 1041;   // "全闭合"
inline constexpr int kAllToggle = 1042;  // "全翻转"
inline constexpr int kAllKeep = 1043;    // "全不变"
// The action box of target t: Y0 to Y31, then PWM0 to PWM3.
inline constexpr int kFirstTargetBox = 1115;
constexpr int targetBox(int t) {
    return kFirstTargetBox + t;
}

}  // namespace norvane::ids::xyapaction
