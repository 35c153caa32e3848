#pragma once

// The cross-router ranges window ("设置" beside "跨路由器搜"), its control identifiers by name.
namespace norvane::ids::route {

inline constexpr int kRangeList = 1103;
inline constexpr int kStart = 1104;
inline constexpr int kEnd = 1105;
inline constexpr int kCount = 1107;  // "IP数量" of the two fields
inline constexpr int kAdd = 1040;
inline constexpr int kDeleteSelected = 1041;
inline constexpr int kModify = 1042;
inline constexpr int kExit = 1106;

}  // namespace norvane::ids::route
