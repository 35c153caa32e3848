/*
 * Builds the strobe window's row table at compile time. Each output gets three consecutive rows: a
 * check box for whether it strobes, then two decimal rows for its on-time and off-time. All three
 * read from that output's entry in item 0x71. flashFields returns a span over this static array.
 */
#include "fields/flash_fields.h"

#include <array>

#include "ids/flash_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::flash;
using enum FieldKind;

constexpr std::array<const char*, kOutputs> kOutputNames{
    "Y0",  "Y1",  "Y2",  "Y3",  "Y4",  "Y5",  "Y6",  "Y7",  "Y8",  "Y9",  "Y10",
    "Y11", "Y12", "Y13", "Y14", "Y15", "Y16", "Y17", "Y18", "Y19", "Y20", "Y21",
    "Y22", "Y23", "Y24", "Y25", "Y26", "Y27", "Y28", "Y29", "Y30", "Y31"};

// Item 0x71, one entry per output: the flag, the on-time, the off-time.
constexpr std::uint8_t kStrobeItem = 0x71;
// These are the positions of the three values within each output's entry. They are passed to
// itemEntry together with the output number.
constexpr std::uint8_t kFlag = 0, kOnTime = 1, kOffTime = 2;

constexpr auto kRows = [] {
    std::array<FieldRow, 3 * kOutputs> rows{};
    // Output s uses rows 3s, 3s+1 and 3s+2, so output 2's off-time is row 8.
    for (std::uint8_t s = 0; s < kOutputs; ++s) {
        const char* name = kOutputNames[s];
        rows[3u * s] = {.id = strobeBox(s),
                        .label = name,
                        .prefix = nullptr,
                        .kind = Check,
                        .source = itemEntry(kStrobeItem, s, kFlag)};
        rows[3u * s + 1] = {.id = onTimeBox(s),
                            .label = "闭合时间",
                            .prefix = name,
                            .kind = Decimal,
                            .source = itemEntry(kStrobeItem, s, kOnTime)};
        rows[3u * s + 2] = {.id = offTimeBox(s),
                            .label = "断开时间",
                            .prefix = name,
                            .kind = Decimal,
                            .source = itemEntry(kStrobeItem, s, kOffTime)};
    }
    return rows;
}();

}  // namespace

std::span<const FieldRow> flashFields() {
    return kRows;
}

}  // namespace norvane::fields
