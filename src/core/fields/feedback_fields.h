#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "fields/field_row.h"
#include "record/device_record.h"

namespace norvane::fields {

// The output feedback window's fields (offsets 3483 to 3507): whether each of the eight channels is used and
// its threshold in raw converter counts.
std::span<const FieldRow> feedbackFields();

inline constexpr std::size_t kFeedbackChannels = 8;

// Analogue input `channel`'s (0 for the first) latest reading as the window shows it: the count scaled so
// that 2027 reads 20000, truncated ("%d" of reading × 20000 ÷ 2027).
std::string feedbackReadingText(const record::DeviceRecord& record, std::size_t channel);

}  // namespace norvane::fields
