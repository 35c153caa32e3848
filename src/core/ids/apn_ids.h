#pragma once

// The 4G APN window's control identifiers, by name.
namespace norvane::ids::apn {

inline constexpr int kAuthentication = 1310;  // "加密"
inline constexpr int kName = 1100;            // "APN名称"
inline constexpr int kUser = 1101;
inline constexpr int kPassword = 1102;
inline constexpr int kOk = 1040;
inline constexpr int kCancel = 2;  // the dialog's standard cancel

}  // namespace norvane::ids::apn
