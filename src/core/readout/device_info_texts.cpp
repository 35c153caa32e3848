/*
 * Produces the Device Info texts from fixed record offsets where item 0xB2's values were stored.
 * Each row pairs a control id with a function that builds that control's UTF-8 text, and
 * deviceInfoTable hands out the rows in order. The version texts are 32-byte GBK fields converted
 * to UTF-8, and the device ID is eight bytes written in lower-case hex.
 */
#include "readout/device_info_texts.h"

#include <cstdio>

#include "ids/devinfo_ids.h"
#include "text/gbk.h"

namespace norvane::readout {
namespace {

using record::DeviceRecord;

// Where the information item 0xB2 left its values.
constexpr std::size_t kDeviceId = 13004, kDeviceIdSize = 8, kTotalMemory = 13024, kFreeMemory = 13028,
                      kUptime = 13044, kCoreVersion = 13048, kRamfsVersion = 13080, kVersionWidth = 32,
                      kRestarts = 13130;
constexpr int kKilobyteShift = 10;

std::string uptime(const DeviceRecord& r) {
    const std::uint32_t up = r.u32(kUptime);
    char text[48];
    // Whole days, then hours mod 24, then minutes mod 60, with seconds dropped; for example 90061
    // s gives " up 1days 01:01".
    std::snprintf(text, sizeof text, " up %udays %02u:%02u", up / 86400, up / 3600 % 24, up / 60 % 60);
    return text;
}

std::string memory(const DeviceRecord& r) {
    char text[64];
    std::snprintf(text, sizeof text, "Total Memery:%u kb Free Memery:%u kb",
                  r.u32(kTotalMemory) >> kKilobyteShift, r.u32(kFreeMemory) >> kKilobyteShift);
    return text;
}

std::string deviceId(const DeviceRecord& r) {
    std::string text = "Device ID:";
    // Eight bytes give 16 hex digits; each pass formats two digits into a three-byte buffer.
    for (const std::uint8_t byte : r.field(kDeviceId, kDeviceIdSize)) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

constexpr DeviceInfoRow kDeviceInfo[] = {
    {ids::devinfo::kUptime, uptime},
    {ids::devinfo::kMemory, memory},
    {ids::devinfo::kCoreVersion,
     [](const DeviceRecord& r) {
         return "Version Core:" + text::gbkToUtf8(r.text(kCoreVersion, kVersionWidth));
     }},
    {ids::devinfo::kRamfsVersion,
     [](const DeviceRecord& r) {
         return "Version Ramfs:" + text::gbkToUtf8(r.text(kRamfsVersion, kVersionWidth));
     }},
    {ids::devinfo::kDeviceId, deviceId},
    {ids::devinfo::kRestarts,
     [](const DeviceRecord& r) { return "error:restart number " + std::to_string(r.u8(kRestarts)); }},
};

}  // namespace

std::span<const DeviceInfoRow> deviceInfoTable() {
    return kDeviceInfo;
}

}  // namespace norvane::readout
