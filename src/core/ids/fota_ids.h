#pragma once

// The firmware upgrade window's control identifiers, by name.
namespace norvane::ids::fota {

inline constexpr int kTargetAddress = 1006;  // the module's address, read at each start
inline constexpr int kImagePath = 1001;
inline constexpr int kChooseImage = 1000;  // image button "选择固件"
inline constexpr int kStart = 1002;        // image button "开始升级"
inline constexpr int kExit = 1003;         // image button "退出"
inline constexpr int kStatus = 1004;
inline constexpr int kProgress = 1005;

}  // namespace norvane::ids::fota
