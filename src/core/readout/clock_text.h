#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "record/device_record.h"

// The module clock item 0xB0 as the main window shows it.
namespace norvane::readout {

// The clock's eight bytes (year - 1900, month - 1, day, hour, minute, second, weekday, spare) written
// "%d-%02d-%02d %02d:%02d:%02d  %s", ending in the weekday's name; a weekday past Saturday reads as Sunday.
std::string clockText(std::span<const std::uint8_t, 8> clock);

// A weekday past Saturday is kept as Sunday in the record.
void normalizeWeekday(record::DeviceRecord& record);

}  // namespace norvane::readout
