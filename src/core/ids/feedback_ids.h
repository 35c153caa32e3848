#pragma once

#include <array>

// The output feedback window's control identifiers, by name. The note that the module did not answer a
// refresh carries the object name "notAnswered".
namespace norvane::ids::feedback {

inline constexpr int kOk = 1040;       // "确定"
inline constexpr int kCancel = 1041;   // "取消"
inline constexpr int kAll = 1021;      // "全选"
inline constexpr int kNone = 1022;     // "全不选"
inline constexpr int kRefresh = 1250;  // "刷新ADC"

// Channels 1 to 8: "反馈k", its threshold and the reading of analogue input k.
using ChannelIds = std::array<int, 8>;
inline constexpr ChannelIds kChannel{1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049};
inline constexpr ChannelIds kThreshold{1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107};
inline constexpr ChannelIds kReading{1242, 1243, 1244, 1245, 1246, 1247, 1248, 1249};

}  // namespace norvane::ids::feedback
