/*
 * Reads and writes timer entry k of a device record at byte places taken from one item-table row:
 * each segment's offset plus k times the row's record stride. timerEntry copies out the enabled
 * byte, the weekday byte, the 32-bit time and the eight packed action bytes, and setTimerEntry
 * writes the same fields back to the same places. The two-bit output codes are unpacked and packed
 * through codeAt and setCodeAt.
 */
#include "logic/timer_table.h"

#include <algorithm>

#include "logic/two_bit_codes.h"
#include "record/item_table.h"

namespace norvane::logic {
namespace {

// The timer table's places, from the item that carries it: enabled and weekdays, the time, the actions.
struct Places {
    std::size_t flags, seconds, actions;
};

// Segment 0 holds the enabled byte with the weekday byte just after it, segment 1 the time,
// segment 2 the actions; with a stride of 16, entry 3 lies 48 bytes past entry 0.
Places places(std::size_t k) {
    const record::ItemRow& row = *record::findItem(0x55);
    const std::size_t shift = k * row.recordStride;
    return {row.segments[0].offset + shift, row.segments[1].offset + shift, row.segments[2].offset + shift};
}

}  // namespace

// Output 13 reads byte 13 / 4 = 3 of actions, bits 2 and 3.
ActionCode TimerEntry::output(std::size_t n) const {
    return static_cast<ActionCode>(codeAt(actions, n));
}

void TimerEntry::setOutput(std::size_t n, ActionCode code) {
    setCodeAt(actions, n, static_cast<std::uint8_t>(code));
}

TimerEntry timerEntry(const record::DeviceRecord& record, std::size_t k) {
    const Places at = places(k);
    TimerEntry entry{.enabled = record.u8(at.flags),
                     .weekdays = record.u8(at.flags + 1),
                     .seconds = record.u32(at.seconds)};
    std::ranges::copy(record.field(at.actions, entry.actions.size()), entry.actions.begin());
    return entry;
}

void setTimerEntry(record::DeviceRecord& record, std::size_t k, const TimerEntry& entry) {
    const Places at = places(k);
    record.setU8(at.flags, entry.enabled);
    record.setU8(at.flags + 1, entry.weekdays);
    record.setU32(at.seconds, entry.seconds);
    std::ranges::copy(entry.actions, record.field(at.actions, entry.actions.size()).begin());
}

// Only Toggle is replaced; every other code passes through as stored.
ActionCode shownTimerCode(ActionCode stored) {
    return stored == ActionCode::Toggle ? ActionCode::Unchanged : stored;
}

}  // namespace norvane::logic
