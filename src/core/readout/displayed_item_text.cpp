#include "readout/displayed_item_text.h"

#include <cstdio>

#include "protocol/tags.h"

namespace norvane::readout {
namespace {

constexpr std::size_t kCalibrationValues = 8;
constexpr std::uint16_t kCalibrationFailed = 0xFFFF;
constexpr std::size_t kTrafficSize = 8;
constexpr int kMegabyteShift = 20;

// The eight 16-bit values from `first` on, in brackets; "失败" for a value that failed when `failures` are
// named. Nothing when the value is too short to hold them.
std::optional<std::string> calibrationValues(ByteView value, std::size_t first, bool failures) {
    if (value.size() < first + 2 * kCalibrationValues) return std::nullopt;
    std::string text = "(";
    for (std::size_t k = 0; k < kCalibrationValues; ++k) {
        const std::uint16_t v = readBe16(&value[first + 2 * k]);
        if (k > 0) text += ' ';
        text += failures && v == kCalibrationFailed ? "失败" : std::to_string(v);
    }
    return text + ')';
}

std::optional<std::string> trafficText(ByteView value) {
    if (value.size() != kTrafficSize) return std::nullopt;
    // Unsigned, so that a counter past 2 GB does not show negative.
    const std::uint32_t received = readBe32(&value[0]);
    const std::uint32_t sent = readBe32(&value[4]);
    char text[160];
    std::snprintf(text, sizeof text, "此数据掉电丢失！！！\r\n接收:%u (%u MB) \r\n发送:%u (%u MB) ", received,
                  received >> kMegabyteShift, sent, sent >> kMegabyteShift);
    return text;
}

}  // namespace

std::optional<std::string> displayedItemText(std::uint8_t tag, ByteView value, bool stored) {
    switch (tag) {
        case protocol::tag::kCalibrationStatus:
            if (!stored) return std::nullopt;
            // The status byte comes first; the values follow it.
            if (auto values = calibrationValues(value, 1, true)) return "校准状态" + *values;
            return std::nullopt;
        case protocol::tag::kCalibrationValues:
            if (!stored) return std::nullopt;
            return calibrationValues(value, 0, false);
        case protocol::tag::kTraffic:
            return trafficText(value);
        default:
            return std::nullopt;
    }
}

}  // namespace norvane::readout
