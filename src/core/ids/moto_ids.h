#pragma once

#include <array>

// The motor window's control identifiers, by name.
namespace norvane::ids::moto {

// One motor's tick box ("电机n") and its three command buttons ("停", "正转", "反转").
struct MotorIds {
    int tick, stop, forward, reverse;
};
// Motors 1 to 16 in order.
inline constexpr std::array<MotorIds, 16> kMotorIds{{
    {1042, 1021, 1022, 1023},
    {1045, 1024, 1025, 1026},
    {1046, 1027, 1028, 1029},
    {1047, 1030, 1031, 1032},
    {1048, 1033, 1034, 1035},
    {1049, 1036, 1037, 1038},
    {1050, 1039, 1040, 1041},
    {1051, 1043, 1044, 1060},
    {1052, 1061, 1062, 1063},
    {1053, 1064, 1065, 1066},
    {1054, 1067, 1068, 1069},
    {1055, 1070, 1071, 1072},
    {1056, 1073, 1074, 1075},
    {1057, 1076, 1077, 1078},
    {1058, 1079, 1080, 1081},
    {1059, 1082, 1083, 1084},
}};

inline constexpr int kTickAll = 1234;     // "全选"
inline constexpr int kTickNone = 1239;    // "全不选"
inline constexpr int kAcMotor = 1285;     // "220V交流电机"
inline constexpr int kAllStop = 1235;     // "全停"
inline constexpr int kAllForward = 1237;  // "全正转"
inline constexpr int kAllReverse = 1236;  // "全反转"
inline constexpr int kOk = 1238;          // "确定"
inline constexpr int kCancel = 1240;      // "取消"

}  // namespace norvane::ids::moto
