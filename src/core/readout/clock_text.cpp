/*
 * Formats the clock item and clamps a stored weekday through the same weekday() rule, so the shown
 * name and the record agree.
 */
#include "readout/clock_text.h"

#include <array>
#include <cstdio>

#include "record/layout.h"

namespace norvane::readout {
namespace {

constexpr std::array<const char*, 7> kWeekdays{"星期日", "星期一", "星期二", "星期三",
                                               "星期四", "星期五", "星期六"};
constexpr std::size_t kWeekday = 6;

// Values 0 to 6 pass through unchanged; 7 or more becomes 0, which is Sunday.
std::uint8_t weekday(std::uint8_t stored) {
    return stored < kWeekdays.size() ? stored : 0;
}

}  // namespace

std::string clockText(std::span<const std::uint8_t, 8> clock) {
    char text[64];
    // Bytes 123, 2, 5 give "2023-03-05".
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d  %s", clock[0] + 1900, clock[1] + 1,
                  clock[2], clock[3], clock[4], clock[5], kWeekdays[weekday(clock[kWeekday])]);
    return text;
}

void normalizeWeekday(record::DeviceRecord& record) {
    // The weekday is the seventh byte of the clock's place in the record.
    constexpr std::size_t at = record::offset::kClock + kWeekday;
    record.setU8(at, weekday(record.u8(at)));
}

}  // namespace norvane::readout
