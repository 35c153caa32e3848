// The feature windows' field rows: each lands on the record bytes written out here (not read from the item
// table), and the values they show and store for the cases a technician meets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "fields/dornupload_fields.h"
#include "fields/feedback_fields.h"
#include "fields/field_location.h"
#include "fields/field_value.h"
#include "fields/flash_fields.h"
#include "fields/netbreak_fields.h"
#include "fields/poweroff_fields.h"

namespace norvane::fields {
namespace {

using record::DeviceRecord;
using enum ByteOrder;

// The expected location of one row; position is compared only for Bit and TwoBitCode rows.
struct Place {
    std::size_t offset;
    std::size_t width;
    ByteOrder order = InOrder;
    std::uint8_t position = 0;  // bit or 2-bit code within the byte
};
using Places = std::map<std::string, Place>;  // by accessible name

// Auto-upload places: 32 input codes four to a byte from 3286 (X5 is 3286 + 5/4 = 3287, position
// 1), eight 8-byte ADC entries from 3294 (ADC3 starts at 3310, its range at 3311, value 1 at 3312,
// value 2 at 3314, its condition at 3316) and four content bits in 3363.
Places uploadPlaces() {
    Places places{{"输入", {3285, 1}},     {"定时上传", {3358, 1}}, {"上传间隔", {3360, 2, LittleEndian}},
                  {"上传格式", {3362, 1}}, {"ID", {3364, 65}},      {"上传内容 档位", {3429, 1}}};
    // b / 4u picks the byte and b % 4 the 2-bit code within it.
    for (std::uint8_t b = 0; b < 32; ++b)
        places["X" + std::to_string(b)] = {3286 + b / 4u, 1, InOrder, static_cast<std::uint8_t>(b % 4)};
    for (std::size_t k = 1; k <= 8; ++k) {
        const std::string adc = "ADC" + std::to_string(k);
        const std::size_t entry = 3294 + 8 * (k - 1);
        places[adc] = {entry, 1};
        places[adc + " 档位"] = {entry + 1, 1};
        places[adc + " 值1"] = {entry + 2, 2, LittleEndian};
        places[adc + " 值2"] = {entry + 4, 2, LittleEndian};
        places[adc + " 上传条件"] = {entry + 6, 1};
    }
    // The trailing space in "输入计数 " is part of the expected key, so the row's accessible name must
    // end in that space too.
    const char* content[] = {"输入", "输出", "ADC", "输入计数 "};
    for (std::uint8_t bit = 0; bit < 4; ++bit)
        places[std::string("上传内容 ") + content[bit]] = {3363, 1, InOrder, bit};
    return places;
}

// Communication-time-out places: 36 output codes four to a byte from 3440, Y0 to Y31 and then PWM0
// to PWM3 in byte 3448 (s = 33 is PWM1 at position 1), with the 4-byte time-out at 3436.
Places timeoutPlaces() {
    Places places{{"串口", {3433, 1}}, {"网口", {3434, 1}}, {"超时时间", {3436, 4, LittleEndian}}};
    for (std::uint8_t s = 0; s < 36; ++s)
        places[s < 32 ? "Y" + std::to_string(s) : "PWM" + std::to_string(s - 32)] = {
            3440 + s / 4u, 1, InOrder, static_cast<std::uint8_t>(s % 4)};
    return places;
}

// The two power-off checks sit on adjacent bytes 3461 and 3462.
Places powerOffPlaces() {
    return {{"掉电保存 Y 状态，上电恢复", {3461, 1}}, {"掉电保存计数值，上电恢复", {3462, 1}}};
}

// Channel k's check sits at 3482 + k and its 2-byte threshold at 3492 + 2(k - 1); 反馈8 gives 3490
// and 3506.
Places feedbackPlaces() {
    Places places;
    for (std::size_t k = 1; k <= 8; ++k) {
        const std::string channel = "反馈" + std::to_string(k);
        places[channel] = {3483 + (k - 1), 1};
        places[channel + " 阀值"] = {3492 + 2 * (k - 1), 2, LittleEndian};
    }
    return places;
}

// Strobe entries are 12 bytes from 11780: the Y byte, then the closing time 4 bytes in and the
// opening time 8 bytes in, both 4-byte little-endian; Y2's opening time is 11780 + 24 + 8 = 11812.
Places strobePlaces() {
    Places places;
    for (std::size_t s = 0; s < 32; ++s) {
        const std::string y = "Y" + std::to_string(s);
        places[y] = {11780 + 12 * s, 1};
        places[y + " 闭合时间"] = {11784 + 12 * s, 4, LittleEndian};
        places[y + " 断开时间"] = {11788 + 12 * s, 4, LittleEndian};
    }
    return places;
}

// Pairs a window's row list with the hand-written places it must match; window only names the test
// instance.
struct WindowFields {
    const char* window;
    std::span<const FieldRow> (*rows)();
    Places (*places)();
};

class FeatureFields : public testing::TestWithParam<WindowFields> {};

// Each row's name must be a key of the places, with the same location; names and control ids must
// be unique, and with equal counts at the end rows and places match one to one.
TEST_P(FeatureFields, EveryRowLandsOnItsOwnPlaceAndEveryPlaceHasARow) {
    const Places places = GetParam().places();
    std::set<std::string> seen;
    std::set<int> ids;
    for (const FieldRow& row : GetParam().rows()) {
        const std::string name = row.accessibleName();
        SCOPED_TRACE(name);
        ASSERT_TRUE(places.contains(name));
        const Place& expected = places.at(name);
        const FieldLocation at = locate(row);
        EXPECT_EQ(at.offset, expected.offset);
        EXPECT_EQ(at.width, expected.width);
        EXPECT_EQ(at.order, expected.order);
        // Other kinds leave position uncompared.
        if (row.kind == FieldKind::Bit || row.kind == FieldKind::TwoBitCode) {
            EXPECT_EQ(row.position, expected.position);
        }
        EXPECT_TRUE(seen.insert(name).second) << "two rows";
        // Two rows on one control id would make the window bind one control twice.
        EXPECT_TRUE(ids.insert(row.id).second) << "two rows on control " << row.id;
    }
    EXPECT_EQ(seen.size(), places.size());
}

// Each instance is named after its window, so a failure reads as
// FeatureFields.EveryRow.../Windows.flash.
INSTANTIATE_TEST_SUITE_P(Windows, FeatureFields,
                         testing::Values(WindowFields{"dornupload", dornuploadFields, uploadPlaces},
                                         WindowFields{"netbreak", netbreakFields, timeoutPlaces},
                                         WindowFields{"poweroff", poweroffFields, powerOffPlaces},
                                         WindowFields{"feedback", feedbackFields, feedbackPlaces},
                                         WindowFields{"flash", flashFields, strobePlaces}),
                         [](const testing::TestParamInfo<WindowFields>& param) {
                             return std::string(param.param.window);
                         });

// Throws std::invalid_argument for an unknown name, so a renamed row fails the test with an
// exception rather than reading a wrong row.
const FieldRow& rowNamed(std::span<const FieldRow> rows, const std::string& name) {
    for (const FieldRow& row : rows)
        if (row.accessibleName() == name) return row;
    throw std::invalid_argument("no row " + name);
}

// ADC3's condition, its range byte at 3311 and value 1 at 3312.
TEST(AnalogueValue, ShowsAndStoresCountsOrHundredthsAsItsRangeSays) {
    // Cases: ranges 1 to 3 store hundredths (4.5 becomes 450, 655.35 the u16 maximum 65535), and
    // "0.29" must give 29 although 0.29 × 100 in binary is a shade under 29, so storing rounds
    // rather than truncates; range 0 stores whole counts.
    const FieldRow& value = rowNamed(dornuploadFields(), "ADC3 值1");
    struct Case {
        std::uint8_t range;
        const char* typed;
        std::uint16_t stored;
        const char* shown;
    } const cases[] = {
        {1, "4.5", 450, "4.50"},  // 0–20 mA, hundredths of a milliampere
        {2, "0.29", 29, "0.29"},  // a hundredth that binary fractions hold a shade low
        {3, "655.35", 65535, "655.35"}, {0, "4.5", 4, "4"},  // raw counts take the integer before the point
        {0, "2027", 2027, "2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DeviceRecord r;
        // The range byte is set before storing because it decides how the typed text is read.
        r.setU8(3311, c.range);
        // A sentinel in value 2 proves the store writes only its own two bytes.
        r.setU16(3314, 0xBEEF);  // value 2 beside it
        // std::nullopt means the value was taken without a refusal message.
        EXPECT_EQ(storeFieldValue(value, r, std::string(c.typed), false), std::nullopt);
        EXPECT_EQ(r.u16(3312), c.stored);
        EXPECT_EQ(shownText(value, r, false), c.shown);
        EXPECT_EQ(r.u16(3314), 0xBEEF);
        EXPECT_EQ(r.u8(3311), c.range);
    }
}

// The range is stored through the ADC1 档位 row first; value 2 (3294 + 4 = 3298) then reads "3.3" as
// 330 hundredths, so the store uses the range the record holds at that moment.
TEST(AnalogueValue, IsReadInTheRangeTheRecordHoldsWhenStored) {
    const auto rows = dornuploadFields();
    DeviceRecord r;
    ASSERT_EQ(storeFieldValue(rowNamed(rows, "ADC1 档位"), r, Choice{2}, false), std::nullopt);
    storeFieldValue(rowNamed(rows, "ADC1 值2"), r, std::string("3.3"), false);
    EXPECT_EQ(r.u16(3298), 330);
}

TEST(InputConditions, EachCodeGoesToItsOwnBitsOfItsByte) {
    const auto rows = dornuploadFields();
    DeviceRecord r;
    // field(3286, 8)[1] is byte 3287, filled with ones so any bit the store should keep is
    // visible.
    r.field(3286, 8)[1] = 0xFF;
    storeFieldValue(rowNamed(rows, "X5"), r, Choice{1}, false);
    EXPECT_EQ(r.u8(3287), 0b1111'0111) << "X5 变高: bits 2 and 3 read 01";
    // X4 shares byte 3287 at position 0, where the ones left in bits 0 and 1 are expected to show
    // 无视.
    EXPECT_EQ(shownText(rowNamed(rows, "X5"), r, false), "变高");
    EXPECT_EQ(shownText(rowNamed(rows, "X4"), r, false), "无视");
}

// Byte 3448 holds PWM0 to PWM3 from the low bits up; code 3 in PWM1 shows an empty Choice, storing
// that empty Choice leaves the byte as it was, and choosing 2 for PWM2 rewrites bits 4 and 5
// alone.
TEST(OutputStates, AStoredCodeThreeShowsNoItemAndSurvivesAStoreOfNone) {
    const auto rows = netbreakFields();
    DeviceRecord r;
    r.setU8(3448, 0b11'01'11'00);  // PWM0 断开, PWM1 code 3, PWM2 闭合, PWM3 code 3
    EXPECT_EQ(fieldValue(rowNamed(rows, "PWM1"), r, false), FieldValue{Choice{}});
    storeFieldValue(rowNamed(rows, "PWM1"), r, Choice{}, false);
    EXPECT_EQ(r.u8(3448), 0b11'01'11'00);
    storeFieldValue(rowNamed(rows, "PWM2"), r, Choice{2}, false);
    EXPECT_EQ(r.u8(3448), 0b11'10'11'00) << "PWM2 不变: bits 4 and 5 read 10, the others untouched";
}

// The serial counter is read at 3452 and the network counter at 3456; 0xFFFFFFFF showing -1 means
// the stored bits are read as signed.
TEST(ReportedCounters, ShowTheLastReportedValues) {
    DeviceRecord r;
    r.setU32(3452, 17);
    r.setU32(3456, 0xFFFFFFFF);
    EXPECT_EQ(serialCounterText(r), "串口:17");
    EXPECT_EQ(networkCounterText(r), "网络:-1");
}

// The raw count is scaled by 20000 / 2027 and truncated: 1 gives 9, 1013 gives 9995, and 65535
// gives 646620 with no clamp at full scale.
TEST(FeedbackReading, IsScaledSoThatFullScaleReadsTwentyThousand) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {2027, "20000"}, {1, "9"}, {0, "0"}, {1013, "9995"}, {65535, "646620"}};
    for (const auto& [count, shown] : cases) {
        DeviceRecord r;
        // Channel 5's reading sits at 12612 + 2 × 5 = 12622; channel 4 beside it stays zero and
        // must read "0".
        r.setU16(12612 + 2 * 5, count);
        EXPECT_EQ(feedbackReadingText(r, 5), shown) << count;
        EXPECT_EQ(feedbackReadingText(r, 4), "0");
    }
}

// The limit is 64 bytes although the ID field is 65 bytes wide, and the refusal names both the
// field and that limit.
TEST(UploadId, CarriesItsLimitAndAMessageNamingFieldAndLimit) {
    const FieldRow& id = rowNamed(dornuploadFields(), "ID");
    EXPECT_EQ(id.limit, 64);
    EXPECT_STREQ(id.refusal, "ID不能超过 64 个字节");
}

}  // namespace
}  // namespace norvane::fields
