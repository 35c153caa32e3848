#pragma once

// The MQTT window's control identifiers, by name.
namespace norvane::ids::mqtt {

inline constexpr int kServer = 1074;  // "服务器"
inline constexpr int kPort = 1075;
inline constexpr int kUserName = 1076;
inline constexpr int kPassword = 1077;
inline constexpr int kDeviceId = 1078;
inline constexpr int kKeepAlive = 1079;
inline constexpr int kQos = 1080;
inline constexpr int kRetain = 1089;
inline constexpr int kWill = 1088;  // "遗嘱"
inline constexpr int kWillTopic = 1081;
inline constexpr int kWillMessage = 1082;
inline constexpr int kSubscribeTopic1 = 1083;
inline constexpr int kSubscribeTopic2 = 1098;
inline constexpr int kSubscribeTopic3 = 1099;
inline constexpr int kSubscribeTopic4 = 1100;
inline constexpr int kPublishTopic = 1084;
inline constexpr int kSsl = 1094;
// The cloud platforms: "启用" in "阿里云（不用请忽略）" and in "Vesk云（不用请忽略）", each with its "？".
inline constexpr int kAliyun = 1090;
inline constexpr int kAliyunHelp = 1091;
inline constexpr int kVeskCloud = 1092;
inline constexpr int kVeskCloudHelp = 1093;
inline constexpr int kProductKey = 1085;
inline constexpr int kDeviceName = 1086;
inline constexpr int kDeviceSecret = 1087;
// The module's state: the connection, then subscribe topics 1 to 4.
inline constexpr int kConnectionState = 1102;
inline constexpr int kFirstTopicState = 1103;
inline constexpr int kTopicStates = 4;
inline constexpr int kQueryState = 1095;  // "获取MQTT的状态"
inline constexpr int kOk = 1096;
inline constexpr int kCancel = 1097;

}  // namespace norvane::ids::mqtt
