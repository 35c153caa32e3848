#pragma once

#include <array>

// The PWM window's control identifiers, by name.
namespace norvane::ids::pwm {

inline constexpr int kStart = 1021;   // "启动"
inline constexpr int kStop = 1022;    // "停止"
inline constexpr int kOk = 1040;      // "确定"
inline constexpr int kCancel = 1041;  // "取消"
inline constexpr int kHelp = 1100;    // the serial command's description

// The preset boxes of each column, channels PWM1 to PWM4 in order.
using ChannelBoxes = std::array<int, 4>;
inline constexpr ChannelBoxes kFrequency{1116, 1120, 1122, 1124};
inline constexpr ChannelBoxes kDuty{1101, 1102, 1103, 1104};
inline constexpr ChannelBoxes kPulseCount{1105, 1106, 1107, 1108};
inline constexpr ChannelBoxes kRampTime{1109, 1110, 1111, 1112};
inline constexpr ChannelBoxes kRampStartFrequency{1113, 1114, 1115, 1127};
// The columns from left to right.
inline constexpr std::array<ChannelBoxes, 5> kColumns{kFrequency, kDuty, kPulseCount, kRampTime,
                                                      kRampStartFrequency};

}  // namespace norvane::ids::pwm
