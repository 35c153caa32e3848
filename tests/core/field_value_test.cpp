// What a field row shows for a record, and what storing a control's value does to the record.
#include "fields/field_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"
#include "text/gbk.h"

namespace norvane::fields {
namespace {

using namespace ids::main_window;
using record::DeviceRecord;

// field(offset, n) gives the record's n bytes at offset to write into.
void setBytes(DeviceRecord& r, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::ranges::copy(bytes, r.field(offset, bytes.size()).begin());
}
// Encodes the UTF-8 text as GBK and writes it into the width-byte text field.
void setGbk(DeviceRecord& r, std::size_t offset, std::size_t width, const char* utf8) {
    r.setText(offset, width, text::utf8ToGbk(utf8));
}

// kShownCases and kStoreCases call this while being initialised, so an id missing from the table
// ends the test program at start-up instead of failing a single test.
const FieldRow& row(int id) {
    const FieldRow* found = findField(id);
    if (!found) throw std::invalid_argument("no field row " + std::to_string(id));
    return *found;
}
// Searches the whole table, since rows without a control cannot be found by id.
const FieldRow& recordOnly(const std::string& name) {
    for (const FieldRow& r : fieldTable())
        if (r.accessibleName() == name) return r;
    throw std::invalid_argument("no field row " + name);
}

// Rows of the kinds no main-window control uses, on fields of the auto-upload settings.
constexpr std::array<const char*, 4> kConditions{"none", "rising", "falling", "both"};
// Bit 2 of the content byte 3363.
const FieldRow kContentBit{.id = kNoControl,
                           .label = "content bit 2",
                           .prefix = nullptr,
                           .kind = FieldKind::Bit,
                           .source = item(0x5E),
                           .position = 2};
// Position 3 puts X7 in bits 6 and 7 of byte 3287, and each code shows the kConditions entry of
// that index, so bits 10 read "falling".
const FieldRow kInputCode{.id = kNoControl,
                          .label = "X7",
                          .prefix = nullptr,
                          .kind = FieldKind::TwoBitCode,
                          .source = itemByte(0x5F, 0, 2),
                          .items = kConditions,
                          .position = 3};

// Exactly fills the 128-byte target field, leaving no room for a terminating zero.
const std::string kText128(128, 'x');
// 128 bytes "00 01 ... 7f " as the hex display writes them.
const std::string kHex128 = [] {
    std::string out;
    constexpr char kDigits[] = "0123456789abcdef";
    // i >> 4 and i & 15 give the two lower-case hex digits, each pair followed by a space.
    for (int i = 0; i < 128; ++i) out += {kDigits[i >> 4], kDigits[i & 15], ' '};
    return out;
}();

// row is a reference to a table row or a namespace constant, both of which outlive the array;
// hexShown is passed as the hex-display flag.
struct ShownCase {
    const char* name;
    const FieldRow& row;
    std::function<void(DeviceRecord&)> fill;
    const char* expected;
    bool hexShown = false;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownText : public testing::TestWithParam<ShownCase> {};

// Showing must leave the record untouched, checked against a copy taken before.
TEST_P(ShownText, IsWhatTheWindowShows) {
    const ShownCase& c = GetParam();
    DeviceRecord r;
    c.fill(r);
    const DeviceRecord before = r;
    EXPECT_EQ(shownText(c.row, r, c.hexShown), c.expected);
    EXPECT_EQ(r, before) << "showing changed the record";
}

// A combo shows the item at the byte's index, or nothing past the list; data bits carry a bias of
// 7, so 9 shows "9" and 6 shows nothing; a check shows "1" only for byte 1, and the access lock
// only for its mark 0x78; counted data shows as hex only up to its count, none with count 0, and a
// hex flag on other kinds is ignored.
const ShownCase kShownCases[] = {
    {"combo_item", row(kBaudRate), [](DeviceRecord& r) { r.setU8(27, 9); }, "115200"},
    {"combo_outside_list", row(kBaudRate), [](DeviceRecord& r) { r.setU8(27, 14); }, ""},
    {"combo_with_bias", row(kDataBits), [](DeviceRecord& r) { r.setU8(29, 9); }, "9"},
    {"combo_below_bias", row(kDataBits), [](DeviceRecord& r) { r.setU8(29, 6); }, ""},
    {"combo_second_byte_of_item", row(kParity), [](DeviceRecord& r) { r.setU8(28, 2); }, "ODD"},
    {"check_on", row(kSerialMaster), [](DeviceRecord& r) { r.setU8(1043, 1); }, "1"},
    {"check_off", row(kSerialMaster), [](DeviceRecord&) {}, "0"},
    {"check_byte_the_box_cannot_show", row(kMqtt), [](DeviceRecord& r) { r.setU8(1240, 2); }, "0"},
    {"lock_on_by_its_mark", row(kAccessLock), [](DeviceRecord& r) { r.setU8(3582, 0x78); }, "1"},
    {"lock_one_is_not_its_mark", row(kAccessLock), [](DeviceRecord& r) { r.setU8(3582, 1); }, "0"},
    {"bit_set", kContentBit, [](DeviceRecord& r) { r.setU8(3363, 0b0000'0100); }, "1"},
    {"bit_clear_among_others", kContentBit, [](DeviceRecord& r) { r.setU8(3363, 0b1111'1011); }, "0"},
    {"two_bit_code_highest", kInputCode, [](DeviceRecord& r) { r.setU8(3287, 0b1000'0000); }, "falling"},
    {"two_bit_code_among_others", kInputCode, [](DeviceRecord& r) { r.setU8(3287, 0b0011'1111); }, "none"},
    {"u8_in_its_segment", row(kTcpAInterval), [](DeviceRecord& r) { r.setU8(517, 255); }, "255"},
    {"u16_little_endian", row(kTcpATargetPort),
     [](DeviceRecord& r) {
         // Two bytes of 0xFF give the u16 maximum.
         setBytes(r, 384, {0xFF, 0xFF});
     },
     "65535"},
    {"u16_of_a_second_segment", row(kPackingTime),
     [](DeviceRecord& r) {
         // Little-endian 0xDC 0x05 is 0x05DC, which is 1500.
         setBytes(r, 32, {0xDC, 0x05});
     },
     "1500"},
    {"u32_not_in_the_list", row(kCanBaudRate),
     [](DeviceRecord& r) {
         // 0x3039 is 12345, not one of the listed rates, so the number itself is shown.
         setBytes(r, 12168, {0x39, 0x30, 0, 0});
     },
     "12345"},
    {"gps_preset_no_item", recordOnly("GPS预设 经度"),
     [](DeviceRecord& r) {
         // 0x06C2FBF1 is 113441777 millionths.
         setBytes(r, 12372, {0xF1, 0xFB, 0xC2, 0x06});
     },
     "113.441777"},
    {"gps_preset_south_is_negative", recordOnly("GPS预设 纬度"),
     [](DeviceRecord& r) {
         // These bytes read as signed give -1250000 millionths, so a south latitude shows
         // negative.
         setBytes(r, 12376, {0x30, 0xED, 0xEC, 0xFF});
     },
     "-1.250000"},
    {"ipv4_first_octet_first", row(kSubnetMask),
     [](DeviceRecord& r) {
         // The octets are shown in record order, first byte first.
         setBytes(r, 9, {255, 255, 254, 0});
     },
     "255.255.254.0"},
    {"source_address_no_item", recordOnly("设备IP"),
     [](DeviceRecord& r) {
         // The source address is the record's first four bytes and belongs to no item.
         setBytes(r, 0, {198, 51, 100, 7});
     },
     "198.51.100.7"},
    {"mac_upper_case", row(kMac),
     [](DeviceRecord& r) {
         // The six bytes show as upper-case hex joined by dashes.
         r.setMac({0x02, 0x4E, 0x56, 0x0A, 0xBC, 0xFF});
     },
     "02-4E-56-0A-BC-FF"},
    {"text_from_gbk", row(kUserName), [](DeviceRecord& r) { setGbk(r, 41, 64, "管理员"); }, "管理员"},
    {"text_filling_its_field", row(kTcpBTarget),
     [](DeviceRecord& r) {
         // All 128 bytes are shown although no zero ends the text.
         std::ranges::fill(r.field(649, 128), 'x');
         r.setU8(777, 'y');  // the next field is not part of the text
     },
     kText128.c_str()},
    {"data_as_text", row(kTcpAHeartbeat), [](DeviceRecord& r) { setGbk(r, 388, 128, "心跳"); }, "心跳"},
    {"data_as_hex", row(kTcpAHeartbeat),
     [](DeviceRecord& r) {
         // Only the two bytes the count allows are shown, in lower-case hex each followed by a
         // space.
         setBytes(r, 388, {0x41, 0x0D});
         // The count byte sits at 516, just past the 128 data bytes from 388.
         r.setU8(516, 2);
     },
     "41 0d ", true},
    {"hex_without_a_count", row(kTcpBRegistration), [](DeviceRecord& r) { setGbk(r, 913, 128, "REG"); }, "",
     true},
    {"hex_count_past_the_field", row(kTcpBHeartbeat),
     [](DeviceRecord& r) {
         // Bytes 0 to 127 fill the field.
         for (std::uint8_t i = 0; i < 128; ++i) r.setU8(782u + i, i);
         // A count of 200 runs past the field, and the display stops at 128 bytes.
         r.setU8(910, 200);
     },
     kHex128.c_str(), true},
    {"hex_flag_ignored_by_other_kinds", row(kUserName), [](DeviceRecord& r) { setGbk(r, 41, 64, "AB"); },
     "AB", true},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Rows, ShownText, testing::ValuesIn(kShownCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// refusal is the message storing must return, std::nullopt when the value is taken.
struct StoreCase {
    const char* name;
    const FieldRow& row;
    std::function<void(DeviceRecord&)> fill;  // the record before the control is read
    FieldValue value;
    std::function<void(const DeviceRecord& before, const DeviceRecord& after)> expect;
    std::optional<std::string> refusal = std::nullopt;
    bool hexShown = false;
};

// Lets gtest print a failing case by its name.
void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreValue : public testing::TestWithParam<StoreCase> {};

// Every byte starts from a pattern, so a write to the wrong byte shows up in the comparison
// against before.
TEST_P(StoreValue, WritesWhatTheControlHolds) {
    const StoreCase& c = GetParam();
    DeviceRecord r;
    // i * 7 wraps to a byte, so byte 40 holds 280 - 256 = 24.
    for (std::size_t i = 0; i < DeviceRecord::kSize; ++i) r.setU8(i, static_cast<std::uint8_t>(i * 7));
    c.fill(r);
    const DeviceRecord before = r;
    EXPECT_EQ(storeFieldValue(c.row, r, c.value, c.hexShown), c.refusal);
    c.expect(before, r);
}

const auto kNothingChanged = [](const DeviceRecord& before, const DeviceRecord& after) {
    EXPECT_EQ(after, before);
};
// Exactly one byte may differ: restoring its old value must give back the record as it was before.
const auto kByteIs = [](std::size_t offset, std::uint8_t value) {
    return [=](const DeviceRecord& before, const DeviceRecord& after) {
        EXPECT_EQ(after.u8(offset), value);
        DeviceRecord rest = after;
        rest.setU8(offset, before.u8(offset));
        EXPECT_EQ(rest, before) << "bytes beside " << offset << " changed";
    };
};
// Keeps the pattern so every test byte holds its known value.
const auto kNoFill = [](DeviceRecord&) {};

// A check or lock byte the box cannot show survives a clear box and is replaced only when checked;
// a box already as shown leaves its byte alone; combos store index plus bias; numbers keep their
// low bytes ("300" gives 300 - 256 = 44); letters read as 0; and the MAC is never written.
const StoreCase kStoreCases[] = {
    {"flag_the_box_cannot_show_survives_a_clear_box", row(kMqtt), [](DeviceRecord& r) { r.setU8(1240, 2); },
     false, kNothingChanged},
    {"flag_the_box_cannot_show_is_replaced_when_checked", row(kMqtt),
     [](DeviceRecord& r) { r.setU8(1240, 2); }, true, kByteIs(1240, 1)},
    {"checked_box_left_alone", row(kUserCode), [](DeviceRecord& r) { r.setU8(34, 1); }, true,
     kNothingChanged},
    {"check_cleared", row(kUserCode), [](DeviceRecord& r) { r.setU8(34, 1); }, false, kByteIs(34, 0)},
    {"lock_checked_stores_its_mark", row(kAccessLock), [](DeviceRecord& r) { r.setU8(3582, 0); }, true,
     kByteIs(3582, 0x78)},
    {"lock_cleared", row(kAccessLock), [](DeviceRecord& r) { r.setU8(3582, 0x78); }, false, kByteIs(3582, 0)},
    {"lock_byte_other_than_its_mark_survives", row(kAccessLock), [](DeviceRecord& r) { r.setU8(3582, 1); },
     false, kNothingChanged},
    {"master_byte_of_its_item", row(kSerialMaster), [](DeviceRecord& r) { r.setU8(1043, 0); }, true,
     kByteIs(1043, 1)},
    {"bit_set_keeps_the_others", kContentBit, [](DeviceRecord& r) { r.setU8(3363, 0b1010'0001); }, true,
     kByteIs(3363, 0b1010'0101)},
    {"bit_cleared_keeps_the_others", kContentBit, [](DeviceRecord& r) { r.setU8(3363, 0b1111'1111); }, false,
     kByteIs(3363, 0b1111'1011)},
    {"bit_as_shown_left_alone", kContentBit, [](DeviceRecord& r) { r.setU8(3363, 0b0000'0100); }, true,
     kNothingChanged},
    {"two_bit_code_keeps_the_others", kInputCode, [](DeviceRecord& r) { r.setU8(3287, 0b0011'1111); },
     Choice{1}, kByteIs(3287, 0b0111'1111)},
    {"two_bit_code_none_chosen", kInputCode, kNoFill, Choice{}, kNothingChanged},
    {"combo_index", row(kStopBits), kNoFill, Choice{2}, kByteIs(30, 2)},
    {"combo_with_bias", row(kDataBits), kNoFill, Choice{0}, kByteIs(29, 7)},
    {"combo_none_chosen_keeps_its_field", row(kNetworkMode), kNoFill, Choice{}, kNothingChanged},
    {"u8_keeps_its_low_byte", row(kRtuAddress), kNoFill, std::string("300"), kByteIs(250, 44)},
    {"letters_read_as_zero", row(kDebounce), kNoFill, std::string("abc"), kByteIs(252, 0)},
    {"u16_little_endian", row(kTcpBLocalPort), kNoFill, std::string(" 6002ms"),
     [](const DeviceRecord&, const DeviceRecord& r) {
         // " 6002ms" reads as 6002 = 0x1772 despite the space and the trailing letters, stored low
         // byte first.
         EXPECT_EQ(r.u8(780), 0x72);
         EXPECT_EQ(r.u8(781), 0x17);
     }},
    {"minus_one_fills_a_u16", row(kCommandDelay), kNoFill, std::string("-1"),
     [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.u16(1046), 0xFFFF); }},
    {"u32", row(kCanBaudRate), kNoFill, std::string("1000000"),
     [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.u32(12168), 1000000u); }},
    {"text_cut_on_a_character_boundary", row(kPassword), kNoFill,
     [] {
         // 32 characters of two GBK bytes each make 64 bytes, the whole password field.
         std::string typed;
         for (int i = 0; i < 32; ++i) typed += "码";
         return typed;
     }(),
     [](const DeviceRecord&, const DeviceRecord& r) {
         // Only 31 characters fit, since the field keeps one byte for a terminating zero and the
         // 32nd would need bytes 62 and 63.
         std::string expected;
         for (int i = 0; i < 31; ++i) expected += text::utf8ToGbk("码");
         EXPECT_EQ(r.text(105, 64), expected);
         // Byte 62 of the field stays zero as the terminator.
         EXPECT_EQ(r.u8(105 + 62), 0);
     }},
    {"target_takes_127_bytes", row(kTcpATarget), kNoFill, std::string(130, 'h'),
     [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.text(255, 128), std::string(127, 'h')); }},
    {"ipv4", row(kGateway), kNoFill, Ipv4Address{203, 0, 113, 254},
     [](const DeviceRecord&, const DeviceRecord& r) {
         // The octets go in the order typed, first octet at offset 13.
         EXPECT_TRUE(std::ranges::equal(r.field(13, 4), std::array<std::uint8_t, 4>{203, 0, 113, 254}));
     }},
    {"mac_never_written", row(kMac), kNoFill, std::string("00-00-00-00-00-00"), kNothingChanged},
    {"data_text_sets_its_count", row(kTcpARegistration), kNoFill, std::string("注册ab"),
     [](const DeviceRecord&, const DeviceRecord& r) {
         // 注册 is four GBK bytes and ab two, so the count byte at 647 reads 6.
         EXPECT_EQ(r.text(519, 128), text::utf8ToGbk("注册ab"));
         EXPECT_EQ(r.u8(647), 6);
     }},
    {"data_hex_sets_its_count", row(kTcpAHeartbeat), kNoFill, std::string("01 02 0A"),
     [](const DeviceRecord& before, const DeviceRecord& r) {
         // Three hex pairs write three bytes, and the remaining 125 bytes of the field keep their
         // old values.
         EXPECT_TRUE(std::ranges::equal(r.field(388, 3), std::array<std::uint8_t, 3>{1, 2, 0x0A}));
         EXPECT_TRUE(std::ranges::equal(r.field(391, 125), before.field(391, 125)));
         // The count at 516 is set to the number of bytes written.
         EXPECT_EQ(r.u8(516), 3);
     },
     std::nullopt, true},
    {"data_text_too_long", row(kTcpBHeartbeat), kNoFill, std::string(129, 'd'), kNothingChanged,
     "数据最多128字节"},
    {"data_hex_too_long", row(kTcpBHeartbeat), kNoFill, std::string(258, 'a'), kNothingChanged,
     "数据最多128字节", true},
    {"data_hex_filling_the_field", row(kTcpBRegistration), kNoFill, std::string(256, 'a'),
     [](const DeviceRecord&, const DeviceRecord& r) {
         // 256 hex digits make 128 bytes of 0xAA, exactly filling the field; 258 digits (129
         // bytes) are refused.
         EXPECT_TRUE(std::ranges::all_of(r.field(913, 128), [](std::uint8_t b) { return b == 0xAA; }));
         // A full field stores a count of 128.
         EXPECT_EQ(r.u8(1041), 128);
     },
     std::nullopt, true},
    {"data_not_hex", row(kTcpARegistration), kNoFill, std::string("0G"), kNothingChanged,
     "Please type hex number", true},
};

INSTANTIATE_TEST_SUITE_P(Rows, StoreValue, testing::ValuesIn(kStoreCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A std::string handed to a combo row makes storeFieldValue throw std::bad_variant_access, and the
// record stays all zero.
TEST(StoreValue, AValueOfAnotherKindIsRefusedLoudly) {
    DeviceRecord r;
    EXPECT_THROW(storeFieldValue(row(kBaudRate), r, std::string("9600"), false), std::bad_variant_access);
    EXPECT_EQ(r, DeviceRecord{});
}

}  // namespace
}  // namespace norvane::fields
