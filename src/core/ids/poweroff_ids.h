#pragma once

// The power-off retention window's control identifiers, by name.
namespace norvane::ids::poweroff {

inline constexpr int kOk = 1040;            // "确定"
inline constexpr int kKeepOutputs = 1042;   // "掉电保存 Y 状态，上电恢复"
inline constexpr int kKeepCounters = 1232;  // "掉电保存计数值，上电恢复"

}  // namespace norvane::ids::poweroff
