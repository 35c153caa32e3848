// Timers and linkage end to end over real UDP: set in their windows, saved with "保存", read back by a
// new search from the virtual module.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "controls/colour_combo_box.h"
#include "controls/status_text.h"
#include "ids/main_window_ids.h"
#include "ids/timer_ids.h"
#include "ids/timeraction_ids.h"
#include "ids/xyap_ids.h"
#include "logic/linkage.h"
#include "logic/timer.h"
#include "logic/timer_table.h"
#include "logic/timeraction.h"
#include "logic/xyap.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;
using logic::ActionCode;

// Returns the dialog that is currently modal, cast to Window, and reports a failure when there is
// none or it has another type.
template <typename Window>
Window* openModal() {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    EXPECT_NE(window, nullptr);
    return window;
}

void click(const QObject& window, int id) {
    QTest::mouseClick(findControl<QPushButton>(window, id), Qt::LeftButton);
}

// T3 in force Monday to Friday at 07:05:09, closing Y5 and leaving every other output alone.
void setT3() {
    // Runs from a zero-delay timer while the timer window's modal loop is running.
    timer* window = openModal<timer>();
    ASSERT_NE(window, nullptr);
    window->findChild<QCheckBox*>(QStringLiteral("T3.enabled"))->setChecked(true);
    // Sets the time to 7:05:09, which the test later reads back as 7·3600 + 5·60 + 9 = 25509
    // seconds.
    window->findChild<QLineEdit*>(QStringLiteral("T3.time"))->setText(QStringLiteral("7:5:9"));
    // Queued before the T3 action button is clicked. It then runs inside the modal loop of the
    // action window that the click opens.
    QTimer::singleShot(0, [] {
        timeraction* actions = openModal<timeraction>();
        ASSERT_NE(actions, nullptr);
        for (std::size_t d = 0; d < 7; ++d)
            findControl<QCheckBox>(*actions, ids::timeraction::kDays[d])->setChecked(d < 5);
        click(*actions, ids::timeraction::kAllKeep);
        // Sets output 5 to Close after every output was set to keep. In the 8 action bytes this is
        // 0xF7 in byte 1, with every other byte 0xFF.
        findControl<ColourComboBox>(*actions, ids::timeraction::outputBox(5))->setCurrentIndex(1);
        click(*actions, ids::timeraction::kOk);
    });
    // Returns only after the nested action window has closed. 确定 is therefore pressed on the timer
    // window after T3's actions are in the record.
    click(*window, ids::timer::kFirstSetActions + 3);
    click(*window, ids::timer::kOk);
}

// The one-to-one 闭合 preset, and ADC2 at 4.20 in the 0–5 V range.
void setLinkage() {
    xyap* window = openModal<xyap>();
    ASSERT_NE(window, nullptr);
    click(*window, ids::xyap::kOneToOneClose);
    // Range index 2 makes the typed "4.20" store as 420.
    window->findChild<QComboBox*>(QStringLiteral("ADC2.range"))->setCurrentIndex(2);
    window->findChild<QLineEdit*>(QStringLiteral("ADC2.value1"))->setText(QStringLiteral("4.20"));
    click(*window, ids::xyap::kOk);
}

class LogicSave : public WindowFixture {
  protected:
    QString status() const { return control<StatusText>(kStatusLine)->text(); }
};

// Each settings button opens a modal window. The zero-delay timer queued just before the click
// fills that window in and presses its 确定.
TEST_F(LogicSave, TimersAndLinkageSetInTheirWindowsComeBackFromTheModule) {
    openWindowOnModules(1);
    clickRow(0);
    QTimer::singleShot(0, setT3);
    QTest::mouseClick(control<QAbstractButton>(kTimerSettings), Qt::LeftButton);
    QTimer::singleShot(0, setLinkage);
    QTest::mouseClick(control<QAbstractButton>(kLinkageSettings), Qt::LeftButton);
    control<QCheckBox>(kTimerControl)->setChecked(true);
    control<QCheckBox>(kLinkage)->setChecked(true);

    // A copy taken before saving, because the search below fills the device list again and
    // devices()[0] then holds what the module sent back.
    const record::DeviceRecord set = devices()[0];
    const logic::TimerEntry t3 = logic::timerEntry(set, 3);
    EXPECT_EQ(t3.enabled, 1);
    EXPECT_EQ(t3.weekdays, 0x1F);
    EXPECT_EQ(t3.seconds, 25509u);
    EXPECT_EQ(t3.actions, (std::array<std::uint8_t, 8>{0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(logic::adcCondition(set, 2).value1, 420);
    EXPECT_EQ(logic::adcCondition(set, 2).range, 2);

    QTest::mouseClick(control<QPushButton>(kSave), Qt::LeftButton);
    // The save goes to the virtual module over UDP. This waits up to 3000 for the status line to
    // report success and prints the status if it does not.
    ASSERT_TRUE(waitFor([&] { return status() == QStringLiteral("保存成功"); }, 3000))
        << qPrintable(status());

    QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle();
    const record::DeviceRecord& read = devices()[0];
    // Bytes 2226 and 2740 carry the 定时控制 and 联动 check boxes that were ticked above.
    EXPECT_EQ(read.u8(2226), 1) << "定时控制";
    EXPECT_EQ(read.u8(2740), 1) << "联动";
    // Every timer entry, trigger mode, ADC condition and linkage rule must come back as it was
    // set, not just the ones the windows changed.
    for (std::size_t k = 0; k < logic::kTimerEntries; ++k)
        EXPECT_EQ(logic::timerEntry(read, k), logic::timerEntry(set, k)) << "T" << k;
    for (std::size_t j = 0; j < logic::kDigitalInputs; ++j)
        EXPECT_EQ(logic::triggerMode(read, j), logic::triggerMode(set, j)) << "X" << j;
    for (std::size_t k = 0; k < logic::kAnalogueInputs; ++k)
        EXPECT_EQ(logic::adcCondition(read, k), logic::adcCondition(set, k)) << "ADC" << k;
    for (std::size_t r = 0; r < logic::kLinkageRules; ++r)
        EXPECT_EQ(logic::linkageRule(read, r), logic::linkageRule(set, r)) << "rule " << r;
    EXPECT_EQ(logic::linkageRule(read, 5).bytes[1], 0xF7);
}

}  // namespace
}  // namespace norvane::ui::test
