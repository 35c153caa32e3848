// The strobe window on a record with known values over a patterned record: what every row shows, what
// "克隆Y0" does, and the exact bytes "确定" leaves.
#include "feature_window_support.h"
#include "features/flash.h"
#include "ids/flash_ids.h"

namespace norvane::ui::test {
namespace {

using namespace ids::flash;

// Each of the 32 strobe rows takes 12 bytes: a u8 flag at +0, the on time as a u32 at +4 and the
// off time as a u32 at +8. For example, entry(4) = 11780 + 48 = 11828.
constexpr std::size_t entry(std::size_t s) {
    return 11780 + 12 * s;
}

// Y_s strobes when s is odd, on for s and off for 100 + s tenths of a second.
record::DeviceRecord strobeRecord() {
    record::DeviceRecord r;
    // The pattern goes down first, so bytes the loop never sets (entry(s) + 1 to + 3) keep it, and
    // expectOnly reports any stray write into them.
    fillWithPattern(r);
    for (std::size_t s = 0; s < 32; ++s) {
        r.setU8(entry(s), s % 2);
        r.setU32(entry(s) + 4, static_cast<std::uint32_t>(s));
        r.setU32(entry(s) + 8, static_cast<std::uint32_t>(100 + s));
    }
    // Y31's off time is the largest u32, so the row must show 4294967295 in full.
    r.setU32(entry(31) + 8, 0xFFFFFFFF);
    return r;
}

class StrobeWindow : public testing::Test {
  protected:
    record::DeviceRecord record = strobeRecord();
    // Members are initialised in declaration order, so `before` copies the record before the
    // window is built over it.
    const record::DeviceRecord before = record;
    flash window{record};
};

TEST_F(StrobeWindow, EveryRowShowsItsEntry) {
    const std::pair<int, const char*> cases[] = {
        {strobeBox(0), "0"},  {onTimeBox(0), "0"},   {offTimeBox(0), "100"},
        {strobeBox(7), "1"},  {onTimeBox(7), "7"},   {offTimeBox(7), "107"},
        {strobeBox(31), "1"}, {onTimeBox(31), "31"}, {offTimeBox(31), "4294967295"},
    };
    // Streaming the id names the failing control.
    for (const auto& [id, text] : cases) EXPECT_EQ(shown(window, id), text) << id;
    EXPECT_EQ(findControl<QCheckBox>(window, strobeBox(7))->text(), QStringLiteral("Y7"));
    EXPECT_EQ(findControl(window, onTimeBox(7))->accessibleName(), QStringLiteral("Y7 闭合时间"));
}

TEST_F(StrobeWindow, OkStoresExactlyTheEditedRows) {
    findControl<QCheckBox>(window, strobeBox(4))->setChecked(true);
    // With "0.5", the on time of Y4 is stored as 0, as the expectation below shows.
    type(window, onTimeBox(4), "0.5");  // a fraction of a unit is none
    // Text that is not a number stores 0 in Y20's off time.
    type(window, offTimeBox(20), "abc");
    type(window, onTimeBox(30), "25");
    press(window, kOk);
    record::DeviceRecord expected = before;
    expected.setU8(entry(4), 1);
    expected.setU32(entry(4) + 4, 0);
    expected.setU32(entry(20) + 8, 0);
    expected.setU32(entry(30) + 4, 25);
    // An empty change list means the record must match `expected` byte for byte.
    expectOnly(expected, record, {});
}

TEST_F(StrobeWindow, CloneCopiesRowY0ToEveryRowAndStoresOnlyWithOk) {
    findControl<QCheckBox>(window, strobeBox(0))->setChecked(true);
    type(window, onTimeBox(0), "5");
    type(window, offTimeBox(0), "10");
    // "克隆Y0" copies Y0's three values into every row on screen only. The record keeps `before`
    // until "确定", and "取消" discards the copies.
    press(window, kClone);
    for (int s = 0; s < kOutputs; ++s) {
        EXPECT_EQ(shown(window, strobeBox(s)), "1") << s;
        EXPECT_EQ(shown(window, onTimeBox(s)), "5") << s;
        EXPECT_EQ(shown(window, offTimeBox(s)), "10") << s;
    }
    expectOnly(before, record, {});
    press(window, kCancel);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    expectOnly(before, record, {});

    // A second window over the same, still untouched record repeats the clone. This time "确定"
    // writes all 32 entries.
    flash again(record);
    findControl<QCheckBox>(again, strobeBox(0))->setChecked(true);
    type(again, onTimeBox(0), "5");
    type(again, offTimeBox(0), "10");
    press(again, kClone);
    press(again, kOk);
    record::DeviceRecord expected = before;
    for (std::size_t s = 0; s < 32; ++s) {
        expected.setU8(entry(s), 1);
        expected.setU32(entry(s) + 4, 5);
        expected.setU32(entry(s) + 8, 10);
    }
    expectOnly(expected, record, {});
}

}  // namespace
}  // namespace norvane::ui::test
