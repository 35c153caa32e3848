#pragma once

// The timer window's control identifiers, by name. Its rows are built in code: their controls other than the
// "设置动作" buttons carry object names such as "T5.time" instead of identifiers.
namespace norvane::ids::timer {

inline constexpr int kOk = 1113;      // "确定"
inline constexpr int kCancel = 1114;  // "取消"
// "设置动作" of row T0; row Tk's button is kFirstSetActions + k.
inline constexpr int kFirstSetActions = 50001;
inline constexpr int kRows = 32;

}  // namespace norvane::ids::timer
