// Linkage rules, analogue conditions and thresholds as texts, and the one-to-one presets.
#include <gtest/gtest.h>

#include "logic/analogue_text.h"
#include "logic/linkage.h"

namespace norvane::logic {
namespace {

// Walks all 65536 stored values in each of ranges 0 to 4 and requires that the text of a value
// parses back to exactly that value.
TEST(AnalogueText, EveryStoredValueShowsAndParsesBackToItselfInEveryRange) {
    for (std::uint8_t range = 0; range <= 4; ++range)
        for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
            const auto value = static_cast<std::uint16_t>(v);
            ASSERT_EQ(parseAnalogue(analogueText(value, range), range), value)
                << analogueText(value, range) << " in range " << int{range};
        }
}

// A typed text, the range it is read in, and the 16-bit value that parseAnalogue must store for
// it.
struct Typed {
    const char* text;
    std::uint8_t range;
    std::uint16_t stored;
};

TEST(AnalogueText, TypedValuesRoundToTheNearestHundredthAndWrapAtSixteenBits) {
    // Ranges 1 to 3 all keep hundredths ("2.10" in range 3 stores 210, "450" stores 45000), while
    // range 0 keeps whole numbers ("4.5" stores 4). Results wrap modulo 65536: "655.36" gives 0,
    // "-1" gives 65436, and "65537" in range 0 gives 1. Leading spaces and a sign are read,
    // trailing junk is ignored (" +3.1x" gives 310), and text with no number gives 0.
    const Typed cases[] = {
        {"4.5", 2, 450},  {"4.20", 1, 420},  {"2.10", 3, 210},  {"1.05", 2, 105},  {"655.35", 2, 65535},
        {"655.36", 2, 0}, {"4.204", 2, 420}, {"4.206", 2, 421}, {"-1", 2, 65436},  {" +3.1x", 2, 310},
        {"abc", 2, 0},    {"", 3, 0},        {"1e999", 2, 0},   {"1234", 0, 1234}, {"4.5", 0, 4},
        {"65537", 0, 1},  {"450", 3, 45000}, {"-1", 0, 65535},
    };
    for (const Typed& c : cases)
        EXPECT_EQ(parseAnalogue(c.text, c.range), c.stored) << c.text << " in range " << int{c.range};
    // In the hundredths ranges the text always has two decimals, so 5 in range 1 shows as "0.05".
    EXPECT_EQ(analogueText(450, 2), "4.50");
    EXPECT_EQ(analogueText(5, 1), "0.05");
    EXPECT_EQ(analogueText(1234, 0), "1234");
    EXPECT_EQ(analogueText(65535, 0), "65535");
}

TEST(LinkageBlock, ConditionsRulesAndTriggerModesSitWhereTheModuleKeepsThem) {
    record::DeviceRecord r;
    // Condition k starts at 2774 + 8 * k: the range byte first, value1 and value2 at +2 and +4,
    // and the comparison at +6.
    setAdcCondition(r, 7, {.range = 3, .comparison = 2, .value1 = 0x1234, .value2 = 0xBEEF});
    EXPECT_EQ(r.u8(2774 + 56), 3);
    EXPECT_EQ(r.u16(2776 + 56), 0x1234);
    EXPECT_EQ(r.u16(2778 + 56), 0xBEEF);
    EXPECT_EQ(r.u8(2780 + 56), 2);
    EXPECT_EQ(adcCondition(r, 7), (AdcCondition{3, 2, 0x1234, 0xBEEF}));
    setTriggerMode(r, 31, 2);
    EXPECT_EQ(r.u8(2772), 2);
    LinkageRule rule;
    rule.setTarget(35, ActionCode::Toggle);
    setLinkageRule(r, 39, rule);
    // Rule r takes 9 bytes from 2838 + 9 * r with two bits per target: target 35 falls in byte 8
    // (35 / 4) at shift 6, so Toggle's code 2 gives 0x80.
    EXPECT_EQ(r.u8(2838 + 9 * 39 + 8), 0x80);
    EXPECT_EQ(linkageRule(r, 39).target(35), ActionCode::Toggle);
    EXPECT_EQ(targetName(5), "Y5");
    EXPECT_EQ(targetName(33), "PWM1");
    // Sources past the 32 digital inputs are analogue inputs counted from 32, so 34 is ADC2.
    EXPECT_EQ(ruleSourceName(31), "X31");
    EXPECT_EQ(ruleSourceName(34), "ADC2");
}

TEST(LinkagePresets, OneToOneSetsEachInputsOwnOutputAndLeavesTheRestAlone) {
    record::DeviceRecord r;
    // All 40 rules (360 bytes) are filled with 0x5A and every trigger mode is set to 1, so any
    // change outside the preset's own bits shows.
    for (std::size_t i = 2838; i < 2838 + 360; ++i) r.setU8(i, 0x5A);
    for (std::size_t j = 0; j < kDigitalInputs; ++j) setTriggerMode(r, j, 1);
    const record::DeviceRecord before = r;

    applyOneToOne(r, ActionCode::Close);
    const auto rule0 = linkageRule(r, 0).bytes;
    // Rule j sets only target j to Close (bits 01) and leaves every other target Unchanged (11).
    // Rule 0 gives 0xFD in byte 0, and rule 5 lands in byte 1 at shift 2, giving 0xF7.
    EXPECT_EQ(rule0, (std::array<std::uint8_t, 9>{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(linkageRule(r, 5).bytes,
              (std::array<std::uint8_t, 9>{0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Only the 32 rules of the digital inputs are rewritten, and rules 32 onward keep their 0x5A
    // filler.
    for (std::size_t rule = 32; rule < kLinkageRules; ++rule)
        EXPECT_EQ(linkageRule(r, rule), linkageRule(before, rule)) << rule;
    for (std::size_t j = 0; j < kDigitalInputs; ++j) EXPECT_EQ(triggerMode(r, j), 1);

    applyOneToOne(r, ActionCode::Open);
    // Target 31 sits in the top two bits of byte 7: Open's code 00 gives 0x3F and Toggle's 10
    // gives 0xBF, each replacing the previous preset's code.
    EXPECT_EQ(linkageRule(r, 31).bytes[7], 0x3F);
    applyOneToOne(r, ActionCode::Toggle);
    EXPECT_EQ(linkageRule(r, 31).bytes[7], 0xBF);
    for (std::size_t t = 0; t < kLinkageTargets; ++t)
        if (t != 31) {
            EXPECT_EQ(linkageRule(r, 31).target(t), ActionCode::Unchanged) << t;
        }
}

}  // namespace
}  // namespace norvane::logic
