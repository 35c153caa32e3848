/*
 * Declares the MQTT window's rows as one constant array, built with small helpers for texts,
 * numbers and check boxes. Each text row carries a byte limit and the message shown when a longer
 * text is refused; the server gets a larger limit than the other texts. The Aliyun and Vesk boxes
 * share one byte, expressed as a single CheckPair row that names its partner's id.
 */
#include "fields/mqtt_fields.h"

#include <array>

#include "ids/mqtt_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::mqtt;
using enum FieldKind;

constexpr std::array<const char*, 3> kQosLevels{"0", "1", "2"};
// The 65-byte text fields keep 64 bytes and their terminator; the server's 128 keep 127.
constexpr std::uint8_t kTextLimit = 64;
constexpr std::uint8_t kServerLimit = 127;

// limit defaults to kTextLimit, so only the server row passes its own.
constexpr FieldRow text(int id, const char* label, const char* prefix, std::uint8_t tag, const char* refusal,
                        std::uint8_t limit = kTextLimit) {
    return {.id = id,
            .label = label,
            .prefix = prefix,
            .kind = Text,
            .source = item(tag),
            .limit = limit,
            .refusal = refusal};
}
constexpr FieldRow number(int id, const char* label, std::uint8_t tag) {
    return {.id = id, .label = label, .prefix = nullptr, .kind = Decimal, .source = item(tag)};
}
constexpr FieldRow check(int id, const char* label, std::uint8_t tag) {
    return {.id = id, .label = label, .prefix = nullptr, .kind = Check, .source = item(tag)};
}

// The four subscribe-topic rows share this refusal message.
constexpr const char* kSubscribeTooLong = "订阅TOPIC长度超过 65";

// The QOS byte is read as an index into kQosLevels, so the stored level and its list index are the
// same number.
constexpr FieldRow kRows[] = {
    text(kServer, "服务器", nullptr, 0x31, "服务器IP长度超过128", kServerLimit),
    number(kPort, "端口", 0x32),
    text(kUserName, "用户名", nullptr, 0x33, "用户名长度超过 65"),
    text(kPassword, "密码", nullptr, 0x34, "密码长度超过 65"),
    text(kDeviceId, "设备ID", nullptr, 0x35, "设备ID超过 65"),
    number(kKeepAlive, "KeepAlive", 0x36),
    {.id = kQos, .label = "QOS", .prefix = nullptr, .kind = Combo, .source = item(0x37), .items = kQosLevels},
    check(kRetain, "Retain", 0x40),
    check(kWill, "遗嘱", 0x38),
    text(kWillTopic, "Topic", "遗嘱", 0x39, "遗嘱TOPIC 长度超过 65"),
    text(kWillMessage, "Msg", "遗嘱", 0x41, "遗嘱MSG 65"),
    text(kSubscribeTopic1, "订阅Topic1", nullptr, 0x3A, kSubscribeTooLong),
    text(kSubscribeTopic2, "订阅Topic2", nullptr, 0x43, kSubscribeTooLong),
    text(kSubscribeTopic3, "订阅Topic3", nullptr, 0x44, kSubscribeTooLong),
    text(kSubscribeTopic4, "订阅Topic4", nullptr, 0x45, kSubscribeTooLong),
    text(kPublishTopic, "发布Topic1", nullptr, 0x3B, "发布TOPIC长度超过 65"),
    // One byte for both platforms: 1 Aliyun, 2 Vesk, 0 neither; Aliyun wins when both are checked.
    {.id = kAliyun,
     .label = "启用",
     .prefix = "阿里云",
     .kind = CheckPair,
     .source = item(0x3C),
     .partner = kVeskCloud},
    text(kProductKey, "Product Key", nullptr, 0x3D, "PRODUCT KEY 长度超过 65"),
    text(kDeviceName, "Device Name", nullptr, 0x3E, "DEVICE NAME长度超过 65"),
    text(kDeviceSecret, "Device Secret", nullptr, 0x3F, "DEVICE SECRET长度超过 65"),
    check(kSsl, "SSL", 0x42),
};

}  // namespace

std::span<const FieldRow> mqttFields() {
    return kRows;
}

}  // namespace norvane::fields
