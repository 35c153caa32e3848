#pragma once

// The linkage window's control identifiers, by name. Its rule and analogue rows are built in code: their
// controls other than the "设置动作" buttons carry object names such as "X5.trigger" and "ADC2.value1".
namespace norvane::ids::xyap {

inline constexpr int kCancel = 1040;          // "取消"
inline constexpr int kOk = 1041;              // "确定"
inline constexpr int kOneToOneToggle = 1044;  // "输入输出一对一翻转联动"
inline constexpr int kOneToOneClose = 1045;   // "输入输出一对一闭合联动"
inline constexpr int kOneToOneOpen = 1046;    // "输入输出一对一断开联动"
// "设置动作" of rule 0 (X0); rule r's button is kFirstSetActions + r, ADCk's rule being 32 + k.
inline constexpr int kFirstSetActions = 40000;
inline constexpr int kRules = 40;

}  // namespace norvane::ids::xyap
