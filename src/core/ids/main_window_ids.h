/*
 * Names every numbered control and menu command of the main window, grouped by the section of the
 * window each sits in. Nothing here computes a number: the tables, the window's code and the tests
 * reach a widget only through these names. Changing a value changes which widget they reach. Two
 * controls sharing a value within this window would share an object name and could not be told
 * apart.
 */
#pragma once

// The main window's control identifiers and menu command identifiers, by name. Every control carries its
// number (its object name is "c" and the number), so the tables, the window's code and the tests say which
// control they mean by these names.
namespace norvane::ids::main_window {

// The device list and the search.
inline constexpr int kDeviceList = 1007;
inline constexpr int kSearch = 1020;
inline constexpr int kCardList = 1036;
inline constexpr int kCrossRouter = 1068;
inline constexpr int kCrossRouterSettings = 1101;
inline constexpr int kSearchWithLock = 1097;
inline constexpr int kLockHelp = 1098;
inline constexpr int kLockPassword = 1102;

// 网络设置
inline constexpr int kIpType = 1008;
inline constexpr int kIpAddress = 1009;
inline constexpr int kGateway = 1010;
inline constexpr int kSubnetMask = 1011;
inline constexpr int kDns = 1012;
inline constexpr int kMac = 1013;
// kPassword and kShowPassword carry the same numbers, 1024 and 1096, as the access-lock login
// window's. kUserName differs there (1100 against 1019). A number only has to be distinct within
// its own window.
inline constexpr int kUserName = 1019;
inline constexpr int kPassword = 1024;
inline constexpr int kShowPassword = 1096;
inline constexpr int kAccessLock = 1095;

// 串口设置
inline constexpr int kBaudRate = 1014;
inline constexpr int kStopBits = 1015;
inline constexpr int kDataBits = 1016;
inline constexpr int kParity = 1017;
inline constexpr int kPackingTime = 1018;
inline constexpr int kSerialMode = 1290;
inline constexpr int kSerialMaster = 1081;
inline constexpr int kResponseTimeout = 1035;
inline constexpr int kCommandDelay = 1044;
inline constexpr int kRtuAddress = 1025;

// TCP A
inline constexpr int kTcpAMode = 1026;
// TCP A and TCP B hold the same set of controls, but their numbers are not a fixed offset apart
// (mode 1026 against 1032, target 1027 against 1050). So B's identifier cannot be computed from
// A's, and each needs its own name.
inline constexpr int kTcpATarget = 1027;
inline constexpr int kTcpATargetPort = 1028;
inline constexpr int kTcpALocalPort = 1029;
inline constexpr int kTcpAHeartbeat = 1030;
inline constexpr int kTcpAHeartbeatHex = 1039;
inline constexpr int kTcpAInterval = 1031;
inline constexpr int kTcpARegistrationMode = 1034;
// The registration text (1033) is numbered below its mode (1034), and in TCP B likewise (1058
// below 1059). Listing order here does not follow numeric order.
inline constexpr int kTcpARegistration = 1033;
inline constexpr int kTcpARegistrationHex = 1038;
inline constexpr int kTcpAStatus = 1066;

// TCP B
inline constexpr int kTcpBMode = 1032;
inline constexpr int kTcpBTarget = 1050;
inline constexpr int kTcpBTargetPort = 1051;
inline constexpr int kTcpBLocalPort = 1055;
inline constexpr int kTcpBHeartbeat = 1056;
inline constexpr int kTcpBHeartbeatHex = 1062;
inline constexpr int kTcpBInterval = 1057;
inline constexpr int kTcpBRegistrationMode = 1059;
inline constexpr int kTcpBRegistration = 1058;
inline constexpr int kTcpBRegistrationHex = 1061;
inline constexpr int kTcpBStatus = 1067;

// 高级功能: the enable boxes, the links that open their windows, the connection lines.
inline constexpr int kMqtt = 1053;
inline constexpr int kMqttSettings = 1073;
inline constexpr int kMqttStatus = 1227;
inline constexpr int kHttpClient = 1091;
inline constexpr int kHttpSettings = 1092;
inline constexpr int kHttpStatus = 1229;
inline constexpr int kTimerControl = 1046;
inline constexpr int kTimerSettings = 1074;
inline constexpr int kLinkage = 1042;
inline constexpr int kLinkageSettings = 1075;
inline constexpr int kPwmPresets = 1076;
inline constexpr int kPwmSettings = 1077;
inline constexpr int kAutoUpload = 1045;
inline constexpr int kAutoUploadSettings = 1078;
inline constexpr int kCommTimeout = 1047;
inline constexpr int kCommTimeoutSettings = 1080;
inline constexpr int kPowerOffDetection = 1083;
inline constexpr int kPowerOffSettings = 1085;
inline constexpr int kOutputFeedback = 1241;
inline constexpr int kOutputFeedbackSettings = 1087;
inline constexpr int kStrobe = 1242;
inline constexpr int kStrobeSettings = 1088;
inline constexpr int kSequenceControl = 1243;
inline constexpr int kSequenceSettings = 1089;
inline constexpr int kMotorControl = 1043;
inline constexpr int kMotorSettings = 1086;
inline constexpr int kUserCode = 1225;
inline constexpr int kUserCodeVersion = 1082;
inline constexpr int kDebugMode = 1069;
inline constexpr int kDebugMonitor = 1084;
inline constexpr int kCan = 1289;
inline constexpr int kCanBaudRate = 1288;
// 1100 is also used by other windows (the lock window's user name, the GPS window's longitude).
// That reuse is harmless because numbers are looked up per window.
inline constexpr int kDebounce = 1100;
inline constexpr int kNetworkTest = 1090;

// 4G设置
inline constexpr int kFourGSignal = 1299;
inline constexpr int kFourGRegistration = 1300;
inline constexpr int kIccid = 1301;
inline constexpr int kImei = 1302;
inline constexpr int kFourGIp = 1093;
inline constexpr int kMappedIp = 1094;
inline constexpr int kNetworkMode = 1297;
inline constexpr int kApn = 1298;
inline constexpr int kApnSettings = 1303;
inline constexpr int kTraffic = 1304;

// GPS
inline constexpr int kGpsSatellites = 1306;
inline constexpr int kLongitude = 1307;
inline constexpr int kLatitude = 1308;
inline constexpr int kGpsSettings = 1305;

// The command buttons under the device list, and the bottom line.
inline constexpr int kSave = 1037;
// Reboot, factory reset and firmware upgrade are the consecutive numbers 1021–1023.
inline constexpr int kReboot = 1021;
inline constexpr int kFactoryReset = 1022;
inline constexpr int kFirmwareUpgrade = 1023;
inline constexpr int kDeviceInfo = 1040;
inline constexpr int kControlPanel = 1054;
inline constexpr int kOneKeyConfiguration = 1041;
inline constexpr int kPrintLabel = 1293;
inline constexpr int kPrintLabelWithoutLogo = 1294;
inline constexpr int kLabelModel = 1295;
inline constexpr int kAddToCloud = 1296;
inline constexpr int kStatusLine = 1072;
inline constexpr int kClockText = 1070;
inline constexpr int kCalibrate = 1071;

// Menu commands.
inline constexpr int kFirmwareUpgradeMenu = 32772;
inline constexpr int kDeepFactoryResetMenu = 32774;
inline constexpr int kImportConfigurationMenu = 32777;
inline constexpr int kExportConfigurationMenu = 32778;
inline constexpr int kAboutMenu = 16;

}  // namespace norvane::ids::main_window
