// Reading the main window's controls back into a record, on real widgets without a socket.
#include "app/read_controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "app/main_window_controls.h"
#include "app/show_record.h"
#include "controls/control_id.h"
#include "fields/field_location.h"
#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"
#include "record/device_record.h"
#include "scripted_prompter.h"
#include "sim/plausible_record.h"
#include "text/gbk.h"

namespace norvane::ui {
namespace {

using namespace ids::main_window;
using record::DeviceRecord;
using test::ScriptedPrompter;

// Returns the GBK bytes of a UTF-8 literal, to compare with what the record stores.
std::string gbk(const char* utf8) {
    return text::utf8ToGbk(utf8);
}

// Builds the main window's controls on a bare QWidget, with a record from sim::plausibleRecord(0);
// no socket is opened.
class ReadControls : public testing::Test {
  public:
    ReadControls() { buildMainWindowControls(window); }

    // Sets a line edit's text directly, as if the user had typed it.
    void type(int id, const char* utf8) {
        findControl<QLineEdit>(window, id)->setText(QString::fromUtf8(utf8));
    }
    void check(int id, bool on) { findControl<QCheckBox>(window, id)->setChecked(on); }
    // Reads every control into record; any message box goes to prompter, which matches it against
    // the test's expectations.
    void read() { readControlsIntoRecord(window, record, prompter); }

    QWidget window;
    ScriptedPrompter prompter;
    DeviceRecord record = sim::plausibleRecord(0);
};

// Every field, shown and read back, is what it was: the two loops are each other's inverse.
TEST_F(ReadControls, AShownRecordReadsBackUnchanged) {
    // Runs once with the hex boxes clear and once with them checked, because the heartbeat and
    // registration fields are shown and read differently in each mode.
    for (const bool hex : {false, true}) {
        SCOPED_TRACE(hex ? "hex boxes checked" : "hex boxes clear");
        for (const int box :
             {kTcpAHeartbeatHex, kTcpARegistrationHex, kTcpBHeartbeatHex, kTcpBRegistrationHex})
            check(box, hex);
        // The copy is what the controls show; read() then writes the controls into record, which
        // must come out equal field by field and as a whole.
        DeviceRecord shownRecord = record;
        showRecord(window, shownRecord);
        read();
        // Checks field by field first, so a difference is reported under its field id before the
        // whole-record check.
        for (const fields::FieldRow& row : fields::mainWindowFields()) {
            const fields::FieldLocation at = fields::locate(row);
            EXPECT_TRUE(
                std::ranges::equal(record.field(at.offset, at.width), shownRecord.field(at.offset, at.width)))
                << row.id;
        }
        EXPECT_EQ(record, shownRecord);
    }
}

// A flag byte that its check box cannot show (2 where checked means 1) shows clear and, left alone, goes back
// as it came; a box the user changes writes the box's own value.
TEST_F(ReadControls, AFlagByteTheBoxCannotShowSurvivesUntilTheUserChangesTheBox) {
    struct Flag {
        int id;
        std::size_t offset;
        std::uint8_t odd;
        std::uint8_t checkedValue;
    };
    // Each entry holds a control id, a byte offset, a value its box cannot show, and the value a
    // checked box writes.
    const Flag flags[] = {{kMqtt, 1240, 2, 1},
                          {kSerialMaster, 1043, 3, 1},
                          {kAccessLock, 3582, 1, 0x78},
                          {kDebugMode, 40, 0xFF, 1}};
    for (const Flag& f : flags) record.setU8(f.offset, f.odd);
    showRecord(window, record);
    const DeviceRecord shownRecord = record;
    read();
    // Boxes the user left untouched write nothing back, so the odd values survive the first read.
    EXPECT_EQ(record, shownRecord);
    for (const Flag& f : flags) {
        EXPECT_FALSE(findControl<QCheckBox>(window, f.id)->isChecked()) << f.id;
        // Checking each box is the user's change; the next read writes the checked value over the
        // odd one.
        check(f.id, true);
    }
    read();
    for (const Flag& f : flags) EXPECT_EQ(record.u8(f.offset), f.checkedValue) << f.id;
    EXPECT_TRUE(prompter.satisfied());
}

// A text the module sent longer than the window's limit (64 bytes with no terminator where 63 are typed) and
// bytes GBK does not decode go back as they came while the user leaves them alone.
TEST_F(ReadControls, TextsTheUserLeftAloneAreNotRewritten) {
    // All 64 bytes of the user name field are filled, so no terminator is left.
    std::ranges::fill(record.field(41, 64), 'n');
    record.setText(105, 64, "\x81\x30pw");
    showRecord(window, record);
    const DeviceRecord shownRecord = record;
    read();
    EXPECT_EQ(record, shownRecord);
    // Once the user types, the 65 characters are cut to 63 bytes and written.
    type(kUserName, std::string(65, 'n').c_str());
    read();
    EXPECT_EQ(record.text(41, 64), std::string(63, 'n'));
    EXPECT_TRUE(prompter.satisfied());
}

// One field case: enter sets the controls after the record is shown, expect compares the record
// before and after the read, and message names a message box the read must show.
struct ReadCase {
    const char* name;
    std::function<void(ReadControls&)> enter;
    std::function<void(const DeviceRecord& before, const DeviceRecord& after)> expect;
    const char* message = nullptr;  // the message box the read shows, if any
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCases : public ReadControls, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCases, StoreWhatTheUserTyped) {
    showRecord(window, record);
    const DeviceRecord before = record;
    GetParam().enter(*this);
    // The message is scripted before read() so the prompter can match it when it appears.
    if (GetParam().message) prompter.expect(QString::fromUtf8(GetParam().message));
    read();
    GetParam().expect(before, record);
    EXPECT_TRUE(prompter.satisfied());
}

// Builds an expect that checks the field at offset and width, and its count byte at countOffset,
// are unchanged; it is used for input the read refuses.
const auto kUnchanged = [](std::size_t offset, std::size_t width, std::size_t countOffset) {
    return [=](const DeviceRecord& before, const DeviceRecord& after) {
        EXPECT_TRUE(std::ranges::equal(before.field(offset, width), after.field(offset, width)));
        EXPECT_EQ(before.u8(countOffset), after.u8(countOffset));
    };
};

// 300 is 0x12C, so the RTU address keeps the low byte 0x2C, which is 44; letters in a number field
// read as 0.
const ReadCase kReadCases[] = {
    ReadCase{"RtuAddressKeepsItsLowByte", [](ReadControls& w) { w.type(kRtuAddress, "300"); },
             [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.u8(250), 44); }},
    ReadCase{"LettersReadAsZero", [](ReadControls& w) { w.type(kTcpATargetPort, "abc"); },
             [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.u16(384), 0); }},
    ReadCase{"LeadingDigitsAndSign",
             [](ReadControls& w) {
                 // " 1500ms" reads as 1500, because the leading space is skipped and reading stops
                 // at the first letter.
                 w.type(kResponseTimeout, " 1500ms");
                 // "-1" is stored as its 16-bit two's complement, 0xFFFF.
                 w.type(kCommandDelay, "-1");
             },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 EXPECT_EQ(r.u16(1044), 1500);
                 EXPECT_EQ(r.u16(1046), 0xFFFF);
             }},
    ReadCase{
        "UserNameCutAt63Bytes", [](ReadControls& w) { w.type(kUserName, std::string(70, 'u').c_str()); },
        [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.text(41, 64), std::string(63, 'u')); }},
    // 32 two-byte characters are 64 bytes: the 32nd would be split at 63, so it is left out whole.
    ReadCase{"ChineseTextCutOnACharacterBoundary",
             [](ReadControls& w) {
                 std::string name;
                 for (int i = 0; i < 32; ++i) name += "码";
                 w.type(kPassword, name.c_str());
             },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 std::string expected;
                 // 31 two-byte characters make 62 bytes.
                 for (int i = 0; i < 31; ++i) expected += gbk("码");
                 EXPECT_EQ(r.text(105, 64), expected);
             }},
    ReadCase{"TargetTakes127Bytes",
             [](ReadControls& w) { w.type(kTcpBTarget, std::string(130, 'h').c_str()); },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 // The 128-byte field takes 127 bytes, keeping one for the terminator.
                 EXPECT_EQ(r.text(649, 128), std::string(127, 'h'));
             }},
    ReadCase{"HexWithSpaces",
             [](ReadControls& w) {
                 w.check(kTcpAHeartbeatHex, true);
                 w.type(kTcpAHeartbeat, "01 02 0A");
             },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 // Three hex pairs give three bytes from offset 388, with the count 3 at offset
                 // 516.
                 EXPECT_EQ(r.u8(516), 3);
                 EXPECT_EQ(r.u8(388), 0x01);
                 EXPECT_EQ(r.u8(389), 0x02);
                 EXPECT_EQ(r.u8(390), 0x0A);
             }},
    ReadCase{"HexDigitsSeparatedBySpacesPair",
             [](ReadControls& w) {
                 w.check(kTcpBRegistrationHex, true);
                 w.type(kTcpBRegistration, "1 2");
             },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 // Lone digits on either side of a space pair up into one byte, 0x12, so the count
                 // is 1.
                 EXPECT_EQ(r.u8(1041), 1);
                 EXPECT_EQ(r.u8(913), 0x12);
             }},
    ReadCase{"NotHexKeepsFieldAndCount",
             [](ReadControls& w) {
                 w.check(kTcpARegistrationHex, true);
                 // G is not a hex digit, so the read shows a message and leaves the field and its
                 // count as they were.
                 w.type(kTcpARegistration, "0G");
             },
             kUnchanged(519, 128, 647), "Please type hex number"},
    ReadCase{"HexOverTheFieldKeepsFieldAndCount",
             [](ReadControls& w) {
                 w.check(kTcpBHeartbeatHex, true);
                 // 258 hex digits make 129 bytes, one more than the 128-byte field holds.
                 w.type(kTcpBHeartbeat, std::string(258, 'a').c_str());
             },
             kUnchanged(782, 128, 910), "数据最多128字节"},
    ReadCase{"TextDataOverTheFieldKeepsFieldAndCount",
             [](ReadControls& w) {
                 w.check(kTcpAHeartbeatHex, false);
                 // As plain text, 129 characters make 129 bytes, which is over the limit.
                 w.type(kTcpAHeartbeat, std::string(129, 'd').c_str());
             },
             kUnchanged(388, 128, 516), "数据最多128字节"},
    ReadCase{"TextDataCountsItsGbkBytes",
             [](ReadControls& w) {
                 w.check(kTcpARegistrationHex, false);
                 w.type(kTcpARegistration, "注册ab");
             },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 // Each Chinese character is two GBK bytes, so 2 × 2 + 2 = 6.
                 EXPECT_EQ(r.u8(647), 6);
                 EXPECT_EQ(r.text(519, 128), gbk("注册ab"));
             }},
    ReadCase{"AListWithNothingChosenKeepsItsField",
             [](ReadControls& w) {
                 // Index -1 means nothing is chosen, so the baud rate and network mode bytes keep
                 // their values.
                 findControl<QComboBox>(w.window, kBaudRate)->setCurrentIndex(-1);
                 findControl<QComboBox>(w.window, kNetworkMode)->setCurrentIndex(-1);
             },
             [](const DeviceRecord& before, const DeviceRecord& r) {
                 EXPECT_EQ(r.u8(27), before.u8(27));
                 EXPECT_EQ(r.u8(12482), before.u8(12482));
             }},
    ReadCase{"DataBitsStoreTheNumberOfBits",
             [](ReadControls& w) { findControl<QComboBox>(w.window, kDataBits)->setCurrentIndex(2); },
             [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.u8(29), 9); }},
    ReadCase{"CanRateTypedIntoItsList",
             [](ReadControls& w) {
                 // A rate typed into the editable list is stored as a 32-bit number.
                 findControl<QComboBox>(w.window, kCanBaudRate)->setCurrentText(QStringLiteral("33333"));
             },
             [](const DeviceRecord&, const DeviceRecord& r) { EXPECT_EQ(r.u32(12168), 33333u); }},
    ReadCase{"AccessLockStoresItsMark",
             [](ReadControls& w) {
                 w.check(kAccessLock, true);
                 w.check(kDebugMode, true);
             },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 // A checked access lock stores 0x78 and a checked debug box stores 1.
                 EXPECT_EQ(r.u8(3582), 0x78);
                 EXPECT_EQ(r.u8(40), 1);
             }},
    // GBK cannot hold an emoji: the text is refused by its field's name, never stored with a stand-in.
    ReadCase{"AnEmojiIsRefusedAndTheOtherFieldsStored",
             [](ReadControls& w) {
                 w.type(kUserName, "admin\xF0\x9F\x98\x80");
                 w.type(kPassword, "secret");
             },
             [](const DeviceRecord& before, const DeviceRecord& r) {
                 // The refused user name keeps its old text, while the password beside it is
                 // stored.
                 EXPECT_EQ(r.text(41, 64), before.text(41, 64));
                 EXPECT_EQ(r.text(105, 64), "secret");
             },
             "用户名 中有 GBK 无法保存的字符，请删去后再试"},
    ReadCase{"AddressesFirstOctetFirst", [](ReadControls& w) { w.type(kGateway, "203.0.113.254"); },
             [](const DeviceRecord&, const DeviceRecord& r) {
                 // The first octet goes to the lowest offset, 13, and the last octet to 16.
                 EXPECT_EQ(r.u8(13), 203);
                 EXPECT_EQ(r.u8(16), 254);
             }},
};

INSTANTIATE_TEST_SUITE_P(Fields, ReadCases, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace norvane::ui
