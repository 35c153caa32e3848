#pragma once

// The communication time-out window's control identifiers, by name.
namespace norvane::ids::netbreak {

inline constexpr int kOk = 1040;        // "确定"
inline constexpr int kCancel = 1041;    // "取消"
inline constexpr int kAllOpen = 1044;   // "全断开"
inline constexpr int kAllClose = 1045;  // "全闭合"
inline constexpr int kAllKeep = 1046;   // "全不变"

inline constexpr int kSerial = 1042;   // "串口"
inline constexpr int kNetwork = 1192;  // "网口"
inline constexpr int kTimeout = 1193;  // seconds without data

// The counters the module reports: "串口:%d" and "网络:%d".
inline constexpr int kSerialCounter = 1223;
inline constexpr int kNetworkCounter = 1224;

// The state lists of outputs 0 to 35: Y0 to Y31, then PWM0 to PWM3. The first seven are numbered on their
// own.
inline constexpr int kOutputs = 36;
constexpr int outputBox(int s) {
    return s < 7 ? 1185 + s : 1194 + (s - 7);
}

}  // namespace norvane::ids::netbreak
