// The field kinds of the feature windows: the cloud platform's two boxes on one byte, the GPS preset in
// millionths and analogue values in hundredths.
#include <gtest/gtest.h>

#include <cstdint>

#include "fields/field_value.h"

namespace norvane::fields {
namespace {

using record::DeviceRecord;

// Two boxes share one byte; partner names the control of the other box.
const FieldRow kPlatform{.id = 1090,
                         .label = "启用",
                         .prefix = "阿里云",
                         .kind = FieldKind::CheckPair,
                         .source = item(0x3C),
                         .partner = 1092};
// A row with no item: the four bytes at 12372 are read directly as millionths.
const FieldRow kLongitude{.id = 1100,
                          .label = "经度",
                          .prefix = nullptr,
                          .kind = FieldKind::Millionths,
                          .source = noItem(12372, 4)};
// The first entry of item 0x6B, which the test finds at 3492 as a two-byte value in hundredths.
const FieldRow kThreshold{
    .id = 1, .label = "ADC1", .prefix = nullptr, .kind = FieldKind::Hundredths, .source = itemEntry(0x6B, 0)};

// Byte 1 shows the first box, 2 the second, and 0, 3 or 255 show neither (Choice 0).
TEST(CheckPair, ShowsOneBoxPerPlatformAndNeitherForAnythingElse) {
    DeviceRecord r;
    for (const auto& [byte, shown] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {255, 0}}) {
        r.setU8(2030, static_cast<std::uint8_t>(byte));
        EXPECT_EQ(std::get<Choice>(fieldValue(kPlatform, r, false)), Choice{static_cast<std::size_t>(shown)})
            << byte;
    }
    // Choices 0, 1 and 2 are written as the byte itself; a false optional means no refusal.
    for (const std::size_t stored : {0u, 1u, 2u}) {
        ASSERT_FALSE(storeFieldValue(kPlatform, r, Choice{stored}, false));
        EXPECT_EQ(r.u8(2030), stored);
    }
}

struct FractionCase {
    const char* typed;
    std::uint32_t stored;
    const char* shownAfter;
};

// Rounding is to the nearest millionth (12.3456785 gives 12345679, and a leading space is
// accepted), letters store 0, and negatives are stored as two's complement.
TEST(Millionths, RoundToTheNearestMillionthAndShowTheStoredBitsSigned) {
    const FractionCase cases[] = {
        {"113.838871", 113838871, "113.838871"},
        {"179.999999", 179999999, "179.999999"},
        {"22.742772", 22742772, "22.742772"},
        {"-1.25", 0xFFECED30, "-1.250000"},  // -1250000
        {"-0.5", 0xFFF85EE0, "-0.500000"},
        {"0", 0, "0.000000"},
        {"abc", 0, "0.000000"},
        {" 12.3456785", 12345679, "12.345679"},
    };
    for (const FractionCase& c : cases) {
        DeviceRecord r;
        // Sentinels on both sides prove only the four bytes 12372 to 12375 are written.
        r.setU8(12371, 0xA5);
        r.setU8(12376, 0x5A);
        ASSERT_FALSE(storeFieldValue(kLongitude, r, std::string(c.typed), false));
        EXPECT_EQ(r.u32(12372), c.stored) << c.typed;
        EXPECT_EQ(std::get<std::string>(fieldValue(kLongitude, r, false)), c.shownAfter) << c.typed;
        EXPECT_EQ(r.u8(12371), 0xA5);
        EXPECT_EQ(r.u8(12376), 0x5A);
    }
    DeviceRecord r;
    // The lowest signed 32-bit value, -2147483648 millionths, must show as -2147.483648.
    r.setU32(12372, 0x80000000);
    EXPECT_EQ(std::get<std::string>(fieldValue(kLongitude, r, false)), "-2147.483648");
}

TEST(Hundredths, RoundToTheNearestHundredth) {
    const FractionCase cases[] = {{"0.29", 29, "0.29"}, {"4.5", 450, "4.50"}, {"655.35", 65535, "655.35"}};
    for (const FractionCase& c : cases) {
        DeviceRecord r;
        ASSERT_FALSE(storeFieldValue(kThreshold, r, std::string(c.typed), false));
        EXPECT_EQ(r.u16(3492), c.stored) << c.typed;
        EXPECT_EQ(std::get<std::string>(fieldValue(kThreshold, r, false)), c.shownAfter) << c.typed;
    }
}

}  // namespace
}  // namespace norvane::fields
