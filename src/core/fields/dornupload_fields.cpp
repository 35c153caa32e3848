/*
 * Builds the auto-upload window's field table once and hands it out as a span. The rows run: the
 * input upload flag, a two-bit condition for each input, five rows per analogue channel, then
 * timed upload, interval, format, the content bits, the ID and the content range. Input conditions
 * share item 0x5F, four to a byte after the flag byte, and each analogue channel is one entry of
 * item 0x60.
 */
#include "fields/dornupload_fields.h"

#include <array>
#include <vector>

#include "ids/dornupload_ids.h"
#include "logic/linkage.h"

namespace norvane::fields {
namespace {

using namespace ids::dornupload;
using enum FieldKind;

constexpr std::array<const char*, 4> kConditions{"变低", "变高", "变化", "无视"};
constexpr std::array<const char*, 2> kAdcConditions{"大于或等于值1", "在值1和值2的区间内,含区间值"};
constexpr std::array<const char*, 7> kFormats{"自定义 48 3a 01 41...45 2e  只上报输入",
                                              "自定义 48 3a 01 21...45 2e",
                                              "modbus",
                                              "ascii  ",
                                              "json 带 mac",
                                              "json 带 id",
                                              "阿里云物理模型"};
// Sized by kInputs, so the names and the input loop below cover the same count.
constexpr std::array<const char*, kInputs> kInputNames{
    "X0",  "X1",  "X2",  "X3",  "X4",  "X5",  "X6",  "X7",  "X8",  "X9",  "X10",
    "X11", "X12", "X13", "X14", "X15", "X16", "X17", "X18", "X19", "X20", "X21",
    "X22", "X23", "X24", "X25", "X26", "X27", "X28", "X29", "X30", "X31"};
constexpr std::array<const char*, 8> kAdcNames{"ADC1", "ADC2", "ADC3", "ADC4",
                                               "ADC5", "ADC6", "ADC7", "ADC8"};
constexpr std::array<const char*, 4> kContentLabels{"输入", "输出", "ADC", "输入计数 "};

// Item 0x5F: the "输入" flag, then the 32 conditions four to a byte. Item 0x60: per channel the flag and the
// range (segment 0), the condition (segment 1) and the two values (segments 2 and 3).
constexpr std::uint8_t kInputItem = 0x5F, kAdcItem = 0x60, kTimedItem = 0x5D;
constexpr std::uint8_t kFlagAndRange = 0, kConditionSegment = 1, kValue1Segment = 2, kValue2Segment = 3;

// Names one piece of an analogue channel: the channel is the item's entry, and `byte` picks one
// byte of a raw segment, since the flag and the range share segment 0; channel 2's range is entry
// 2, segment 0, byte 1.
constexpr FieldSource adcPiece(std::uint8_t channel, std::uint8_t segment,
                               std::optional<std::uint8_t> byte = std::nullopt) {
    return {.tag = kAdcItem, .entry = channel, .segment = segment, .byte = byte};
}

std::vector<FieldRow> buildRows() {
    std::vector<FieldRow> rows;
    rows.push_back({.id = kInputUpload,
                    .label = "输入",
                    .prefix = nullptr,
                    .kind = Check,
                    .source = itemByte(kInputItem, 0, 0)});
    // Input b lives in byte 1 + b / 4 at code position b % 4: X5 is code 1 of byte 2 and X31 code
    // 3 of byte 8, leaving byte 0 for the flag.
    for (std::uint8_t b = 0; b < kInputs; ++b)
        rows.push_back({.id = inputBox(b),
                        .label = kInputNames[b],
                        .prefix = nullptr,
                        .kind = TwoBitCode,
                        .source = itemByte(kInputItem, 0, static_cast<std::uint8_t>(1 + b / 4)),
                        .items = kConditions,
                        .position = static_cast<std::uint8_t>(b % 4)});
    for (std::uint8_t k = 0; k < kAdcNames.size(); ++k) {
        const char* adc = kAdcNames[k];
        // Built once so that the range row and both value rows name the same byte, which decides
        // whether the values read as hundredths or as raw counts.
        const FieldSource range = adcPiece(k, kFlagAndRange, 1);
        rows.push_back({.id = kAdcEnabled[k],
                        .label = adc,
                        .prefix = nullptr,
                        .kind = Check,
                        .source = adcPiece(k, kFlagAndRange, 0)});
        rows.push_back({.id = kAdcRange[k],
                        .label = "档位",
                        .prefix = adc,
                        .kind = Combo,
                        .source = range,
                        .items = logic::adcRangeTexts()});
        rows.push_back({.id = kAdcValue1[k],
                        .label = "值1",
                        .prefix = adc,
                        .kind = Hundredths,
                        .source = adcPiece(k, kValue1Segment),
                        .range = range});
        rows.push_back({.id = kAdcValue2[k],
                        .label = "值2",
                        .prefix = adc,
                        .kind = Hundredths,
                        .source = adcPiece(k, kValue2Segment),
                        .range = range});
        rows.push_back({.id = kAdcCondition[k],
                        .label = "上传条件",
                        .prefix = adc,
                        .kind = Combo,
                        .source = adcPiece(k, kConditionSegment),
                        .items = kAdcConditions});
    }
    // Item 0x5D holds the timed-upload switch in segment 0 and the interval in segment 1.
    rows.push_back({.id = kTimedUpload,
                    .label = "定时上传",
                    .prefix = nullptr,
                    .kind = Check,
                    .source = item(kTimedItem, 0)});
    rows.push_back({.id = kInterval,
                    .label = "上传间隔",
                    .prefix = nullptr,
                    .kind = Decimal,
                    .source = item(kTimedItem, 1)});
    rows.push_back({.id = kFormat,
                    .label = "上传格式",
                    .prefix = nullptr,
                    .kind = Combo,
                    .source = item(0x5C),
                    .items = kFormats});
    // One check row per content kind, each reading its own bit of item 0x5E; bit 0 is the 输入 row
    // and bit 2 the ADC row.
    for (std::uint8_t bit = 0; bit < kContent.size(); ++bit)
        rows.push_back({.id = kContent[bit],
                        .label = kContentLabels[bit],
                        .prefix = "上传内容",
                        .kind = Bit,
                        .source = item(0x5E),
                        .position = bit});
    // The ID row takes its byte limit and refusal text from the shared constants, so the window
    // and this table agree.
    rows.push_back({.id = kId,
                    .label = "ID",
                    .prefix = nullptr,
                    .kind = Text,
                    .source = item(0x63),
                    .limit = kUploadIdLimit,
                    .refusal = kUploadIdTooLong});
    // The content range uses the same range texts as the channels but lives in its own item 0x64,
    // tied to no channel's range byte.
    rows.push_back({.id = kRange,
                    .label = "档位",
                    .prefix = "上传内容",
                    .kind = Combo,
                    .source = item(0x64),
                    .items = logic::adcRangeTexts()});
    return rows;
}

}  // namespace

std::span<const FieldRow> dornuploadFields() {
    // Built on the first call and never changed afterwards, so every returned span points at the
    // same storage.
    static const std::vector<FieldRow> rows = buildRows();
    return rows;
}

std::span<const char* const> inputConditionTexts() {
    return kConditions;
}

}  // namespace norvane::fields
