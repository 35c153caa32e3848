/*
 * Describes the output feedback window's sixteen fields, a check box for each channel followed by
 * a threshold for each channel, as a table built at compile time. It also turns a channel's stored
 * reading into the text the window shows.
 */
#include "fields/feedback_fields.h"

#include <array>

#include "fields/field_location.h"
#include "ids/feedback_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::feedback;

constexpr std::array<const char*, kFeedbackChannels> kChannelNames{"反馈1", "反馈2", "反馈3", "反馈4",
                                                                   "反馈5", "反馈6", "反馈7", "反馈8"};
// Item 0x6A: one flag per channel. Item 0x6B: the thresholds, one entry each. Item 0x52: the readings.
constexpr std::uint8_t kChannelsItem = 0x6A, kThresholdItem = 0x6B, kReadingsItem = 0x52;

// A reading of 2027 counts is the top of the scale, shown as 20000.
constexpr std::uint32_t kFullScaleCount = 2027, kFullScaleShown = 20000;

// Filled in a constexpr lambda so the table is a compile-time constant: rows 0 to 7 are the
// channel flags, bytes 0 to 7 of item 0x6A, and rows 8 to 15 the thresholds, entry k of item 0x6B.
constexpr auto kRows = [] {
    std::array<FieldRow, 2 * kFeedbackChannels> rows{};
    for (std::uint8_t k = 0; k < kFeedbackChannels; ++k) {
        rows[k] = {.id = kChannel[k],
                   .label = kChannelNames[k],
                   .prefix = nullptr,
                   .kind = FieldKind::Check,
                   .source = itemByte(kChannelsItem, 0, k)};
        rows[kFeedbackChannels + k] = {.id = kThreshold[k],
                                       .label = "阀值",
                                       .prefix = kChannelNames[k],
                                       .kind = FieldKind::Decimal,
                                       .source = itemEntry(kThresholdItem, k)};
    }
    return rows;
}();

}  // namespace

std::span<const FieldRow> feedbackFields() {
    return kRows;
}

std::string feedbackReadingText(const record::DeviceRecord& record, std::size_t channel) {
    // A temporary row places the reading at entry `channel` of item 0x52, so the item table
    // supplies its offset and locate throws for an entry it does not have.
    const FieldRow reading{.id = kNoControl,
                           .label = "ADC",
                           .prefix = nullptr,
                           .kind = FieldKind::Decimal,
                           .source = itemEntry(kReadingsItem, static_cast<std::uint8_t>(channel))};
    const std::uint32_t count = record.u16(locate(reading).offset);
    // A count of 1000 gives 1000 × 20000 ÷ 2027 = 9866 after integer division; since the count is
    // 16 bits, the product stays within 32 bits.
    return std::to_string(count * kFullScaleShown / kFullScaleCount);
}

}  // namespace norvane::fields
