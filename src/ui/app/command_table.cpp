#include "app/command_table.h"

#include <algorithm>

#include "app/cdorn_dlg.h"
#include "app/main_window_commands.h"
#include "live/ctrl.h"
#include "live/moto.h"
#include "live/pwm.h"

namespace norvane::ui {
namespace {

using enum CommandKind;
using enum NeedsModule;
using namespace commands;

// Opens a window on the selected module, modally.
template <typename Window>
void opens(const CommandContext& c) {
    Window window(c.session, c.module, &c.window);
    window.exec();
}

constexpr CommandAction kOwn{};
constexpr CommandAction kNotBuilt{No, notProvided};
// A feature window whose own work is not there yet: it still wants a module first.
constexpr CommandAction kWindowNotBuilt{StatusLine, notProvided};

constexpr CommandRow kCommands[] = {
    // Search, the network card and the access lock.
    {1020, "搜索设备", nullptr, Button, kOwn},
    {1036, "网卡", nullptr, List, kOwn},
    {1068, "跨路由器搜", nullptr, Check, kOwn},
    {1101, "设置", "跨路由器搜", Link, kWindowNotBuilt},
    {1097, "使用锁搜索", nullptr, Check, kNotBuilt},
    {1098, "?", nullptr, Link, kOwn},
    {1102, "设置密码", nullptr, Link, kWindowNotBuilt},
    {1096, "显示", "密码", Check, kOwn},
    // Hex display of the data fields; read when a record is shown.
    {1039, "HEX", "TCP A 心跳包数据", Check, kOwn},
    {1038, "HEX", "TCP A 注册包数据", Check, kOwn},
    {1062, "HEX", "TCP B 心跳包数据", Check, kOwn},
    {1061, "HEX", "TCP B 注册包数据", Check, kOwn},
    // Feature windows.
    {1073, "设置", "mqtt", Link, kWindowNotBuilt},
    {1092, "设置", "httpc", Link, kWindowNotBuilt},
    {1074, "设置", "定时控制", Link, kWindowNotBuilt},
    {1075, "设置", "联动", Link, kWindowNotBuilt},
    {1077, "设置", "PWM预设", Link, {StatusLine, opens<pwm>}},
    {1078, "设置", "自动上传", Link, kWindowNotBuilt},
    {1080, "设置", "通讯超时", Link, kWindowNotBuilt},
    {1085, "设置", "掉电检测", Link, kWindowNotBuilt},
    {1087, "设置", "输出反馈", Link, kWindowNotBuilt},
    {1088, "设置", "频闪", Link, kWindowNotBuilt},
    {1089, "设置", "顺序控制", Link, kWindowNotBuilt},
    {1086, "设置", "电机控制", Link, {StatusLine, opens<moto>}},
    {1303, "设置", "APN", Link, kWindowNotBuilt},
    {1305, "设置", "GPS", Link, kWindowNotBuilt},
    {1084, "界面", nullptr, Link, {StatusLine, debugMonitor}},
    {1040, "设备信息", nullptr, Button, {StatusLine, deviceInfo}},
    {1023, "固件升级", nullptr, Button, kWindowNotBuilt},
    {1054, "控制", nullptr, Button, {MessageBox, opens<ctrl>}},
    // Commands to the selected module.
    {1037, "保存", nullptr, Button, {StatusLine, save}},
    {1021, "重启设备", nullptr, Button, {StatusLine, reboot}},
    {1022, "恢复出厂", nullptr, Button, {StatusLine, factoryReset}},
    {1069, "调试(重启丢失)", nullptr, Check, {StatusLine, debugMode}},
    {1071, "校准", nullptr, Link, {MessageBox, calibrateClock}},
    {1090, "外网测试", nullptr, Link, {MessageBox, networkTest}},
    {1082, "信息", "用户代码", Link, {StatusLine, userCodeVersion}},
    {1304, "流量", nullptr, Link, {StatusLine, trafficQuery}},
    {1041, "一键配置", nullptr, Button, kNotBuilt, true},
    // The production bench.
    {1293, "打印", nullptr, Button, kNotBuilt, true},
    {1294, "打印无LOGO", nullptr, Button, kNotBuilt, true},
    {1295, "型号", "标签", List, kOwn, true},
    {1296, "添加到云", nullptr, Button, kNotBuilt, true},
};

constexpr MenuRow kMenus[] = {
    {32772, "设备", "固件升级", kNotBuilt},
    {32774, "Tools", "深度恢复出厂", {StatusLine, deepFactoryReset}},
    {32777, "Tools", "导入配置", kNotBuilt},
    {32778, "Tools", "导出配置", kNotBuilt},
    {16, "帮助", "关于 dorn(&A)...", {No, about}},
};

}  // namespace

std::span<const CommandRow> commandTable() {
    return kCommands;
}

const CommandRow* findCommand(int id) {
    const auto* it = std::ranges::find(kCommands, id, &CommandRow::id);
    return it == std::end(kCommands) ? nullptr : it;
}

std::span<const MenuRow> menuTable() {
    return kMenus;
}

}  // namespace norvane::ui
