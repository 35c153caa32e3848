#pragma once

// The sequence script window ("顺序控制"), its control identifiers by name.
namespace norvane::ids::sequence {

inline constexpr int kScript = 1100;    // the script text
inline constexpr int kDemoList = 1287;  // the four demos
inline constexpr int kLoadDemo = 1021;  // "加载demo"
inline constexpr int kLoadFile = 1022;  // "从文件加载"
inline constexpr int kOk = 1040;        // "确定"
inline constexpr int kCancel = 1041;    // "取消"
inline constexpr int kRunOnPc = 1042;   // "电脑运行命令"

}  // namespace norvane::ids::sequence
