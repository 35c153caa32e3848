#pragma once

#include <array>

// The timer action window's control identifiers, by name.
namespace norvane::ids::timeraction {

inline constexpr int kOk = 1021;        // "确定"
inline constexpr int kCancel = 1022;    // "取消"
inline constexpr int kAllOpen = 1040;   // "全断开"
inline constexpr int kAllClose = 1041;  // "全闭合"
inline constexpr int kAllKeep = 1042;   // "全不变"
inline constexpr int kAllDays = 1043;   // "全选"
// The weekday boxes, Monday ("星期一", bit 0) to Sunday ("星期日", bit 6).
inline constexpr std::array<int, 7> kDays{1112, 1113, 1114, 1115, 1116, 1117, 1149};
// The action box of output Yn: Y0 stands apart, Y1 to Y31 follow one another.
constexpr int outputBox(int n) {
    return n == 0 ? 1111 : 1117 + n;
}

}  // namespace norvane::ids::timeraction
