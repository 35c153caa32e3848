// Every window's control identifiers by name, held against the numbers the windows are known by, written out
// here on their own; and every identifier carried by one control of its window as the window is built.
#include <gtest/gtest.h>

#include <QAction>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/cabout_dlg.h"
#include "app/cdorn_dlg.h"
#include "app/devinfo.h"
#include "app/lock.h"
#include "app/route.h"
#include "app/search.h"
#include "controls/control_id.h"
#include "features/apn.h"
#include "features/dornupload.h"
#include "features/feedback.h"
#include "features/flash.h"
#include "features/gps.h"
#include "features/httpc.h"
#include "features/mqtt.h"
#include "features/netbreak.h"
#include "features/poweroff.h"
#include "ids/about_ids.h"
#include "ids/apn_ids.h"
#include "ids/ctrl_ids.h"
#include "ids/debug_ids.h"
#include "ids/devinfo_ids.h"
#include "ids/dornupload_ids.h"
#include "ids/feedback_ids.h"
#include "ids/flash_ids.h"
#include "ids/fota_ids.h"
#include "ids/gps_ids.h"
#include "ids/httpc_ids.h"
#include "ids/lock_ids.h"
#include "ids/main_window_ids.h"
#include "ids/moto_ids.h"
#include "ids/mqtt_ids.h"
#include "ids/netbreak_ids.h"
#include "ids/pcruncmd_ids.h"
#include "ids/poweroff_ids.h"
#include "ids/pwm_ids.h"
#include "ids/route_ids.h"
#include "ids/search_ids.h"
#include "ids/sequence_ids.h"
#include "ids/timer_ids.h"
#include "ids/timeraction_ids.h"
#include "ids/xyap_ids.h"
#include "ids/xyapaction_ids.h"
#include "live/ctrl.h"
#include "live/debug.h"
#include "live/moto.h"
#include "live/pwm.h"
#include "logic/pcruncmd.h"
#include "logic/sequence.h"
#include "logic/timer.h"
#include "logic/timeraction.h"
#include "logic/xyap.h"
#include "logic/xyapaction.h"
#include "scripted_prompter.h"
#include "session.h"
#include "sim/plausible_record.h"
#include "upgrade/fota.h"

namespace norvane::ui::test {
namespace {

// "Y5": a name and a number. (Built by appending: GCC 12 at -O3 warns falsely on "Y" + std::to_string(n).)
template <std::integral Number>
std::string numbered(const char* name, Number n) {
    // Accepts both the int counters and the std::size_t counters used below: numbered("PWM",
    // std::size_t{1}) gives "PWM1".
    return std::string(name).append(std::to_string(n));
}

// A control as its window shows it, the header's name for it and the number the window knows it by.
struct Known {
    // Used only in failure messages and in the duplicate report.
    std::string control;  // UTF-8
    // The constant from the window's ids header, which is the value under test.
    int named;
    // The number written out here, against which named is checked.
    int number;
};
using KnownIds = std::vector<Known>;

// A run of controls numbered one after the other: "X1" to "X32" and the like.
void addRun(KnownIds& ids, const std::string& label, int firstNamed, int firstNumber, int count) {
    // Labels count from 1 and offsets from 0: addRun(known, "X", kFirstInput, 60001, 32) adds "X1"
    // to "X32" with kFirstInput+0..31 and 60001..60032. The header's constants must therefore be
    // consecutive.
    for (int i = 0; i < count; ++i)
        ids.push_back({label + std::to_string(i + 1), firstNamed + i, firstNumber + i});
}

// The last entries are menu commands (32772 to 32778, and 16); the last test accepts them as
// QAction objects rather than widgets.
KnownIds mainWindowIds() {
    using namespace ids::main_window;
    return {
        {"设备列表", kDeviceList, 1007},
        {"搜索设备", kSearch, 1020},
        {"网卡", kCardList, 1036},
        {"跨路由器搜", kCrossRouter, 1068},
        {"跨路由器搜 设置", kCrossRouterSettings, 1101},
        {"使用锁搜索", kSearchWithLock, 1097},
        {"?", kLockHelp, 1098},
        {"设置密码", kLockPassword, 1102},
        {"IP类型", kIpType, 1008},
        {"IP地址", kIpAddress, 1009},
        {"网关", kGateway, 1010},
        {"子网掩码", kSubnetMask, 1011},
        {"DNS", kDns, 1012},
        {"MAC", kMac, 1013},
        {"用户名", kUserName, 1019},
        {"密码", kPassword, 1024},
        {"密码 显示", kShowPassword, 1096},
        {"设备锁", kAccessLock, 1095},
        {"波特率", kBaudRate, 1014},
        {"停止位", kStopBits, 1015},
        {"数据位", kDataBits, 1016},
        {"校验位", kParity, 1017},
        {"打包时间", kPackingTime, 1018},
        {"串口设置 工作模式", kSerialMode, 1290},
        {"主", kSerialMaster, 1081},
        {"超时时间", kResponseTimeout, 1035},
        {"指令延时", kCommandDelay, 1044},
        {"RTU地址", kRtuAddress, 1025},
        {"TCP A 工作模式", kTcpAMode, 1026},
        {"TCP A 目标IP", kTcpATarget, 1027},
        {"TCP A 目标端口", kTcpATargetPort, 1028},
        {"TCP A 本地端口", kTcpALocalPort, 1029},
        {"TCP A 心跳包数据", kTcpAHeartbeat, 1030},
        {"TCP A 心跳包数据 HEX", kTcpAHeartbeatHex, 1039},
        {"TCP A 间隔时间", kTcpAInterval, 1031},
        {"TCP A 注册包模式", kTcpARegistrationMode, 1034},
        {"TCP A 注册包数据", kTcpARegistration, 1033},
        {"TCP A 注册包数据 HEX", kTcpARegistrationHex, 1038},
        {"TCP A 连接状态", kTcpAStatus, 1066},
        {"TCP B 工作模式", kTcpBMode, 1032},
        {"TCP B 目标IP", kTcpBTarget, 1050},
        {"TCP B 目标端口", kTcpBTargetPort, 1051},
        {"TCP B 本地端口", kTcpBLocalPort, 1055},
        {"TCP B 心跳包数据", kTcpBHeartbeat, 1056},
        {"TCP B 心跳包数据 HEX", kTcpBHeartbeatHex, 1062},
        {"TCP B 间隔时间", kTcpBInterval, 1057},
        {"TCP B 注册包模式", kTcpBRegistrationMode, 1059},
        {"TCP B 注册包数据", kTcpBRegistration, 1058},
        {"TCP B 注册包数据 HEX", kTcpBRegistrationHex, 1061},
        {"TCP B 连接状态", kTcpBStatus, 1067},
        {"mqtt", kMqtt, 1053},
        {"mqtt 设置", kMqttSettings, 1073},
        {"mqtt 连接状态", kMqttStatus, 1227},
        {"httpc", kHttpClient, 1091},
        {"httpc 设置", kHttpSettings, 1092},
        {"httpc 连接状态", kHttpStatus, 1229},
        {"定时控制", kTimerControl, 1046},
        {"定时控制 设置", kTimerSettings, 1074},
        {"联动", kLinkage, 1042},
        {"联动 设置", kLinkageSettings, 1075},
        {"PWM预设", kPwmPresets, 1076},
        {"PWM预设 设置", kPwmSettings, 1077},
        {"自动上传", kAutoUpload, 1045},
        {"自动上传 设置", kAutoUploadSettings, 1078},
        {"通讯超时", kCommTimeout, 1047},
        {"通讯超时 设置", kCommTimeoutSettings, 1080},
        {"掉电检测", kPowerOffDetection, 1083},
        {"掉电检测 设置", kPowerOffSettings, 1085},
        {"输出反馈", kOutputFeedback, 1241},
        {"输出反馈 设置", kOutputFeedbackSettings, 1087},
        {"频闪", kStrobe, 1242},
        {"频闪 设置", kStrobeSettings, 1088},
        {"顺序控制", kSequenceControl, 1243},
        {"顺序控制 设置", kSequenceSettings, 1089},
        {"电机控制", kMotorControl, 1043},
        {"电机控制 设置", kMotorSettings, 1086},
        {"用户代码", kUserCode, 1225},
        {"用户代码 信息", kUserCodeVersion, 1082},
        {"调试(重启丢失)", kDebugMode, 1069},
        {"界面", kDebugMonitor, 1084},
        {"CAN", kCan, 1289},
        {"CAN 波特率", kCanBaudRate, 1288},
        {"消抖", kDebounce, 1100},
        {"外网测试", kNetworkTest, 1090},
        {"信号", kFourGSignal, 1299},
        {"基站", kFourGRegistration, 1300},
        {"ICCID", kIccid, 1301},
        {"IMEI", kImei, 1302},
        {"4G IP", kFourGIp, 1093},
        {"映射 IP", kMappedIp, 1094},
        {"联网", kNetworkMode, 1297},
        {"APN", kApn, 1298},
        {"APN 设置", kApnSettings, 1303},
        {"流量", kTraffic, 1304},
        {"卫星", kGpsSatellites, 1306},
        {"经度", kLongitude, 1307},
        {"纬度", kLatitude, 1308},
        {"GPS 设置", kGpsSettings, 1305},
        {"保存", kSave, 1037},
        {"重启设备", kReboot, 1021},
        {"恢复出厂", kFactoryReset, 1022},
        {"固件升级", kFirmwareUpgrade, 1023},
        {"设备信息", kDeviceInfo, 1040},
        {"控制", kControlPanel, 1054},
        {"一键配置", kOneKeyConfiguration, 1041},
        {"打印", kPrintLabel, 1293},
        {"打印无LOGO", kPrintLabelWithoutLogo, 1294},
        {"标签 型号", kLabelModel, 1295},
        {"添加到云", kAddToCloud, 1296},
        {"状态:", kStatusLine, 1072},
        {"设备时钟", kClockText, 1070},
        {"校准", kCalibrate, 1071},
        {"设备 固件升级", kFirmwareUpgradeMenu, 32772},
        {"Tools 深度恢复出厂", kDeepFactoryResetMenu, 32774},
        {"Tools 导入配置", kImportConfigurationMenu, 32777},
        {"Tools 导出配置", kExportConfigurationMenu, 32778},
        {"关于 dorn(&A)...", kAboutMenu, 16},
    };
}

KnownIds controlPanelIds() {
    using namespace ids::ctrl;
    KnownIds known;
    addRun(known, "X", kFirstInput, 60001, 32);
    addRun(known, "Y", kFirstOutput, 62001, 32);
    known.push_back({"全开", kAllClosed, 62033});
    known.push_back({"全关", kAllOpen, 62034});
    // Readings A1 to A8 take 64001 to 64008, so 档位 follows at 64009.
    addRun(known, "A", kFirstReading, 64001, 8);
    // The range list's number is its own, next to the readings it decides.
    known.push_back({"档位", kRange, 64009});
    // Counters 计数 X1 to X32 take 65001 to 65032, so 清除 follows at 65033.
    addRun(known, "计数 X", kFirstCounter, 65001, 32);
    known.push_back({"清除", kClearCounters, 65033});
    // The label keeps its leading space as the window shows it.
    known.push_back({" 校准", kCalibrationStatus, 1040});
    known.push_back({"查看校准参数", kCalibrationValues, 1041});
    return known;
}

KnownIds debugMonitorIds() {
    using namespace ids::debug;
    return {
        {"调试数据报", kList, 1099},
        {"停止显示", kStopShowing, 1042},
        {"自动滚动", kAutoScroll, 1226},
        {"清除", kClear, 1040},
        {"详细内容", kDetail, 1100},
        // The row count's number is its own, next to the detail box's.
        {"行数", kRowCount, 1101},
    };
}

KnownIds pwmIds() {
    using namespace ids::pwm;
    // The fixed buttons; the channel boxes are added column by column below.
    KnownIds known{{"启动", kStart, 1021},
                   {"停止", kStop, 1022},
                   {"确定", kOk, 1040},
                   {"取消", kCancel, 1041},
                   {"串口PWM指令说明", kHelp, 1100}};
    // Channels PWM1 to PWM4 in each column.
    const struct {
        const char* column;
        const ChannelBoxes& named;
        // The numbers of PWM1 to PWM4 in this column; they are not always consecutive, for example
        // 1116, 1120, 1122, 1124.
        int numbers[4];
    } columns[] = {
        {"频率", kFrequency, {1116, 1120, 1122, 1124}},
        {"占空比", kDuty, {1101, 1102, 1103, 1104}},
        {"脉冲数", kPulseCount, {1105, 1106, 1107, 1108}},
        {"加减速", kRampTime, {1109, 1110, 1111, 1112}},
        {"加减速开始频率", kRampStartFrequency, {1113, 1114, 1115, 1127}},
    };
    // Five columns of four channels add 20 entries, labelled for example "PWM1 频率" with
    // kFrequency[0] and 1116.
    for (const auto& column : columns)
        for (std::size_t channel = 0; channel < 4; ++channel)
            known.push_back({numbered("PWM", channel + 1) + " " + column.column, column.named[channel],
                             column.numbers[channel]});
    // The header's columns run in the same order, left to right.
    static_assert(kColumns.size() == std::extent_v<decltype(columns)>);
    // Compares each kColumns entry with the ChannelBoxes this table uses for the same column, by
    // position.
    for (std::size_t c = 0; c < kColumns.size(); ++c) EXPECT_EQ(kColumns[c], columns[c].named) << c;
    return known;
}

KnownIds motorIds() {
    using namespace ids::moto;
    // Eight fixed buttons; the 16 motors add four entries each below, for 72 in all.
    KnownIds known{{"全选", kTickAll, 1234}, {"全不选", kTickNone, 1239},   {"220V交流电机", kAcMotor, 1285},
                   {"全停", kAllStop, 1235}, {"全正转", kAllForward, 1237}, {"全反转", kAllReverse, 1236},
                   {"确定", kOk, 1238},      {"取消", kCancel, 1240}};
    // Motors 1 to 16: the tick box, "停", "正转", "反转".
    constexpr int kNumbers[16][4] = {
        {1042, 1021, 1022, 1023}, {1045, 1024, 1025, 1026}, {1046, 1027, 1028, 1029},
        {1047, 1030, 1031, 1032}, {1048, 1033, 1034, 1035}, {1049, 1036, 1037, 1038},
        {1050, 1039, 1040, 1041}, {1051, 1043, 1044, 1060}, {1052, 1061, 1062, 1063},
        {1053, 1064, 1065, 1066}, {1054, 1067, 1068, 1069}, {1055, 1070, 1071, 1072},
        {1056, 1073, 1074, 1075}, {1057, 1076, 1077, 1078}, {1058, 1079, 1080, 1081},
        {1059, 1082, 1083, 1084},
    };
    // A change to the number of motors in the header fails to compile until this table gains or
    // loses a row.
    static_assert(kMotorIds.size() == std::size(kNumbers));
    for (std::size_t m = 0; m < kMotorIds.size(); ++m) {
        const std::string motor = numbered("电机", m + 1);
        const MotorIds& named = kMotorIds[m];
        // Motor 1 gives 电机1 with named.tick against 1042, and 电机1 停 against 1021. Motor 8's
        // numbers jump from 1044 to 1060.
        known.push_back({motor, named.tick, kNumbers[m][0]});
        known.push_back({motor + " 停", named.stop, kNumbers[m][1]});
        known.push_back({motor + " 正转", named.forward, kNumbers[m][2]});
        known.push_back({motor + " 反转", named.reverse, kNumbers[m][3]});
    }
    return known;
}

KnownIds deviceInfoIds() {
    using namespace ids::devinfo;
    return {
        {"up", kUptime, 1180},
        {"Total Memery", kMemory, 1178},
        {"Version Core", kCoreVersion, 1181},
        {"Version Ramfs", kRamfsVersion, 1182},
        {"Device ID", kDeviceId, 1183},
        {"error:restart number", kRestarts, 1185},
        {"设备名称", kName, 1184},
        {"确定", kOk, 1040},
        {"取消", kCancel, 1021},
    };
}

KnownIds mqttIds() {
    using namespace ids::mqtt;
    KnownIds known{
        {"服务器", kServer, 1074},
        {"端口", kPort, 1075},
        {"用户名", kUserName, 1076},
        {"密码", kPassword, 1077},
        {"设备ID", kDeviceId, 1078},
        {"KeepAlive", kKeepAlive, 1079},
        {"QOS", kQos, 1080},
        {"Retain", kRetain, 1089},
        {"遗嘱", kWill, 1088},
        {"遗嘱 Topic", kWillTopic, 1081},
        {"遗嘱 Msg", kWillMessage, 1082},
        {"订阅Topic1", kSubscribeTopic1, 1083},
        {"订阅Topic2", kSubscribeTopic2, 1098},
        {"订阅Topic3", kSubscribeTopic3, 1099},
        {"订阅Topic4", kSubscribeTopic4, 1100},
        {"发布Topic1", kPublishTopic, 1084},
        {"阿里云 启用", kAliyun, 1090},
        {"阿里云 ？", kAliyunHelp, 1091},
        {"Vesk云 启用", kVeskCloud, 1092},
        {"Vesk云 ？", kVeskCloudHelp, 1093},
        {"Product Key", kProductKey, 1085},
        {"Device Name", kDeviceName, 1086},
        {"Device Secret", kDeviceSecret, 1087},
        {"SSL", kSsl, 1094},
        {"连接状态", kConnectionState, 1102},
        {"获取MQTT的状态", kQueryState, 1095},
        {"确定", kOk, 1096},
        {"取消", kCancel, 1097},
    };
    // The label's trailing space gives "订阅状态 1" and so on, numbered from 1103 upward for
    // kTopicStates entries.
    addRun(known, "订阅状态 ", kFirstTopicState, 1103, kTopicStates);
    return known;
}

KnownIds httpClientIds() {
    using namespace ids::httpc;
    return {
        {"服务器地址", kAddress, 1100},
        {"端口", kPort, 1101},
        {"POST/GET", kMode, 1291},
        {"HTTP Header", kHeader, 1292},
        {"POST Demo", kPostDemo, 1040},
        {"GET Demo", kGetDemo, 1041},
        {"确定", kOk, 1021},
        {"取消", kCancel, 2},
    };
}

KnownIds apnIds() {
    using namespace ids::apn;
    return {
        {"加密", kAuthentication, 1310}, {"APN名称", kName, 1100}, {"用户", kUser, 1101},
        {"密码", kPassword, 1102},       {"确定", kOk, 1040},      {"取消", kCancel, 2},
    };
}

KnownIds gpsIds() {
    using namespace ids::gps;
    return {
        {"经度", kLongitude, 1100}, {"纬度", kLatitude, 1101}, {"示例", kExample, 1309},
        {"确定", kOk, 1040},        {"取消", kCancel, 2},
    };
}

KnownIds timerIds() {
    using namespace ids::timer;
    KnownIds known{{"确定", kOk, 1113}, {"取消", kCancel, 1114}};
    // Unlike addRun, labels start at T0: k = 0 gives "T0 设置动作" against 50001.
    for (int k = 0; k < kRows; ++k)
        known.push_back({numbered("T", k) + " 设置动作", kFirstSetActions + k, 50001 + k});
    return known;
}

KnownIds timerActionIds() {
    using namespace ids::timeraction;
    KnownIds known{{"确定", kOk, 1021},         {"取消", kCancel, 1022},    {"全断开", kAllOpen, 1040},
                   {"全闭合", kAllClose, 1041}, {"全不变", kAllKeep, 1042}, {"全选", kAllDays, 1043}};
    const char* const days[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    constexpr int kDayNumbers[] = {1112, 1113, 1114, 1115, 1116, 1117, 1149};
    // The days follow 1112 to 1117 except 星期日, which is 1149.
    for (std::size_t d = 0; d < 7; ++d) known.push_back({days[d], kDays[d], kDayNumbers[d]});
    // Y0 is numbered 1111, apart from the run that follows.
    known.push_back({"Y0", outputBox(0), 1111});
    // addRun adds i to outputBox(1), so the header's boxes for Y1 to Y31 must be consecutive;
    // their numbers run from 1118 to 1148.
    addRun(known, "Y", outputBox(1), 1118, 31);
    return known;
}

KnownIds linkageIds() {
    using namespace ids::xyap;
    KnownIds known{{"取消", kCancel, 1040},
                   {"确定", kOk, 1041},
                   {"输入输出一对一翻转联动", kOneToOneToggle, 1044},
                   {"输入输出一对一闭合联动", kOneToOneClose, 1045},
                   {"输入输出一对一断开联动", kOneToOneOpen, 1046}};
    // Rules 0 to 31 are inputs and the rest are ADC channels counted again from 0: r = 33 gives
    // "ADC1 设置动作" against 40033.
    for (int r = 0; r < kRules; ++r)
        known.push_back({(r < 32 ? numbered("X", r) : numbered("ADC", r - 32)) + " 设置动作",
                         kFirstSetActions + r, 40000 + r});
    return known;
}

KnownIds linkageActionIds() {
    using namespace ids::xyapaction;
    KnownIds known{{"确定", kOk, 1021},         {"取消", kCancel, 1022},      {"全断开", kAllOpen, 1040},
                   {"全闭合", kAllClose, 1041}, {"全翻转", kAllToggle, 1042}, {"全不变", kAllKeep, 1043}};
    // Targets 0 to 31 are Y0 to Y31 (1115 to 1146); targets 32 to 35 are PWM0 to PWM3 (1147 to
    // 1150).
    for (int t = 0; t < 32; ++t) known.push_back({numbered("Y", t), targetBox(t), 1115 + t});
    for (int m = 0; m < 4; ++m) known.push_back({numbered("PWM", m), targetBox(32 + m), 1147 + m});
    return known;
}

KnownIds sequenceIds() {
    using namespace ids::sequence;
    return {{"脚本", kScript, 1100},         {"demo", kDemoList, 1287}, {"加载demo", kLoadDemo, 1021},
            {"从文件加载", kLoadFile, 1022}, {"确定", kOk, 1040},       {"取消", kCancel, 1041},
            {"电脑运行命令", kRunOnPc, 1042}};
}

KnownIds upgradeIds() {
    using namespace ids::fota;
    return {
        {"IP", kTargetAddress, 1006}, {"固件", kImagePath, 1001}, {"选择固件", kChooseImage, 1000},
        {"开始升级", kStart, 1002},   {"退出", kExit, 1003},      {"状态", kStatus, 1004},
        {"进度", kProgress, 1005},
    };
}

KnownIds lockIds() {
    using namespace ids::lock;
    return {{"用户名", kUserName, 1100},
            {"密码", kPassword, 1024},
            {"显示", kShowPassword, 1096},
            {"记住用户名密码", kRemember, 1042},
            {"确定", kOk, 1040}};
}

KnownIds routeIds() {
    using namespace ids::route;
    return {{"IP段列表", kRangeList, 1103}, {"开始IP", kStart, 1104}, {"结束IP", kEnd, 1105},
            {"IP数量", kCount, 1107},       {"添加", kAdd, 1040},     {"删除选中", kDeleteSelected, 1041},
            {"修改", kModify, 1042},        {"退出", kExit, 1106}};
}

KnownIds searchIds() {
    using namespace ids::search;
    return {{"地址", kAddress, 1108},
            {"进度", kProgress, 1109},
            {"进度条", kProgressBar, 1110},
            {"停止搜索", kStop, 1040}};
}

KnownIds uploadIds() {
    using namespace ids::dornupload;
    KnownIds known{{"确定", kOk, 1021},
                   {"取消", kCancel, 1022},
                   {"全变低", kAllLow, 1040},
                   {"全变高", kAllHigh, 1041},
                   {"全变化", kAllChange, 1051},
                   {"全不变", kAllIgnore, 1052},
                   {"输入", kInputUpload, 1042},
                   {"定时上传", kTimedUpload, 1177},
                   {"上传间隔", kInterval, 1175},
                   {"上传格式", kFormat, 1176},
                   {"ID", kId, 1100},
                   {"上传内容 档位", kRange, 1178}};
    // One tick box per input, labelled from X0, numbered from 1119.
    for (int b = 0; b < kInputs; ++b) known.push_back({numbered("X", b), inputBox(b), 1119 + b});
    constexpr int kRanges[] = {1151, 1154, 1157, 1160, 1163, 1166, 1169, 1172};
    constexpr int kValues1[] = {1153, 1155, 1158, 1161, 1164, 1167, 1170, 1173};
    constexpr int kConditions[] = {1152, 1156, 1159, 1162, 1165, 1168, 1171, 1174};
    // Each ADC adds five entries. For ADC1 (k = 0): enabled 1043, 档位 1151, 值1 1153, 值2 1101, 上传条件
    // 1152.
    for (std::size_t k = 0; k < 8; ++k) {
        const std::string adc = numbered("ADC", k + 1);
        const int n = static_cast<int>(k);
        known.push_back({adc, kAdcEnabled[k], 1043 + n});
        known.push_back({adc + " 档位", kAdcRange[k], kRanges[k]});
        known.push_back({adc + " 值1", kAdcValue1[k], kValues1[k]});
        known.push_back({adc + " 值2", kAdcValue2[k], 1101 + n});
        known.push_back({adc + " 上传条件", kAdcCondition[k], kConditions[k]});
    }
    const char* content[] = {"输入", "输出", "ADC", "输入计数"};
    // Content bits 0 to 3 take 1054 to 1057, in the order of the labels.
    for (std::size_t bit = 0; bit < 4; ++bit)
        known.push_back(
            {std::string("上传内容 ") + content[bit], kContent[bit], 1054 + static_cast<int>(bit)});
    return known;
}

KnownIds timeoutIds() {
    using namespace ids::netbreak;
    KnownIds known{{"确定", kOk, 1040},
                   {"取消", kCancel, 1041},
                   {"全断开", kAllOpen, 1044},
                   {"全闭合", kAllClose, 1045},
                   {"全不变", kAllKeep, 1046},
                   {"串口", kSerial, 1042},
                   {"网口", kNetwork, 1192},
                   {"超时时间", kTimeout, 1193},
                   {"串口:", kSerialCounter, 1223},
                   {"网络:", kNetworkCounter, 1224}};
    // Y0 to Y6 take 1185 to 1191.
    for (int s = 0; s < 7; ++s) known.push_back({numbered("Y", s), outputBox(s), 1185 + s});
    // From Y7 the offset grows by 2, so 1192 and 1193 stay with 网口 and 超时时间: Y7 is 1194 and Y31 is
    // 1218.
    for (int s = 7; s < 32; ++s) known.push_back({numbered("Y", s), outputBox(s), 1187 + s});
    // PWM0 to PWM3 follow the outputs at 1219 to 1222.
    for (int m = 0; m < 4; ++m) known.push_back({numbered("PWM", m), outputBox(32 + m), 1219 + m});
    return known;
}

KnownIds powerOffIds() {
    using namespace ids::poweroff;
    return {{"确定", kOk, 1040},
            {"掉电保存 Y 状态，上电恢复", kKeepOutputs, 1042},
            {"掉电保存计数值，上电恢复", kKeepCounters, 1232}};
}

KnownIds feedbackIds() {
    using namespace ids::feedback;
    KnownIds known{{"确定", kOk, 1040},
                   {"取消", kCancel, 1041},
                   {"全选", kAll, 1021},
                   {"全不选", kNone, 1022},
                   {"刷新ADC", kRefresh, 1250}};
    // Each channel adds three entries. For k = 0: 反馈1 is 1042, 反馈1 阀值 is 1100 and ADC1 is 1242.
    for (std::size_t k = 0; k < 8; ++k) {
        const int n = static_cast<int>(k);
        known.push_back({numbered("反馈", k + 1), kChannel[k], 1042 + n});
        known.push_back({numbered("反馈", k + 1) + " 阀值", kThreshold[k], 1100 + n});
        known.push_back({numbered("ADC", k + 1), kReading[k], 1242 + n});
    }
    return known;
}

KnownIds strobeIds() {
    using namespace ids::flash;
    KnownIds known{{"确定", kOk, 1040}, {"取消", kCancel, 1021}, {"克隆Y0", kClone, 1041}};
    // The on and off times interleave: s = 3 gives Y3 at 1255, its 闭合时间 at 1106 and its 断开时间 at
    // 1107.
    for (int s = 0; s < kOutputs; ++s) {
        known.push_back({numbered("Y", s), strobeBox(s), 1252 + s});
        known.push_back({numbered("Y", s) + " 闭合时间", onTimeBox(s), 1100 + 2 * s});
        known.push_back({numbered("Y", s) + " 断开时间", offTimeBox(s), 1101 + 2 * s});
    }
    return known;
}

KnownIds trialRunIds() {
    using namespace ids::pcruncmd;
    KnownIds known;
    // Inputs X0 to X31 take 1074 to 1105.
    for (int n = 0; n < 32; ++n) known.push_back({numbered("X", n), inputButton(n), 1074 + n});
    known.push_back({"Y0", outputPicture(0), 1040});
    // Y0 is numbered 1040 on its own; Y1 to Y31 take 1043 to 1073.
    for (int n = 1; n < 32; ++n) known.push_back({numbered("Y", n), outputPicture(n), 1043 + (n - 1)});
    return known;
}

KnownIds aboutIds() {
    // The dialog's standard OK button.
    return {{"确定", ids::about::kOk, 1}};
}

// What the windows are built with: a session in the test's namespace with one module listed, as a search
// would list it, for the windows that act on a module, and a record for the one that edits a record.
struct WindowParts {
    // Adds the MAC of plausibleRecord(0) and fills its slot with that record, so the windows given
    // module 0 find a listed module. The record below is a separate one, made from
    // plausibleRecord(1).
    WindowParts() {
        const auto slot = session.devices().findOrAdd(sim::plausibleRecord(0).mac());
        *slot.record = sim::plausibleRecord(0);
    }

    session::Session session;
    ScriptedPrompter prompter;
    record::DeviceRecord record = sim::plausibleRecord(1);
    settings::ToolSettings settings;
    logic::CompiledScript compiledScript;
};

// The function pointers hold capture-less lambdas, which convert to plain function pointers; this
// lets kWindows be a constant array.
struct WindowCase {
    const char* name;
    KnownIds (*ids)();
    // Called with parts owned by the test, and those parts outlive the window the call returns.
    std::unique_ptr<QWidget> (*build)(WindowParts& parts);
};

// The list that INSTANTIATE_TEST_SUITE_P runs each test over, one case per window.
const WindowCase kWindows[] = {
    {"CdornDlg", mainWindowIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<CdornDlg>(p.session, p.prompter);
     }},
    {"ctrl", controlPanelIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<ctrl>(p.session, 0); }},
    {"debug", debugMonitorIds,
     [](WindowParts&) -> std::unique_ptr<QWidget> {
         // Port 0 leaves the choice of the listener's port to the system.
         return std::make_unique<debug>(net::DebugListener::Options{.port = 0});
     }},
    {"pwm", pwmIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<pwm>(p.session, 0); }},
    {"moto", motorIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<moto>(p.session, 0); }},
    {"devinfo", deviceInfoIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<devinfo>(p.record); }},
    {"timer", timerIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<timer>(p.record, p.prompter);
     }},
    {"timeraction", timerActionIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<timeraction>(p.record, 3); }},
    {"xyap", linkageIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<xyap>(p.record); }},
    {"xyapaction", linkageActionIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<xyapaction>(p.record, 39); }},
    {"sequence", sequenceIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<sequence>(p.record, p.compiledScript, p.prompter);
     }},
    {"fota", upgradeIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<fota>(p.prompter, QStringLiteral("198.51.100.7"),
                                       QHostAddress(QHostAddress::AnyIPv4));
     }},
    {"lock", lockIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<lock>(p.settings); }},
    {"route", routeIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<route>(p.settings.ranges, p.prompter);
     }},
    {"search", searchIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         // An empty list of address ranges.
         return std::make_unique<search>(p.session, std::vector<settings::AddressRange>{});
     }},
    {"dornupload", uploadIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<dornupload>(p.record, p.prompter);
     }},
    {"netbreak", timeoutIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<netbreak>(p.record); }},
    {"poweroff", powerOffIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<poweroff>(p.record); }},
    {"feedback", feedbackIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<feedback>(p.session, 0); }},
    {"flash", strobeIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<flash>(p.record); }},
    {"mqtt", mqttIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<mqtt>(p.session, 0, p.prompter);
     }},
    {"httpc", httpClientIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<httpc>(p.record, p.prompter);
     }},
    {"apn", apnIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<apn>(p.record, p.prompter); }},
    {"gps", gpsIds,
     [](WindowParts& p) -> std::unique_ptr<QWidget> { return std::make_unique<gps>(p.record, p.prompter); }},
    {"pcruncmd", trialRunIds,
     [](WindowParts&) -> std::unique_ptr<QWidget> {
         // Built on an empty compiled script, with no parts.
         return std::make_unique<pcruncmd>(logic::CompiledScript{});
     }},
    {"CAboutDlg", aboutIds,
     [](WindowParts&) -> std::unique_ptr<QWidget> { return std::make_unique<CAboutDlg>(); }},
};

// Makes gtest show the window's name in messages instead of the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class ControlIds : public testing::TestWithParam<WindowCase> {};

TEST_P(ControlIds, EveryNameHoldsTheWindowsNumber) {
    // Catches a header constant that has drifted from the number written out here, and names the
    // control in the failure.
    for (const Known& id : GetParam().ids()) EXPECT_EQ(id.named, id.number) << id.control;
}

// emplace keeps the first entry for a number, so owner names the control that already held it when
// a second control reuses that number.
TEST_P(ControlIds, NoTwoControlsOfTheWindowShareANumber) {
    std::map<int, std::string> owners;
    for (const Known& id : GetParam().ids()) {
        const auto [owner, fresh] = owners.emplace(id.named, id.control);
        EXPECT_TRUE(fresh) << id.named << " names both " << owner->second << " and " << id.control;
    }
}

TEST_P(ControlIds, TheWindowAsBuiltCarriesEveryNumberOnOneControl) {
    // Fresh parts for each test, so windows do not share a session or records.
    WindowParts parts;
    const std::unique_ptr<QWidget> window = GetParam().build(parts);
    for (const Known& id : GetParam().ids()) {
        // The object is looked up by the name controlName gives the identifier; exactly one object
        // per identifier must carry that name.
        const QList<QObject*> found = window->findChildren<QObject*>(controlName(id.named));
        ASSERT_EQ(found.size(), 1) << id.control << " (" << id.named << ")";
        // A control, or a menu entry with its command number.
        EXPECT_TRUE(found.front()->isWidgetType() || qobject_cast<QAction*>(found.front()))
            << id.control << " (" << id.named << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlIds, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& param) {
                             // Every case name is a plain ASCII identifier, so gtest accepts it as
                             // a test-name suffix, such as
                             // ControlIds.EveryNameHoldsTheWindowsNumber/CdornDlg.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace norvane::ui::test
