#pragma once

// The debug monitor's control identifiers, by name.
namespace norvane::ids::debug {

inline constexpr int kList = 1099;
inline constexpr int kStopShowing = 1042;  // "停止显示"
inline constexpr int kAutoScroll = 1226;   // "自动滚动"
inline constexpr int kClear = 1040;        // "清除"
inline constexpr int kDetail = 1100;
// The line that counts the rows kept and dropped, or says the port cannot be listened on.
inline constexpr int kRowCount = 1101;

}  // namespace norvane::ids::debug
