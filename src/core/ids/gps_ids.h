#pragma once

// The GPS preset window's control identifiers, by name.
namespace norvane::ids::gps {

inline constexpr int kLongitude = 1100;  // "经度"
inline constexpr int kLatitude = 1101;   // "纬度"
inline constexpr int kExample = 1309;    // the read request and the module's answer, as an example
inline constexpr int kOk = 1040;
inline constexpr int kCancel = 2;  // the dialog's standard cancel

}  // namespace norvane::ids::gps
