#pragma once

// The device information window's control identifiers, by name.
namespace norvane::ids::devinfo {

// The texts of the module's own report.
inline constexpr int kUptime = 1180;
inline constexpr int kMemory = 1178;
inline constexpr int kCoreVersion = 1181;
inline constexpr int kRamfsVersion = 1182;
inline constexpr int kDeviceId = 1183;
inline constexpr int kRestarts = 1185;
// The device name, in the group "设备名称".
inline constexpr int kName = 1184;
inline constexpr int kOk = 1040;      // "确定"
inline constexpr int kCancel = 1021;  // "取消"

}  // namespace norvane::ids::devinfo
