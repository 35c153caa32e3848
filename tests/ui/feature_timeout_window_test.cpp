// The communication time-out and power-off windows on records with known values over a patterned record:
// what every control shows, and the exact bytes "确定" leaves.
#include "controls/colour_combo_box.h"
#include "feature_window_support.h"
#include "features/netbreak.h"
#include "features/poweroff.h"
#include "ids/netbreak_ids.h"
#include "ids/poweroff_ids.h"

namespace norvane::ui::test {
namespace {

using namespace ids::netbreak;

// Output states start here: 9 bytes of 2-bit codes, four outputs per byte with the low pair first.
// Codes are 0 断开, 1 闭合 and 2 不变. Byte kStates + 2 holds Y8 to Y11, and byte kStates + 8 holds PWM0
// to PWM3 (outputBox 32 to 35).
constexpr std::size_t kStates = 3440;

record::DeviceRecord timeoutRecord() {
    record::DeviceRecord r;
    fillWithPattern(r);
    // The tests read 3433 and 3434 through kSerial and kNetwork, 3436 through kTimeout, and 3452
    // and 3456 through the two counter labels.
    r.setU8(3433, 1);
    r.setU8(3434, 0);
    r.setU32(3436, 30);
    for (std::size_t j = 0; j < 9; ++j) r.setU8(kStates + j, 0x24);  // 断开, 闭合, 不变, 断开 in each byte
    // Y9 holds code 3, which no list item matches, so outputBox(9) has no current item and shows
    // "".
    r.setU8(kStates + 2, 0b10'01'11'00);  // Y8 断开, Y9 code 3, Y10 闭合, Y11 不变
    r.setU8(kStates + 8, 0b00'01'01'00);  // PWM0 断开, PWM1 闭合, PWM2 闭合, PWM3 断开
    r.setU32(3452, 17);
    r.setU32(3456, 4096);
    return r;
}

class TimeoutWindow : public testing::Test {
  protected:
    record::DeviceRecord record = timeoutRecord();
    const record::DeviceRecord before = record;
    netbreak window{record};
};

TEST_F(TimeoutWindow, EveryControlShowsItsField) {
    const std::pair<int, const char*> cases[] = {
        {kSerial, "1"},
        {kNetwork, "0"},
        {kTimeout, "30"},
        {kSerialCounter, "串口:17"},
        {kNetworkCounter, "网络:4096"},
        {outputBox(0), "Y0断开"},
        {outputBox(1), "Y1闭合"},
        {outputBox(2), "Y2不变"},
        {outputBox(8), "Y8断开"},
        {outputBox(9), ""},
        {outputBox(10), "Y10闭合"},
        {outputBox(32), "PWM0断开"},
        {outputBox(34), "PWM2闭合"},
        {outputBox(35), "PWM3断开"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(shown(window, id), text) << id;
    auto* pwm2 = findControl<ColourComboBox>(window, outputBox(34));
    ASSERT_NE(pwm2, nullptr);
    // A list's item index equals the code it stores, and each item is drawn in its state's colour:
    // red, green, then white.
    ASSERT_EQ(pwm2->count(), 3);
    EXPECT_EQ(pwm2->itemColour(0), QColor(255, 0, 0));
    EXPECT_EQ(pwm2->itemColour(1), QColor(0, 255, 0));
    EXPECT_EQ(pwm2->itemColour(2), QColor(255, 255, 255));
}

TEST_F(TimeoutWindow, OkStoresExactlyTheEditedFields) {
    struct Case {
        const char* name;
        std::function<void(netbreak&)> edit;
        std::function<void(record::DeviceRecord&)> expect;
    } const cases[] = {
        {"全闭合", [](netbreak& w) { press(w, kAllClose); },
         [](record::DeviceRecord& r) {
             // 0x55 is 01 in every pair, that is 闭合 for all 36 outputs.
             for (std::size_t j = 0; j < 9; ++j) r.setU8(kStates + j, 0x55);
         }},
        {"全断开", [](netbreak& w) { press(w, kAllOpen); },
         [](record::DeviceRecord& r) {
             // 0x00 is 断开 everywhere. In the cases that follow, choosing an item rewrites only
             // that output's pair: PWM2's bits 4–5 become 10, and Y8's low pair becomes 01 while
             // Y9's code 3 stays.
             for (std::size_t j = 0; j < 9; ++j) r.setU8(kStates + j, 0x00);
         }},
        {"PWM2 不变 beside PWM1 闭合", [](netbreak& w) { choose(w, outputBox(34), 2); },
         [](record::DeviceRecord& r) { r.setU8(kStates + 8, 0b00'10'01'00); }},
        {"Y8 闭合 keeps Y9's code 3 and its other neighbours",
         [](netbreak& w) { choose(w, outputBox(8), 1); },
         [](record::DeviceRecord& r) { r.setU8(kStates + 2, 0b10'01'11'01); }},
        {"links and time-out",
         [](netbreak& w) {
             findControl<QCheckBox>(w, kSerial)->setChecked(false);
             findControl<QCheckBox>(w, kNetwork)->setChecked(true);
             // A time-out of "0" stores 0, not a default.
             type(w, kTimeout, "0");
         },
         [](record::DeviceRecord& r) {
             r.setU8(3433, 0);
             r.setU8(3434, 1);
             r.setU32(3436, 0);
         }},
        {"a time-out beyond 32 bits keeps its low bits", [](netbreak& w) { type(w, kTimeout, "4294967297"); },
         [](record::DeviceRecord& r) { r.setU32(3436, 1); }},
    };
    // In the last case, 4294967297 is 2^32 + 1, so keeping the low 32 bits stores 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is reset before each fresh window reads it, so every case starts from the
        // same bytes and is judged against `before` plus its own edit alone.
        record = before;
        netbreak fresh(record);
        c.edit(fresh);
        press(fresh, kOk);
        EXPECT_EQ(fresh.result(), QDialog::Accepted);
        record::DeviceRecord expected = before;
        c.expect(expected);
        expectOnly(expected, record, {});
    }
}

TEST_F(TimeoutWindow, CancelStoresNothing) {
    // Both a fill and a typed time-out are made, so "取消" is shown to drop edits of both kinds.
    press(window, kAllClose);
    type(window, kTimeout, "99");
    press(window, kCancel);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    expectOnly(before, record, {});
}

TEST(PowerOffWindow, ShowsAndStoresBothFlags) {
    using ids::poweroff::kKeepCounters, ids::poweroff::kKeepOutputs;
    constexpr int kPowerOffOk = ids::poweroff::kOk;
    record::DeviceRecord record;
    fillWithPattern(record);
    // 3461 is read through kKeepOutputs and 3462 through kKeepCounters.
    record.setU8(3461, 1);
    record.setU8(3462, 2);  // a byte the box cannot show: unchecked, and kept unless the user changes it
    const record::DeviceRecord before = record;
    {
        poweroff window(record);
        EXPECT_EQ(shown(window, kKeepOutputs), "1");
        EXPECT_EQ(shown(window, kKeepCounters), "0");
        // With the boxes untouched, "确定" leaves 3462 at 2 rather than storing 0 for the unchecked
        // box.
        press(window, kPowerOffOk);
        expectOnly(before, record, {});
    }
    poweroff window(record);
    findControl<QCheckBox>(window, kKeepOutputs)->setChecked(false);
    findControl<QCheckBox>(window, kKeepCounters)->setChecked(true);
    press(window, kPowerOffOk);
    record::DeviceRecord expected = before;
    expected.setU8(3461, 0);
    // Checking the box stores 1, replacing the 2.
    expected.setU8(3462, 1);
    expectOnly(expected, record, {});
}

}  // namespace
}  // namespace norvane::ui::test
