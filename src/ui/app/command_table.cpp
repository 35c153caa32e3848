/*
 * Holds the static tables from which the main window wires its buttons, links and menu entries.
 * Each row gives a control id, its labels, its kind and the action run when it is used, including
 * whether a selected module is needed and how a missing one is reported. opens builds the action
 * for a window type and picks that window's constructor at compile time. The lookup functions
 * expose the tables and find a command row by its id.
 */
#include "app/command_table.h"

#include <algorithm>
#include <type_traits>

#include "app/cdorn_dlg.h"
#include "app/main_window_commands.h"
#include "features/apn.h"
#include "features/dornupload.h"
#include "features/feedback.h"
#include "features/flash.h"
#include "features/gps.h"
#include "features/httpc.h"
#include "features/mqtt.h"
#include "features/netbreak.h"
#include "features/poweroff.h"
#include "ids/main_window_ids.h"
#include "live/ctrl.h"
#include "live/moto.h"
#include "live/pwm.h"
#include "logic/timer.h"
#include "logic/xyap.h"
#include "session.h"

namespace norvane::ui {
namespace {

using namespace ids::main_window;
using enum CommandKind;
using enum NeedsModule;
using namespace commands;

// Opens a window on the selected module, modally. A feature window edits the module's record in place (and
// tells of refused values through the prompter); a live window talks to the module through the session.
template <typename Window>
void opens(const CommandContext& c) {
    record::DeviceRecord& record = c.session.devices()[c.module];
    // The branches are tried in order and the first constructor that fits is used. The window is
    // built on the stack, run modally and destroyed on return.
    if constexpr (std::is_constructible_v<Window, session::Session&, std::size_t, Prompter&, QWidget*>) {
        // A feature window that also queries its module.
        Window window(c.session, c.module, c.prompter, &c.window);
        window.exec();
    } else if constexpr (std::is_constructible_v<Window, record::DeviceRecord&, Prompter&, QWidget*>) {
        Window window(record, c.prompter, &c.window);
        window.exec();
    } else if constexpr (std::is_constructible_v<Window, record::DeviceRecord&, QWidget*>) {
        Window window(record, &c.window);
        window.exec();
    } else {
        // Otherwise the window takes the session and the module index, as live windows do.
        Window window(c.session, c.module, &c.window);
        window.exec();
    }
}

// This action has no run, so CdornDlg::wire skips rows that use it and the main window connects
// those controls itself.
constexpr CommandAction kOwn{};
// This action needs no module and runs notProvided.
constexpr CommandAction kNotProvided{No, notProvided};

// Rows tagged StatusLine or MessageBox need a selected module; when none is selected, they say so
// on the status line or in a message box.
constexpr CommandRow kCommands[] = {
    // Search, the network card and the access lock.
    {kSearch, "搜索设备", nullptr, Button, kOwn},
    {kCardList, "网卡", nullptr, List, kOwn},
    {kCrossRouter, "跨路由器搜", nullptr, Check, kOwn},
    {kCrossRouterSettings, "设置", "跨路由器搜", Link, kOwn},
    {kSearchWithLock, "使用锁搜索", nullptr, Check, kOwn},
    {kLockHelp, "?", nullptr, Link, kOwn},
    {kLockPassword, "设置密码", nullptr, Link, kOwn},
    {kShowPassword, "显示", "密码", Check, kOwn},
    // Hex display of the data fields; read when a record is shown.
    {kTcpAHeartbeatHex, "HEX", "TCP A 心跳包数据", Check, kOwn},
    {kTcpARegistrationHex, "HEX", "TCP A 注册包数据", Check, kOwn},
    {kTcpBHeartbeatHex, "HEX", "TCP B 心跳包数据", Check, kOwn},
    {kTcpBRegistrationHex, "HEX", "TCP B 注册包数据", Check, kOwn},
    // Feature windows.
    {kMqttSettings, "设置", "mqtt", Link, {StatusLine, opens<mqtt>}},
    {kHttpSettings, "设置", "httpc", Link, {StatusLine, opens<httpc>}},
    {kTimerSettings, "设置", "定时控制", Link, {StatusLine, opens<timer>}},
    {kLinkageSettings, "设置", "联动", Link, {StatusLine, opens<xyap>}},
    {kPwmSettings, "设置", "PWM预设", Link, {StatusLine, opens<pwm>}},
    {kAutoUploadSettings, "设置", "自动上传", Link, {StatusLine, opens<dornupload>}},
    {kCommTimeoutSettings, "设置", "通讯超时", Link, {StatusLine, opens<netbreak>}},
    {kPowerOffSettings, "设置", "掉电检测", Link, {StatusLine, opens<poweroff>}},
    {kOutputFeedbackSettings, "设置", "输出反馈", Link, {StatusLine, opens<feedback>}},
    {kStrobeSettings, "设置", "频闪", Link, {StatusLine, opens<flash>}},
    {kSequenceSettings, "设置", "顺序控制", Link, {StatusLine, sequenceScript}},
    {kMotorSettings, "设置", "电机控制", Link, {StatusLine, opens<moto>}},
    {kApnSettings, "设置", "APN", Link, {StatusLine, opens<apn>}},
    {kGpsSettings, "设置", "GPS", Link, {StatusLine, opens<gps>}},
    {kDebugMonitor, "界面", nullptr, Link, {StatusLine, debugMonitor}},
    {kDeviceInfo, "设备信息", nullptr, Button, {StatusLine, deviceInfo}},
    {kFirmwareUpgrade, "固件升级", nullptr, Button, {StatusLine, firmwareUpgradeOfModule}},
    {kControlPanel, "控制", nullptr, Button, {MessageBox, opens<ctrl>}},
    // Commands to the selected module.
    {kSave, "保存", nullptr, Button, {StatusLine, save}},
    {kReboot, "重启设备", nullptr, Button, {StatusLine, reboot}},
    {kFactoryReset, "恢复出厂", nullptr, Button, {StatusLine, factoryReset}},
    {kDebugMode, "调试(重启丢失)", nullptr, Check, {StatusLine, debugMode}},
    {kCalibrate, "校准", nullptr, Link, {MessageBox, calibrateClock}},
    {kNetworkTest, "外网测试", nullptr, Link, {MessageBox, networkTest}},
    {kUserCodeVersion, "信息", "用户代码", Link, {StatusLine, userCodeVersion}},
    {kTraffic, "流量", nullptr, Link, {StatusLine, trafficQuery}},
    {kOneKeyConfiguration, "一键配置", nullptr, Button, kNotProvided, true},
    // The production bench.
    {kPrintLabel, "打印", nullptr, Button, kNotProvided, true},
    {kPrintLabelWithoutLogo, "打印无LOGO", nullptr, Button, kNotProvided, true},
    {kLabelModel, "型号", "标签", List, kOwn, true},
    {kAddToCloud, "添加到云", nullptr, Button, kNotProvided, true},
};

// Rows with the same menu title go into one menu, and menus are added in the order their titles
// first appear.
constexpr MenuRow kMenus[] = {
    {kFirmwareUpgradeMenu, "设备", "固件升级", {No, firmwareUpgradeByAddress}},
    {kDeepFactoryResetMenu, "Tools", "深度恢复出厂", {StatusLine, deepFactoryReset}},
    {kImportConfigurationMenu, "Tools", "导入配置", kNotProvided},
    {kExportConfigurationMenu, "Tools", "导出配置", kNotProvided},
    {kAboutMenu, "帮助", "关于 dorn(&A)...", {No, about}},
};

}  // namespace

std::span<const CommandRow> commandTable() {
    // The arrays are static, so the returned spans stay valid for the whole run of the program.
    return kCommands;
}

const CommandRow* findCommand(int id) {
    // A linear search by id: with duplicate ids the first row is found, and an unknown id gives
    // null.
    const auto* it = std::ranges::find(kCommands, id, &CommandRow::id);
    return it == std::end(kCommands) ? nullptr : it;
}

std::span<const MenuRow> menuTable() {
    return kMenus;
}

}  // namespace norvane::ui
