// The timer window and its action window on a record, on the offscreen platform: what they show, and what
// "确定" and "取消" leave in the record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/colour_combo_box.h"
#include "controls/control_id.h"
#include "ids/timer_ids.h"
#include "ids/timeraction_ids.h"
#include "logic/cell_row.h"
#include "logic/timer.h"
#include "logic/timeraction.h"
#include "scripted_prompter.h"

namespace norvane::ui::test {
namespace {

using logic::ActionCode;
using logic::TimerEntry;

// Entries with something in every field: T_k at k hours, k minutes, on a weekday pattern, in force when
// k is even, its outputs running through the three codes.
record::DeviceRecord filledRecord() {
    // Gives each of the kTimerEntries entries its own values, so a test can tell which row shows
    // which entry and whether an untouched entry was rewritten.
    record::DeviceRecord r;
    for (std::size_t k = 0; k < logic::kTimerEntries; ++k) {
        // For k = 7 this gives enabled 0, weekdays 35 (bits 0, 1 and 5) and seconds 7 * 3600 + 7 *
        // 60 = 25620, shown as 07:07:00. Multiplication binds before &, so the mask applies to k *
        // 5.
        TimerEntry e{.enabled = static_cast<std::uint8_t>(k % 2 == 0),
                     .weekdays = static_cast<std::uint8_t>(k * 5 & 0x7F),
                     .seconds = static_cast<std::uint32_t>(k % 24 * 3600 + k * 60)};
        // The output codes cycle by n % 3 through code 0, code 1 and Unchanged. So Y0 and Y3 share
        // code 0, and Y2 is Unchanged.
        for (std::size_t n = 0; n < logic::kTimerOutputs; ++n)
            e.setOutput(n, n % 3 == 2 ? ActionCode::Unchanged : static_cast<ActionCode>(n % 3));
        logic::setTimerEntry(r, k, e);
    }
    return r;
}

// Builds a timer window over the filled record, answering its prompts from the scripted prompter.
class TimerWindow : public testing::Test {
  protected:
    // Finds a row's control by its object name, such as "T7.time", and records a failure that
    // names it when it is absent.
    template <typename T>
    T* row(const char* name) const {
        T* found = window.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void clickOk() { QTest::mouseClick(findControl<QPushButton>(window, ids::timer::kOk), Qt::LeftButton); }

    // record and prompter come before window because members are built in declaration order and
    // the window is constructed from them.
    record::DeviceRecord record = filledRecord();
    ScriptedPrompter prompter;
    timer window{record, prompter};
};

TEST_F(TimerWindow, RowsShowTheirEntries) {
    // 25620 seconds splits into 7 h, 7 min and 0 s.
    EXPECT_EQ(row<QLineEdit>("T7.time")->text(), QStringLiteral("07:07:00"));
    EXPECT_EQ(row<QLineEdit>("T7.time")->accessibleName(), QStringLiteral("T7 时间"));
    // k = 7 is odd, so T7 is disabled; k = 8 is even, so T8 is enabled.
    EXPECT_FALSE(row<QCheckBox>("T7.enabled")->isChecked());
    EXPECT_TRUE(row<QCheckBox>("T8.enabled")->isChecked());
    const CellRow* days = row<CellRow>("T7.days");  // 35: Monday, Tuesday, Saturday
    // Bit 1 of 35 is set, so the second cell reads "2"; bit 2 is clear, so the third cell is
    // blank.
    EXPECT_EQ(days->cells()[1].text, QStringLiteral("2"));
    EXPECT_EQ(days->cells()[2].text, QString());
    EXPECT_EQ(days->accessibleDescription(), QStringLiteral("星期一，星期二，星期六"));
    const CellRow* outputs = row<CellRow>("T7.outputs");
    // This is an assert rather than an expect because the indexing below needs the cells to be
    // there.
    ASSERT_EQ(outputs->cells().size(), 32);
    // Y1 holds code 1 and shows green; Y2 holds Unchanged and shows grey.
    EXPECT_EQ(outputs->cells()[1].colour, QColor(0, 255, 0));
    EXPECT_EQ(outputs->cells()[2].colour, QColor(136, 136, 136));
    EXPECT_TRUE(
        outputs->accessibleDescription().startsWith(QStringLiteral("Y0 断开，Y1 闭合，Y2 不变，Y3 断开")));
}

TEST_F(TimerWindow, ABadTimeStoresNothingAndKeepsTheWindowOpen) {
    const record::DeviceRecord before = record;
    window.show();
    // "1:2:3" is a valid time without leading zeros, and T3's tick is valid too. Neither may be
    // stored while another row is bad.
    row<QLineEdit>("T2.time")->setText(QStringLiteral("1:2:3"));
    row<QCheckBox>("T3.enabled")->setChecked(true);
    // 24 is past the last hour, so T5 is the first bad row; T9's letters make a second one.
    row<QLineEdit>("T5.time")->setText(QStringLiteral("24:00:00"));
    row<QLineEdit>("T9.time")->setText(QStringLiteral("ab:00:00"));
    // Only the first bad row in order is reported; T9 is not mentioned until T5 is mended.
    prompter.expect(QStringLiteral("T5  时间格式错误"));
    clickOk();
    EXPECT_TRUE(prompter.satisfied());
    EXPECT_EQ(record, before) << "every row as it was";
    EXPECT_TRUE(window.isVisible());
    // Focus moves to the time field of the reported row.
    EXPECT_EQ(window.focusWidget(), row<QLineEdit>("T5.time"));

    // Mended, the next bad row is told; mended too, every row is stored.
    row<QLineEdit>("T5.time")->setText(QStringLiteral("7:5:9"));
    // T5 now reads 7:5:9, which is 25509 seconds. T9 is the next bad row, and the record still
    // holds nothing new.
    prompter.expect(QStringLiteral("T9  时间格式错误"));
    clickOk();
    EXPECT_EQ(record, before);
    // 23:59:59 is 86399 seconds, the last second of a day, and it is accepted.
    row<QLineEdit>("T9.time")->setText(QStringLiteral("23:59:59"));
    clickOk();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // "1:2:3" gives 3600 + 120 + 3 = 3723.
    EXPECT_EQ(logic::timerEntry(record, 2).seconds, 3723u);
    // T3 was disabled before, since k = 3 is odd.
    EXPECT_EQ(logic::timerEntry(record, 3).enabled, 1);
    EXPECT_EQ(logic::timerEntry(record, 5).seconds, 25509u);
    EXPECT_EQ(logic::timerEntry(record, 9).seconds, 86399u);
    // Only T9's time was edited, so its weekday bits are carried over.
    EXPECT_EQ(logic::timerEntry(record, 9).weekdays, logic::timerEntry(before, 9).weekdays);
}

TEST(TimerWindowOnOddRecords, UntouchedRowsKeepWhatTheModuleHolds) {
    record::DeviceRecord record = filledRecord();
    TimerEntry odd = logic::timerEntry(record, 4);
    odd.seconds = 90000;
    odd.enabled = 2;
    logic::setTimerEntry(record, 4, odd);
    const record::DeviceRecord before = record;
    ScriptedPrompter prompter;
    timer window(record, prompter);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("T4.time"))->text(), QStringLiteral("08:00:00"));
    // Clicking OK with no edit leaves the record equal to its copy. So the 90000 seconds and the
    // enabled value 2 are not rewritten from what the row displays.
    QTest::mouseClick(findControl<QPushButton>(window, ids::timer::kOk), Qt::LeftButton);
    EXPECT_EQ(record, before);
}

TEST_F(TimerWindow, CancelStoresNothing) {
    const record::DeviceRecord before = record;
    row<QLineEdit>("T1.time")->setText(QStringLiteral("12:00:00"));
    row<QCheckBox>("T1.enabled")->setChecked(true);
    QTest::mouseClick(findControl<QPushButton>(window, ids::timer::kCancel), Qt::LeftButton);
    // Cancel ends the dialog as Rejected, and the T1 edits are discarded.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(record, before);
}

TEST_F(TimerWindow, AnActionVisitIsStoredAndShownAtOnce) {
    const record::DeviceRecord before = record;
    // The action window runs its own modal loop inside the click below, so its steps are queued
    // beforehand and run from that loop. The ASSERT_NE there only leaves the lambda.
    QTimer::singleShot(0, [] {
        auto* actions = qobject_cast<timeraction*>(QApplication::activeModalWidget());
        ASSERT_NE(actions, nullptr);
        QTest::mouseClick(findControl<QPushButton>(*actions, ids::timeraction::kAllClose), Qt::LeftButton);
        QTest::mouseClick(findControl<QPushButton>(*actions, ids::timeraction::kOk), Qt::LeftButton);
    });
    window.show();
    // Button kFirstSetActions + 6 opens the action window for T6, and the click returns once that
    // window closes.
    QTest::mouseClick(findControl<QPushButton>(window, ids::timer::kFirstSetActions + 6), Qt::LeftButton);
    for (std::size_t n = 0; n < logic::kTimerOutputs; ++n)
        EXPECT_EQ(logic::timerEntry(record, 6).output(n), ActionCode::Close) << n;
    // T6's Y0 held code 0; now it is Close, and the row's first cell turns green without the
    // window being reopened.
    EXPECT_EQ(row<CellRow>("T6.outputs")->cells()[0].colour, QColor(0, 255, 0));
    // Left without "确定", the timer window keeps what the action window stored.
    QTest::mouseClick(findControl<QPushButton>(window, ids::timer::kCancel), Qt::LeftButton);
    // Cancel in the timer window does not undo what the action window stored, and T6's time stays
    // as it was.
    EXPECT_EQ(logic::timerEntry(record, 6).output(0), ActionCode::Close);
    EXPECT_EQ(logic::timerEntry(record, 6).seconds, logic::timerEntry(before, 6).seconds);
}

// Builds an action window on entry 3 of a filled record whose Y9 is Toggle and whose weekdays are
// 0x81.
class TimerActionWindow : public testing::Test {
  protected:
    ColourComboBox* output(int n) const {
        return findControl<ColourComboBox>(window, ids::timeraction::outputBox(n));
    }
    // day(d) is the box for weekday bit d: ticking day(0) matches bit 0, and clearing day(6)
    // clears bit 6.
    QCheckBox* day(std::size_t d) const { return findControl<QCheckBox>(window, ids::timeraction::kDays[d]); }
    void click(int id) { QTest::mouseClick(findControl<QPushButton>(window, id), Qt::LeftButton); }

    static record::DeviceRecord withToggle() {
        record::DeviceRecord r = filledRecord();
        TimerEntry e = logic::timerEntry(r, 3);
        e.setOutput(9, ActionCode::Toggle);  // never written by the tool, reported by a module
        // 0x81 sets bit 0, which has a day box, and bit 7, which has none among the seven boxes.
        e.weekdays = 0x81;
        logic::setTimerEntry(r, 3, e);
        return r;
    }

    record::DeviceRecord record = withToggle();
    timeraction window{record, 3};
};

TEST_F(TimerActionWindow, AReportedToggleShowsAsUnchangedAndIsStoredAsThree) {
    // Toggle is shown as the Unchanged item, in grey.
    EXPECT_EQ(output(9)->currentText(), QStringLiteral("Y9不变"));
    EXPECT_EQ(output(9)->itemColour(output(9)->currentIndex()), QColor(136, 136, 136));
    // Y0 and Y1 keep the fill's codes 0 and 1.
    EXPECT_EQ(output(0)->currentText(), QStringLiteral("Y0断开"));
    EXPECT_EQ(output(1)->currentText(), QStringLiteral("Y1闭合"));
    // Of 0x81 only bit 0 has a box, so only day 0 is ticked.
    EXPECT_TRUE(day(0)->isChecked());
    EXPECT_FALSE(day(1)->isChecked());
    click(ids::timeraction::kOk);
    const TimerEntry stored = logic::timerEntry(record, 3);
    // Saving writes the displayed Unchanged back in place of Toggle.
    EXPECT_EQ(stored.output(9), ActionCode::Unchanged);
    EXPECT_EQ(stored.output(1), ActionCode::Close);
    EXPECT_EQ(stored.weekdays, 0x01) << "bit 7 is cleared";
}

TEST_F(TimerActionWindow, AllDaysThenClearingSundayStoresMondayToSaturday) {
    click(ids::timeraction::kAllDays);
    // "All days" ticks all seven boxes, bits 0 to 6.
    for (std::size_t d = 0; d < 7; ++d) EXPECT_TRUE(day(d)->isChecked()) << d;
    day(6)->setChecked(false);
    // "All keep" sets every output to Unchanged.
    click(ids::timeraction::kAllKeep);
    click(ids::timeraction::kOk);
    const TimerEntry stored = logic::timerEntry(record, 3);
    // Clearing day 6 leaves bits 0 to 5, which is 0x3F.
    EXPECT_EQ(stored.weekdays, 0x3F);
    // 32 outputs in 8 bytes gives 2 bits each. Every code being binary 11 makes each byte 0xFF, so
    // Unchanged is stored as 3.
    EXPECT_EQ(stored.actions, (std::array<std::uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(TimerActionWindow, CancelStoresNothing) {
    const record::DeviceRecord before = record;
    click(ids::timeraction::kAllOpen);
    click(ids::timeraction::kAllDays);
    // Cancel discards both the all-open outputs and the ticked days.
    click(ids::timeraction::kCancel);
    EXPECT_EQ(record, before);
}

}  // namespace
}  // namespace norvane::ui::test
