#pragma once

#include <array>

// The auto-upload window's control identifiers, by name.
namespace norvane::ids::dornupload {

inline constexpr int kOk = 1021;         // "确定"
inline constexpr int kCancel = 1022;     // "取消"
inline constexpr int kAllLow = 1040;     // "全变低"
inline constexpr int kAllHigh = 1041;    // "全变高"
inline constexpr int kAllChange = 1051;  // "全变化"
inline constexpr int kAllIgnore = 1052;  // "全不变"

inline constexpr int kInputUpload = 1042;  // "输入"
inline constexpr int kInputs = 32;
// The condition list of input Xb is kFirstInputBox + b.
inline constexpr int kFirstInputBox = 1119;
constexpr int inputBox(int b) {
    return kFirstInputBox + b;
}

// The analogue conditions, ADC1 to ADC8 in order.
using ChannelIds = std::array<int, 8>;
inline constexpr ChannelIds kAdcEnabled{1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050};
inline constexpr ChannelIds kAdcRange{1151, 1154, 1157, 1160, 1163, 1166, 1169, 1172};
inline constexpr ChannelIds kAdcValue1{1153, 1155, 1158, 1161, 1164, 1167, 1170, 1173};
inline constexpr ChannelIds kAdcValue2{1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108};
inline constexpr ChannelIds kAdcCondition{1152, 1156, 1159, 1162, 1165, 1168, 1171, 1174};

inline constexpr int kTimedUpload = 1177;  // "定时上传"
inline constexpr int kInterval = 1175;     // "上传间隔", in seconds
inline constexpr int kFormat = 1176;       // "上传格式"
// "上传内容": one check box per bit of the content byte, bit 0 first.
inline constexpr std::array<int, 4> kContent{1054, 1055, 1056, 1057};
inline constexpr int kId = 1100;     // "ID"
inline constexpr int kRange = 1178;  // the range beside the content boxes

}  // namespace norvane::ids::dornupload
