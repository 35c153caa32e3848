#pragma once

namespace norvane::settings {

// The messages about the settings file, each shown in one message box. %s is the path the message names;
// in kRangesNotRead it is followed by one line per range left out.
inline constexpr const char* kFolderNotCreated = "创建配置文件件失败:%s  请以管理员权限运行！！！";
inline constexpr const char* kFileNotWritten = "保存配置文件失败:%s";
inline constexpr const char* kRangesNotRead = "配置文件 %s 中有IP段未读取:";
// The lines of kRangesNotRead: the count the file claimed, then each range left out by its index.
inline constexpr const char* kCountOutOfRange = "IP段数量 %s 不在 0 到 256 之间，只读取前 256 个";
inline constexpr const char* kRangeInvalid = "序号 %s 的IP段地址缺失或超出 0-255，已跳过";

}  // namespace norvane::settings
