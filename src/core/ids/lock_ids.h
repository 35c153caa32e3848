#pragma once

// The login window of the access lock ("设置密码"), its control identifiers by name.
namespace norvane::ids::lock {

inline constexpr int kUserName = 1100;
inline constexpr int kPassword = 1024;
inline constexpr int kShowPassword = 1096;
inline constexpr int kRemember = 1042;  // "记住用户名密码"
inline constexpr int kOk = 1040;

}  // namespace norvane::ids::lock
