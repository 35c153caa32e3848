#pragma once

// The control panel's control identifiers, by name. Each of the 32 inputs, 32 outputs, 8 readings and 32
// counters has its own identifier, counted on from the first one's: X1 is kFirstInput, X32 kFirstInput + 31.
namespace norvane::ids::ctrl {

inline constexpr int kFirstInput = 60001;
inline constexpr int kFirstOutput = 62001;
inline constexpr int kAllClosed = 62033;  // "全开"
inline constexpr int kAllOpen = 62034;    // "全关"
inline constexpr int kFirstReading = 64001;
// The range selector ("档位") beside the readings, whose reading texts it decides.
inline constexpr int kRange = 64009;
inline constexpr int kFirstCounter = 65001;
inline constexpr int kClearCounters = 65033;  // "清除"
// The two buttons the service chord shows.
inline constexpr int kCalibrationStatus = 1040;  // " 校准"
inline constexpr int kCalibrationValues = 1041;  // "查看校准参数"

}  // namespace norvane::ids::ctrl
