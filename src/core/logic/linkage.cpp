/*
 * Reads and writes the linkage settings held in a device record: one trigger-mode byte per digital
 * input, the eight analogue conditions, and the forty rules of 36 two-bit actions. Every offset is
 * taken at call time from the item-table rows tagged 0x6C, 0x5A and 0x59, so moving a field in
 * that table moves it here too. Rules travel as nine-byte copies, and the text tables list the
 * offered choices in code order.
 */
#include "logic/linkage.h"

#include <algorithm>

#include "logic/two_bit_codes.h"
#include "record/item_table.h"

namespace norvane::logic {
namespace {

constexpr std::array<const char*, 3> kTriggerModes{"状态跟随", "上升沿执行", "下降沿执行"};
constexpr std::array<const char*, 4> kRanges{"档位:ADC", "档位:0-20MA", "档位:0-5V", "档位:0-10V"};
constexpr std::array<const char*, 3> kComparisons{"大于或等于值1", "在值1和值2的区间内，含区间",
                                                  "小于或等于值1负跟随  大于或等于值2正跟随"};

// Record places come from the items that carry them.
const record::ItemRow& item(std::uint8_t tag) {
    // findItem's result is dereferenced without a check, so every tag passed here must have a row
    // in the item table.
    return *record::findItem(tag);
}
std::size_t triggerOffset(std::size_t input) {
    // Trigger modes are one byte per input, following on from the 0x6C item's first segment: input
    // 5 is that offset plus 5.
    return item(0x6C).segments[0].offset + input;
}
// The condition's segments: range, comparison, value 1, value 2.
std::size_t conditionOffset(std::size_t k, std::size_t segment) {
    const record::ItemRow& row = item(0x5A);
    // Each of the 0x5A item's segments locates one field of condition 0. Condition k lies k record
    // strides further on.
    return row.segments[segment].offset + k * row.recordStride;
}
std::size_t ruleOffset(std::size_t r) {
    // Rule r starts at the 0x59 item's first segment plus r strides. ADC rules share the same run,
    // with ADCk being rule 32 + k.
    const record::ItemRow& row = item(0x59);
    return row.segments[0].offset + r * row.recordStride;
}

// A prefix and a number, appended rather than concatenated with operator+, which GCC 12 at -O3 wrongly
// warns about (-Wrestrict).
std::string numbered(const char* prefix, std::size_t number) {
    return std::string(prefix).append(std::to_string(number));
}

}  // namespace

std::span<const char* const> triggerModeTexts() {
    return kTriggerModes;
}
std::span<const char* const> adcRangeTexts() {
    return kRanges;
}
std::span<const char* const> adcComparisonTexts() {
    return kComparisons;
}

ActionCode LinkageRule::target(std::size_t t) const {
    return static_cast<ActionCode>(codeAt(bytes, t));
}

void LinkageRule::setTarget(std::size_t t, ActionCode code) {
    setCodeAt(bytes, t, static_cast<std::uint8_t>(code));
}

std::string targetName(std::size_t t) {
    // Targets 32 to 35 name the PWM outputs: 34 gives "PWM2".
    return t < kRelayTargets ? numbered("Y", t) : numbered("PWM", t - kRelayTargets);
}

std::string ruleSourceName(std::size_t r) {
    return r < kDigitalInputs ? numbered("X", r) : numbered("ADC", r - kDigitalInputs);
}

std::uint8_t triggerMode(const record::DeviceRecord& record, std::size_t input) {
    return record.u8(triggerOffset(input));
}

void setTriggerMode(record::DeviceRecord& record, std::size_t input, std::uint8_t mode) {
    record.setU8(triggerOffset(input), mode);
}

AdcCondition adcCondition(const record::DeviceRecord& record, std::size_t k) {
    return {.range = record.u8(conditionOffset(k, 0)),
            .comparison = record.u8(conditionOffset(k, 1)),
            .value1 = record.u16(conditionOffset(k, 2)),
            .value2 = record.u16(conditionOffset(k, 3))};
}

void setAdcCondition(record::DeviceRecord& record, std::size_t k, const AdcCondition& condition) {
    record.setU8(conditionOffset(k, 0), condition.range);
    record.setU8(conditionOffset(k, 1), condition.comparison);
    record.setU16(conditionOffset(k, 2), condition.value1);
    record.setU16(conditionOffset(k, 3), condition.value2);
}

LinkageRule linkageRule(const record::DeviceRecord& record, std::size_t r) {
    LinkageRule rule;
    // Copies exactly nine bytes out of the record, so the returned rule is a value. Edits to it
    // reach the record only through setLinkageRule.
    std::ranges::copy(record.field(ruleOffset(r), rule.bytes.size()), rule.bytes.begin());
    return rule;
}

void setLinkageRule(record::DeviceRecord& record, std::size_t r, const LinkageRule& rule) {
    std::ranges::copy(rule.bytes, record.field(ruleOffset(r), rule.bytes.size()).begin());
}

void applyOneToOne(record::DeviceRecord& record, ActionCode code) {
    // Only rules 0–31 are rewritten. The ADC rules 32–39 are left untouched.
    for (std::size_t input = 0; input < kDigitalInputs; ++input) {
        LinkageRule rule;
        // 0xFF sets every two-bit code to 3 (Unchanged), whatever the packing. The 36 targets take
        // 72 bits, exactly the nine bytes.
        rule.bytes.fill(0xFF);
        // Targets 0–31 are Y0–Y31 in the same order as inputs X0–X31, so input j acts on Yj.
        rule.setTarget(input, code);
        setLinkageRule(record, input, rule);
    }
}

}  // namespace norvane::logic
