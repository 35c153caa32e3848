#pragma once

// The range sweep's window, its control identifiers by name.
namespace norvane::ids::search {

inline constexpr int kAddress = 1108;   // the address being swept; at the end, the failed sends
inline constexpr int kProgress = 1109;  // "swept/total"
inline constexpr int kProgressBar = 1110;
inline constexpr int kStop = 1040;  // "停止搜索"

}  // namespace norvane::ids::search
