// The field rows: every row reaches the record bytes it should, and a row naming a piece the item table does
// not have is caught.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "fields/field_location.h"
#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::main_window;
using enum ByteOrder;

// countOffset is the byte holding a data field's length, and stays 0 for a row that has none.
struct Place {
    std::size_t offset;
    std::size_t width;
    ByteOrder order = InOrder;
    std::size_t countOffset = 0;
};

// The record layout, written out here and not read from the item table.
const std::map<int, Place> kMainWindowPlaces{
    {kIpType, {4, 1}},
    {kIpAddress, {5, 4}},
    {kSubnetMask, {9, 4}},
    {kGateway, {13, 4}},
    {kDns, {17, 4}},
    {kMac, {21, 6}},
    {kUserName, {41, 64}},
    {kPassword, {105, 64}},
    {kAccessLock, {3582, 1}},
    {kBaudRate, {27, 1}},
    {kParity, {28, 1}},
    {kDataBits, {29, 1}},
    {kStopBits, {30, 1}},
    {kPackingTime, {32, 2, LittleEndian}},
    {kSerialMode, {1042, 1}},
    {kSerialMaster, {1043, 1}},
    {kResponseTimeout, {1044, 2, LittleEndian}},
    {kCommandDelay, {1046, 2, LittleEndian}},
    {kRtuAddress, {250, 1}},
    {kTcpAMode, {254, 1}},
    {kTcpATarget, {255, 128}},
    {kTcpATargetPort, {384, 2, LittleEndian}},
    {kTcpALocalPort, {386, 2, LittleEndian}},
    {kTcpAHeartbeat, {388, 128, InOrder, 516}},
    {kTcpAInterval, {517, 1}},
    {kTcpARegistrationMode, {518, 1}},
    {kTcpARegistration, {519, 128, InOrder, 647}},
    {kTcpBMode, {648, 1}},
    {kTcpBTarget, {649, 128}},
    {kTcpBTargetPort, {778, 2, LittleEndian}},
    {kTcpBLocalPort, {780, 2, LittleEndian}},
    {kTcpBHeartbeat, {782, 128, InOrder, 910}},
    {kTcpBInterval, {911, 1}},
    {kTcpBRegistrationMode, {912, 1}},
    {kTcpBRegistration, {913, 128, InOrder, 1041}},
    {kMqtt, {1240, 1}},
    {kHttpClient, {12172, 1}},
    {kTimerControl, {2226, 1}},
    {kLinkage, {2740, 1}},
    {kPwmPresets, {3200, 1}},
    {kAutoUpload, {3284, 1}},
    {kCommTimeout, {3432, 1}},
    {kPowerOffDetection, {3460, 1}},
    {kOutputFeedback, {3482, 1}},
    {kStrobe, {11776, 1}},
    {kSequenceControl, {3583, 1}},
    {kMotorControl, {3463, 1}},
    {kUserCode, {34, 1}},
    {kDebugMode, {40, 1}},
    {kDebounce, {252, 1}},
    {kCan, {12164, 1}},
    {kCanBaudRate, {12168, 4, LittleEndian}},
    {kApn, {12380, 1}},
    {kNetworkMode, {12482, 1}},
};

// The fields no frame carries, by the name the command line shows them under.
const std::map<std::string, Place> kRecordOnlyPlaces{
    {"设备IP", {0, 4}},
    {"GPS预设 经度", {12372, 4, LittleEndian}},
    {"GPS预设 纬度", {12376, 4, LittleEndian}},
};

// countOffset is compared too, so a row that is not a counted data field must report 0.
void expectAt(const FieldRow& row, const Place& expected) {
    const FieldLocation at = locate(row);
    EXPECT_EQ(at.offset, expected.offset);
    EXPECT_EQ(at.width, expected.width);
    EXPECT_EQ(at.order, expected.order);
    EXPECT_EQ(at.countOffset, expected.countOffset);
}

// Rows without a control are matched by accessible name to the record-only places, the others by
// id to the main-window places; uniqueness and equal sizes make both matches one to one.
TEST(FieldTable, EveryRowLandsWhereTheRecordLayoutPutsItsField) {
    std::set<int> mainWindowSeen;
    std::set<std::string> recordOnlySeen;
    for (const FieldRow& row : fieldTable()) {
        SCOPED_TRACE(testing::Message() << row.id << ' ' << row.accessibleName());
        // Record-only rows all share kNoControl, so the name is their only key.
        if (row.id == kNoControl) {
            ASSERT_TRUE(kRecordOnlyPlaces.contains(row.accessibleName()));
            expectAt(row, kRecordOnlyPlaces.at(row.accessibleName()));
            EXPECT_TRUE(recordOnlySeen.insert(row.accessibleName()).second);
        } else {
            ASSERT_TRUE(kMainWindowPlaces.contains(row.id));
            expectAt(row, kMainWindowPlaces.at(row.id));
            EXPECT_TRUE(mainWindowSeen.insert(row.id).second) << "a control with two rows";
        }
    }
    EXPECT_EQ(mainWindowSeen.size(), kMainWindowPlaces.size());
    EXPECT_EQ(recordOnlySeen.size(), kRecordOnlyPlaces.size());
}

// findField must return the address of the table's own row, not an equal copy; the save button and
// kNoControl have no row.
TEST(FieldTable, TheMainWindowRowsAreTheRowsWithAControl) {
    for (const FieldRow& row : mainWindowFields()) {
        EXPECT_NE(row.id, kNoControl) << row.accessibleName();
        EXPECT_EQ(findField(row.id), &row) << row.id;
    }
    EXPECT_EQ(mainWindowFields().size(), kMainWindowPlaces.size());
    EXPECT_EQ(findField(kSave), nullptr);
    EXPECT_EQ(findField(kNoControl), nullptr);
}

// Accessible names are unique across the whole table; a repeated label is told apart by the group
// in front of it, and a row without one keeps its bare label.
TEST(FieldTable, AccessibleNamesTellRepeatedLabelsApart) {
    std::set<std::string> names;
    for (const FieldRow& row : fieldTable())
        EXPECT_TRUE(names.insert(row.accessibleName()).second) << row.accessibleName();
    EXPECT_EQ(findField(kTcpBTargetPort)->accessibleName(), "TCP B 目标端口");
    EXPECT_EQ(findField(kSerialMode)->accessibleName(), "串口设置 工作模式");
    EXPECT_EQ(findField(kCanBaudRate)->accessibleName(), "CAN 波特率");
    EXPECT_EQ(findField(kIpAddress)->accessibleName(), "IP地址");
}

// The four counted data fields refuse over-long input with the window's own message.
TEST(FieldTable, DataRowsRefuseInTheWindowsLanguage) {
    for (const int id : {kTcpAHeartbeat, kTcpARegistration, kTcpBHeartbeat, kTcpBRegistration}) {
        const FieldRow* row = findField(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kind, FieldKind::Data);
        EXPECT_STREQ(row->refusal, "数据最多128字节") << id;
    }
}

// Rows that reach into the item table in the other ways a row can: an entry of a repeated item, one bit, a
// two-bit code.
TEST(FieldLocate, EntriesBitsAndCodesReachTheirByte) {
    // Entry 3 of item 0x6B lands 3 × 2 bytes past its first entry at 3492, giving 3498.
    const FieldRow threshold{.id = kNoControl,
                             .label = "threshold 4",
                             .prefix = nullptr,
                             .kind = FieldKind::Decimal,
                             .source = itemEntry(0x6B, 3)};
    expectAt(threshold, {3498, 2, LittleEndian});
    // Entry 2 of item 0x71 with the 2 picking the piece 8 bytes in gives 11780 + 24 + 8 = 11812,
    // four little-endian bytes.
    const FieldRow strobeOff{.id = kNoControl,
                             .label = "Y2 off",
                             .prefix = nullptr,
                             .kind = FieldKind::Decimal,
                             .source = itemEntry(0x71, 2, 2)};
    expectAt(strobeOff, {11780 + 2 * 12 + 8, 4, LittleEndian});
    // The bit position is not part of the location; the row reaches the whole byte 3363.
    const FieldRow contentBit{.id = kNoControl,
                              .label = "bit 2",
                              .prefix = nullptr,
                              .kind = FieldKind::Bit,
                              .source = item(0x5E),
                              .position = 2};
    expectAt(contentBit, {3363, 1});
    // The row reaches byte 3287, one past the first input-code byte 3286, whatever its position.
    const FieldRow inputCode{.id = kNoControl,
                             .label = "X5",
                             .prefix = nullptr,
                             .kind = FieldKind::TwoBitCode,
                             .source = itemByte(0x5F, 0, 2),
                             .position = 1};
    expectAt(inputCode, {3287, 1});
}

// One row description that locate must reject; name only labels the failure.
struct BadRow {
    const char* name;
    FieldKind kind;
    FieldSource source;
};

// Each case is named after what it gets wrong, and every one must make locate throw rather than
// return a location.
TEST(FieldLocate, ARowNamingWhatTheItemTableLacksIsCaught) {
    const BadRow bad[] = {
        {"unknown_tag", FieldKind::Check, item(0x0A)},
        {"segment_past_the_item", FieldKind::Decimal, item(0x17, 2)},
        {"entry_past_the_item", FieldKind::Decimal, itemEntry(0x6B, 8)},
        {"byte_past_the_segment", FieldKind::Check, itemByte(0x2C, 0, 2)},
        {"byte_of_a_number", FieldKind::Check, itemByte(0x2D, 0, 0)},
        {"padding", FieldKind::Decimal, item(0x21, 0)},
        {"script_block", FieldKind::Text, item(0x74)},
        {"check_on_a_wide_segment", FieldKind::Check, item(0x17, 0)},
        {"number_of_raw_bytes", FieldKind::Decimal, item(0x2C)},
        {"address_of_the_wrong_width", FieldKind::Ipv4, item(0x16)},
        {"data_without_a_count", FieldKind::Data, item(0x18)},
    };
    for (const BadRow& b : bad) {
        const FieldRow row{
            .id = kNoControl, .label = b.name, .prefix = nullptr, .kind = b.kind, .source = b.source};
        // EXPECT_THROW catches by reference, so any exception derived from std::logic_error
        // passes.
        EXPECT_THROW(locate(row), std::logic_error) << b.name;
    }
}

}  // namespace
}  // namespace norvane::fields
