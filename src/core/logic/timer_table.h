#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "logic/action_code.h"
#include "record/device_record.h"

namespace norvane::logic {

inline constexpr std::size_t kTimerEntries = 32;
inline constexpr std::size_t kTimerOutputs = 32;
inline constexpr std::size_t kWeekdays = 7;

// One timer entry as the record holds it (the two unused bytes are neither read nor written).
struct TimerEntry {
    std::uint8_t enabled = 0;               // 1: in force
    std::uint8_t weekdays = 0;              // bit 0 Monday … bit 6 Sunday
    std::uint32_t seconds = 0;              // time of day, seconds after midnight
    std::array<std::uint8_t, 8> actions{};  // 32 codes, two bits each

    ActionCode output(std::size_t n) const;
    void setOutput(std::size_t n, ActionCode code);
    bool onDay(std::size_t day) const { return (weekdays >> day & 1) != 0; }
    bool operator==(const TimerEntry&) const = default;
};

TimerEntry timerEntry(const record::DeviceRecord& record, std::size_t k);
void setTimerEntry(record::DeviceRecord& record, std::size_t k, const TimerEntry& entry);

// The tool never writes code 2 into a timer entry; a module that reports one is shown and stored as "不变".
ActionCode shownTimerCode(ActionCode stored);

}  // namespace norvane::logic
