// The auto-upload window on a record with known values over a patterned record, on the offscreen platform:
// what every control shows, and the exact bytes "确定" leaves (every byte outside the edited fields as it
// was).
#include <QApplication>
#include <QColor>

#include "controls/colour_combo_box.h"
#include "feature_window_support.h"
#include "features/dornupload.h"
#include "features/flash.h"
#include "features/netbreak.h"
#include "features/poweroff.h"
#include "ids/dornupload_ids.h"
#include "scripted_prompter.h"
#include "text/gbk.h"

namespace norvane::ui::test {
namespace {

using namespace ids::dornupload;

// ADC entries are 8 bytes apart from 3294: enabled u8 at +0, range u8 at +1, value 1 u16 at +2,
// value 2 u16 at +4, condition u8 at +6. For example, adc(3) = 3294 + 16 = 3310, so ADC3's value 1
// sits at 3312.
constexpr std::size_t kAdcEntry = 3294, kAdcStride = 8;
constexpr std::size_t adc(std::size_t k) {  // ADCk's entry, k from 1
    return kAdcEntry + kAdcStride * (k - 1);
}

record::DeviceRecord uploadRecord() {
    record::DeviceRecord r;
    fillWithPattern(r);
    r.setU8(3285, 1);
    // From 3286, each byte holds four inputs as 2-bit codes with the low pair first. 0xE4 is
    // 11'10'01'00, that is codes 0, 1, 2 and 3 for X0 to X3. So 3287 holds X4 to X7 and 3288 holds
    // X8 to X11.
    r.setU8(3286, 0xE4);  // X0 变低, X1 变高, X2 变化, X3 无视
    r.setU8(3287, 0x00);  // X4 to X7 变低
    // ADC1 on, raw counts, 2027 and 100, in between.
    r.setU8(adc(1), 1), r.setU8(adc(1) + 1, 0), r.setU16(adc(1) + 2, 2027), r.setU16(adc(1) + 4, 100);
    r.setU8(adc(1) + 6, 1);
    // ADC2 off, raw counts, 300.
    r.setU8(adc(2), 0), r.setU8(adc(2) + 1, 0), r.setU16(adc(2) + 2, 300), r.setU16(adc(2) + 4, 0);
    r.setU8(adc(2) + 6, 0);
    // ADC3 off, 0–20 mA: 12.34 and 0.07.
    r.setU8(adc(3), 0), r.setU8(adc(3) + 1, 1), r.setU16(adc(3) + 2, 1234), r.setU16(adc(3) + 4, 7);
    r.setU8(adc(3) + 6, 0);
    // ADC8: a range and a condition the lists do not offer, as a module might report them.
    r.setU8(adc(8) + 1, 7), r.setU8(adc(8) + 6, 9), r.setU16(adc(8) + 2, 1);
    // These bytes are read back through kTimedUpload (3358), kInterval (3360), kFormat (3362, item
    // 4 "json 带 mac") and kId (3364, a 65-byte GBK field). 3363 feeds the kContent boxes, one bit
    // each: 0x05 checks boxes 0 and 2. 3429 feeds kRange.
    r.setU8(3358, 1);
    r.setU16(3360, 600);
    r.setU8(3362, 4);
    r.setU8(3363, 0x05);
    r.setText(3364, 65, text::utf8ToGbk("车间A-01"));
    r.setU8(3429, 2);
    return r;
}

class UploadWindow : public testing::Test {
  protected:
    void ok() { press(window, kOk); }

    record::DeviceRecord record = uploadRecord();
    const record::DeviceRecord before = record;
    ScriptedPrompter prompter;
    // The window sends its messages to this prompter; tests script an expected message and then
    // check it was shown.
    dornupload window{record, prompter};
};

TEST_F(UploadWindow, EveryControlShowsItsField) {
    const std::pair<int, const char*> cases[] = {
        {kInputUpload, "1"},
        {inputBox(0), "X0变低"},
        {inputBox(1), "X1变高"},
        {inputBox(2), "X2变化"},
        {inputBox(3), "X3无视"},
        {inputBox(5), "X5变低"},
        {kAdcEnabled[0], "1"},
        {kAdcRange[0], "档位:ADC"},
        {kAdcValue1[0], "2027"},
        {kAdcValue2[0], "100"},
        {kAdcCondition[0], "在值1和值2的区间内,含区间值"},
        {kAdcEnabled[2], "0"},
        {kAdcRange[2], "档位:0-20MA"},
        {kAdcValue1[2], "12.34"},
        {kAdcValue2[2], "0.07"},
        {kAdcCondition[2], "大于或等于值1"},
        {kAdcRange[7], ""},
        {kAdcCondition[7], ""},
        {kAdcValue1[7], "0.01"},
        {kTimedUpload, "1"},
        {kInterval, "600"},
        {kFormat, "json 带 mac"},
        {kContent[0], "1"},
        {kContent[1], "0"},
        {kContent[2], "1"},
        {kContent[3], "0"},
        {kId, "车间A-01"},
        {kRange, "档位:0-5V"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(shown(window, id), text) << id;
}

TEST_F(UploadWindow, InputListsSayTheirPointAndDrawTheStateColours) {
    auto* x5 = findControl<ColourComboBox>(window, inputBox(5));
    ASSERT_NE(x5, nullptr);
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0),
                              QColor(255, 255, 255)};
    const char* texts[] = {"X5变低", "X5变高", "X5变化", "X5无视"};
    ASSERT_EQ(x5->count(), 4);
    for (int code = 0; code < 4; ++code) {
        EXPECT_EQ(x5->itemText(code), QString::fromUtf8(texts[code]));
        EXPECT_EQ(x5->itemColour(code), colours[code]);
    }
    int buddies = 0;
    // Exactly one label names X5 and is its buddy.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == x5) {
            EXPECT_EQ(label->text(), QStringLiteral("X5"));
            ++buddies;
        }
    EXPECT_EQ(buddies, 1);
}

TEST_F(UploadWindow, OkStoresExactlyTheEditedFields) {
    choose(window, inputBox(5), 1);  // X5 变高
    // Typed under ADC3's 0-20MA range, "4.5" and "0.29" store 450 and 29 hundredths.
    type(window, kAdcValue1[2], "4.5");
    type(window, kAdcValue2[2], "0.29");
    findControl<QCheckBox>(window, kTimedUpload)->setChecked(false);
    // Unchecking timed upload stores 0 at 3358. Checking content box 1 sets bit 1, so 0x05 | 0x02
    // = 0x07.
    findControl<QCheckBox>(window, kContent[1])->setChecked(true);
    // The format byte stores the chosen index, 6.
    choose(window, kFormat, 6);
    type(window, kId, "ABC");
    ok();
    EXPECT_EQ(window.result(), QDialog::Accepted);

    record::DeviceRecord expected = before;
    expected.setU8(3287, 0x04);  // bits 2 and 3 read 01
    expected.setU16(adc(3) + 2, 450);
    expected.setU16(adc(3) + 4, 29);
    expected.setU8(3358, 0);
    expected.setU8(3363, 0x07);
    expected.setU8(3362, 6);
    expected.setText(3364, 65, "ABC");
    expectOnly(expected, record, {});

    // A new window over the stored record shows 450 as "4.50", padded to two decimals.
    dornupload again(record, prompter);
    EXPECT_EQ(shown(again, kAdcValue1[2]), "4.50");
    EXPECT_EQ(shown(again, kAdcValue2[2]), "0.29");
}

TEST_F(UploadWindow, FillButtonsSetEveryInput) {
    const std::pair<int, std::uint8_t> fills[] = {
        {kAllLow, 0x00}, {kAllHigh, 0x55}, {kAllChange, 0xAA}, {kAllIgnore, 0xFF}};
    for (const auto& [button, packed] : fills) {
        record = before;
        dornupload fresh(record, prompter);
        press(fresh, button);
        press(fresh, kOk);
        record::DeviceRecord expected = before;
        // The 8 bytes from 3286 hold every input's code.
        for (std::size_t j = 0; j < 8; ++j) expected.setU8(3286 + j, packed);
        SCOPED_TRACE(button);
        expectOnly(expected, record, {});
    }
}

TEST_F(UploadWindow, ARawCountInputTakesTheIntegerPart) {
    // ADC2 is on raw counts, so "4.5" keeps only its integer part, 4.
    type(window, kAdcValue1[1], "4.5");
    ok();
    EXPECT_EQ(record.u16(adc(2) + 2), 4);
}

TEST_F(UploadWindow, AnotherRangeReadsTheTypedCountsAsHundredths) {
    auto* range = findControl<QComboBox>(window, kAdcRange[1]);
    range->setFocus();
    // Keyboard steps drive the same change a user makes, moving from index 0 (档位:ADC) to 2.
    QTest::keyClick(range, Qt::Key_Down);  // 档位:0-20MA
    QTest::keyClick(range, Qt::Key_Down);  // 档位:0-5V
    EXPECT_EQ(range->currentIndex(), 2);
    // The typed text does not change when the range does. "确定" then reads "300" under the new
    // range as hundredths, storing 30000 and range byte 2.
    EXPECT_EQ(shown(window, kAdcValue1[1]), "300");
    ok();
    record::DeviceRecord expected = before;
    expected.setU8(adc(2) + 1, 2);
    expected.setU16(adc(2) + 2, 30000);
    expectOnly(expected, record, {});
}

TEST_F(UploadWindow, TheIdIsKeptToSixtyFourBytes) {
    struct Case {
        QString typed;
        bool stored;
    } const cases[] = {
        {QString(64, u'a'), true},
        {QString(32, QChar(0x4E2D)), true},  // 32 Chinese characters, two bytes each
        {QString(65, u'a'), false},
        {QString(63, u'a') + QChar(0x4E2D), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        record = before;
        dornupload fresh(record, prompter);
        // The window is shown so that isVisible tells whether "确定" closed it.
        fresh.show();
        // X9 changes too, so a rejected "确定" is shown to store none of the window's edits, not
        // just the ID.
        choose(fresh, inputBox(9), 2);
        type(fresh, kId, c.typed.toStdString());
        // The message is scripted before the press, and satisfied() then checks it was shown.
        if (!c.stored) prompter.expect(QStringLiteral("ID不能超过 64 个字节"));
        press(fresh, kOk);
        EXPECT_TRUE(prompter.satisfied());
        if (c.stored) {
            EXPECT_EQ(text::gbkToUtf8(record.text(3364, 65)), c.typed.toStdString());
            EXPECT_EQ(record.u8(3364 + 64), 0) << "the field's last byte stays its terminator";
            // X9 is bits 2–3 of 3288: clearing 0x0C and setting 0x08 writes code 2.
            EXPECT_EQ(record.u8(3288), (before.u8(3288) & ~0x0C) | 0x08) << "X9 变化";
            EXPECT_FALSE(fresh.isVisible());
        } else {
            expectOnly(before, record, {});
            EXPECT_TRUE(fresh.isVisible());
        }
    }
}

TEST_F(UploadWindow, CancelStoresNothing) {
    press(window, kAllChange);
    type(window, kAdcValue1[0], "5");
    type(window, kId, "xyz");
    press(window, kCancel);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    expectOnly(before, record, {});
}

// The grids of 32 and 36 lists and the 32 strobe rows fit the smallest screen the tool is used on, with
// room for the title bar.
TEST(FeatureWindowLayouts, FitA1366By768Screen) {
    // A default record is enough, because only the windows' size hints are measured.
    record::DeviceRecord record;
    ScriptedPrompter prompter;
    dornupload upload(record, prompter);
    netbreak timeout(record);
    poweroff powerOff(record);
    flash strobe(record);
    for (QWidget* window : std::initializer_list<QWidget*>{&upload, &timeout, &powerOff, &strobe}) {
        const QSize size = window->sizeHint();
        EXPECT_LE(size.width(), 1366) << window->windowTitle().toStdString();
        // 40 pixels of the 768 are left for the title bar, so the limit is 728.
        EXPECT_LE(size.height(), 768 - 40) << window->windowTitle().toStdString();
    }
}

}  // namespace
}  // namespace norvane::ui::test
