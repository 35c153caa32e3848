// Timer entries: the typed time of day both ways, and the 2-bit output codes packed four to a byte.
#include <gtest/gtest.h>

#include <string>

#include "logic/time_text.h"
#include "logic/timer_table.h"
#include "logic/two_bit_codes.h"

namespace norvane::logic {
namespace {

// seconds is the time of day in seconds since midnight, or nullopt when the text is refused.
struct TypedTime {
    const char* text;
    std::optional<std::uint32_t> seconds;
};

TEST(TimeText, TypedTimesAreTakenOrRefused) {
    // 07:05:09 is 7·3600 + 5·60 + 9 = 25509. " 1: +2:3x" shows that leading spaces, a plus sign
    // and trailing characters in a field are accepted, giving 3600 + 120 + 3 = 3723.
    const TypedTime cases[] = {
        {"07:05:09", 25509},
        {"7:5:9", 25509},
        {"23:59:59", 86399},
        {"00:00:00", 0},
        {"1:2:3:4", 3723},  // text after a third ':' is ignored
        {" 1: +2:3x", 3723},
        {"24:00:00", std::nullopt},
        {"12:60:00", std::nullopt},
        {"12:00:60", std::nullopt},
        {"12:30", std::nullopt},  // only two fields
        {"12:30:", std::nullopt},
        {"", std::nullopt},
        {"ab:00:00", std::nullopt},  // a field without a digit
        {"-1:00:00", std::nullopt},  // no negative times
        {"00:-0:00", std::nullopt},
        {"99999999999999999999:00:00", std::nullopt},  // does not overflow into range
        {"00:00:0000000000000000000000000000009", 9},
    };
    for (const TypedTime& c : cases) EXPECT_EQ(parseTime(c.text), c.seconds) << c.text;
}

TEST(TimeText, StoredTimesShowWithTwoDigitsAndPastMidnightAsEightOClock) {
    EXPECT_EQ(timeText(25509), "07:05:09");
    EXPECT_EQ(timeText(86399), "23:59:59");
    EXPECT_EQ(timeText(0), "00:00:00");
    // From 86400 upward the hour shows as 08, while the minutes and seconds still come from the
    // value. For example, 86461 shows "08:01:01", and 0xFFFFFFFF shows "08:28:15".
    EXPECT_EQ(timeText(90000), "08:00:00");
    EXPECT_EQ(timeText(86400 + 61), "08:01:01");
    EXPECT_EQ(timeText(0xFFFFFFFF), "08:28:15");
}

TEST(TimeText, EveryTimeOfDayShowsAndParsesBackToItself) {
    // Round-trips every one of the 86400 seconds in a day.
    for (std::uint32_t s = 0; s < 86400; ++s) ASSERT_EQ(parseTime(timeText(s)), s) << s;
}

// Code i lives in byte i/4 at bits 2·(i%4). Index 0 set to 1 gives 0x01 and index 3 set to 2 gives
// 0x80, so byte 0 is 0x81. Index 35 lands in bits 6–7 of byte 8, giving 0x40.
TEST(TwoBitCodes, CodesLieFourToAByteLowestBitsFirst) {
    std::array<std::uint8_t, 9> packed{};
    setCodeAt(packed, 0, 1);
    setCodeAt(packed, 3, 2);
    setCodeAt(packed, 4, 3);
    setCodeAt(packed, 35, 1);
    EXPECT_EQ(packed, (std::array<std::uint8_t, 9>{0x81, 0x03, 0, 0, 0, 0, 0, 0, 0x40}));
    setCodeAt(packed, 3, 1);  // replaces, leaving its neighbours
    EXPECT_EQ(packed[0], 0x41);
    // 7 is masked to 3 and written to bits 2–3, so 0x41 | 0x0C gives 0x4D.
    setCodeAt(packed, 1, 7);  // only two bits are kept
    EXPECT_EQ(packed[0], 0x4D);
    EXPECT_EQ(codeAt(packed, 0), 1);
    EXPECT_EQ(codeAt(packed, 1), 3);
    EXPECT_EQ(codeAt(packed, 2), 0);
    EXPECT_EQ(codeAt(packed, 35), 1);
}

TEST(TimerTable, EntriesLieSixteenBytesApartAndKeepTheirUnusedBytes) {
    record::DeviceRecord r;
    // Entry 31 starts at 2228 + 16·31 = 2724. Its layout is: enabled, weekdays, two bytes left
    // untouched, a u32 of seconds at 2728, then eight bytes of action codes ending at 2739.
    r.setU8(2228 + 16 * 31 + 2, 0xAB);  // entry 31's unused bytes
    r.setU8(2228 + 16 * 31 + 3, 0xCD);
    TimerEntry e{.enabled = 1, .weekdays = 0x41, .seconds = 86399};
    e.actions.fill(0xFF);
    e.setOutput(31, ActionCode::Open);
    setTimerEntry(r, 31, e);
    EXPECT_EQ(r.u8(2724), 1);
    EXPECT_EQ(r.u8(2725), 0x41);
    EXPECT_EQ(r.u8(2726), 0xAB);
    EXPECT_EQ(r.u8(2727), 0xCD);
    EXPECT_EQ(r.u32(2728), 86399u);
    // Starting from 0xFF, output 31's bits 6–7 become 00, giving 0x3F. So Open is stored as 0 in
    // the top two bits of the last byte.
    EXPECT_EQ(r.u8(2739), 0x3F);
    EXPECT_EQ(timerEntry(r, 31), e);
    EXPECT_EQ(timerEntry(r, 30), TimerEntry{});
    // Weekdays 0x41 sets bits 0 and 6, so only days 0 and 6 are on.
    EXPECT_TRUE(e.onDay(0));
    EXPECT_FALSE(e.onDay(1));
    EXPECT_TRUE(e.onDay(6));
}

TEST(TimerTable, AReportedToggleIsShownAsUnchanged) {
    // A Toggle read from the module is shown as Unchanged. Every other code is shown as it was
    // read.
    EXPECT_EQ(shownTimerCode(ActionCode::Toggle), ActionCode::Unchanged);
    for (const ActionCode kept : {ActionCode::Open, ActionCode::Close, ActionCode::Unchanged})
        EXPECT_EQ(shownTimerCode(kept), kept);
}

}  // namespace
}  // namespace norvane::logic
