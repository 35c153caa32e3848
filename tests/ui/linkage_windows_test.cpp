// The linkage window and its action window on a record, on the offscreen platform: what they show, and what
// the presets, "确定" and "取消" leave in the record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/colour_combo_box.h"
#include "controls/control_id.h"
#include "ids/xyap_ids.h"
#include "ids/xyapaction_ids.h"
#include "logic/cell_row.h"
#include "logic/xyap.h"
#include "logic/xyapaction.h"

namespace norvane::ui::test {
namespace {

using logic::ActionCode;
using logic::AdcCondition;

// Rules whose targets run through the four codes, trigger modes 0–2 in turn, ADCk in range k % 4.
record::DeviceRecord filledRecord() {
    record::DeviceRecord r;
    for (std::size_t rule = 0; rule < logic::kLinkageRules; ++rule) {
        logic::LinkageRule l;
        for (std::size_t t = 0; t < logic::kLinkageTargets; ++t)
            l.setTarget(t, static_cast<ActionCode>((rule + t) % 4));
        logic::setLinkageRule(r, rule, l);
    }
    for (std::size_t j = 0; j < logic::kDigitalInputs; ++j)
        logic::setTriggerMode(r, j, static_cast<std::uint8_t>(j % 3));
    for (std::size_t k = 0; k < logic::kAnalogueInputs; ++k)
        logic::setAdcCondition(r, k,
                               {.range = static_cast<std::uint8_t>(k % 4),
                                .comparison = static_cast<std::uint8_t>(k % 3),
                                .value1 = static_cast<std::uint16_t>(100 * k + 5),
                                .value2 = 65535});
    return r;
}

// Gives each test a fresh record from filledRecord() and opens the linkage window only when open()
// is called, so a test can change the record before the window reads it.
class LinkageWindow : public testing::Test {
  protected:
    // Looks up a child of the open window by object name and reports a missing name as a test
    // failure, naming it.
    template <typename T>
    T* named(const QString& name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    void click(int id) { QTest::mouseClick(findControl<QPushButton>(*window, id), Qt::LeftButton); }
    // Builds the window on the fixture's own record, so whatever the window stores can be checked
    // in that record afterwards.
    void open() { window = std::make_unique<xyap>(record); }

    record::DeviceRecord record = filledRecord();
    std::unique_ptr<xyap> window;
};

// filledRecord() gives rule 1 targets (1 + t) % 4, so Y0..Y3 get codes 1, 2, 3, 0. X1's
// description shows these as 闭合, 翻转, 不变, 断开, and target 1 (code 2) is drawn yellow. X5's trigger
// mode is 5 % 3 = 2.
TEST_F(LinkageWindow, RowsShowTheirRulesAndConditions) {
    open();
    EXPECT_EQ(named<QComboBox>(QStringLiteral("X5.trigger"))->currentText(), QStringLiteral("下降沿执行"));
    const CellRow* x1 = named<CellRow>(QStringLiteral("X1.actions"));
    ASSERT_EQ(x1->cells().size(), 36);
    EXPECT_EQ(x1->cells()[1].colour, QColor(255, 255, 0));
    EXPECT_EQ(x1->cells()[35].text, QStringLiteral("3"));
    EXPECT_TRUE(x1->accessibleDescription().startsWith(QStringLiteral("Y0 闭合，Y1 翻转，Y2 不变，Y3 断开")));
    EXPECT_TRUE(x1->accessibleDescription().endsWith(QStringLiteral("PWM3 断开")));
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("ADC0.value1"))->text(), QStringLiteral("5"));
    // ADC2 is in range 2 and holds value1 205, which shows as 2.05. ADC0 is in range 0 and shows
    // its 5 unchanged.
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("ADC2.value1"))->text(), QStringLiteral("2.05"));
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("ADC2.value2"))->text(), QStringLiteral("655.35"));
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("ADC2.value1"))->accessibleName(), QStringLiteral("ADC2 值1"));
    EXPECT_EQ(named<QComboBox>(QStringLiteral("ADC3.range"))->currentText(), QStringLiteral("档位:0-10V"));
    // Lists take their names from their buddy labels.
    int buddies = 0;
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() && qobject_cast<QComboBox*>(label->buddy())) ++buddies;
    // Each listed combo box must be reached through a buddy label, and there must be 32 + 8 + 8 of
    // them.
    EXPECT_EQ(buddies, 32 + 8 + 8);
}

TEST_F(LinkageWindow, OpenAndOkChangesNothingEvenForChoicesTheListsDoNotOffer) {
    // Writes byte 2741 + 4 directly with mode 7. Together with comparison 9 and range 5 below,
    // this puts values in the record that none of the lists offers.
    record.setU8(2741 + 4, 7);  // X4's trigger mode
    logic::setAdcCondition(record, 1, {.range = 1, .comparison = 9, .value1 = 420, .value2 = 209});
    logic::setAdcCondition(record, 6, {.range = 5, .comparison = 0, .value1 = 104, .value2 = 1});
    const record::DeviceRecord before = record;
    open();
    // A stored value that the list does not offer leaves nothing selected. On 确定, the record must
    // then still equal its copy byte for byte.
    EXPECT_EQ(named<QComboBox>(QStringLiteral("X4.trigger"))->currentIndex(), -1);
    EXPECT_EQ(named<QComboBox>(QStringLiteral("ADC1.comparison"))->currentIndex(), -1);
    EXPECT_EQ(named<QComboBox>(QStringLiteral("ADC6.range"))->currentIndex(), -1);
    // ADC1 is in range 1, so its raw 420 shows with two decimals.
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("ADC1.value1"))->text(), QStringLiteral("4.20"));
    click(ids::xyap::kOk);
    EXPECT_EQ(record, before);
}

// Typed values are scaled by the range chosen on the same row when 确定 is pressed. For example,
// ADC0's "450" in 档位:0-10V becomes 45000.
TEST_F(LinkageWindow, OkStoresTypedValuesWithTheChosenRangeAndTheTriggerModes) {
    open();
    named<QLineEdit>(QStringLiteral("ADC0.value1"))->setText(QStringLiteral("450"));
    named<QComboBox>(QStringLiteral("ADC0.range"))->setCurrentIndex(3);  // 档位:0-10V
    named<QLineEdit>(QStringLiteral("ADC2.value1"))->setText(QStringLiteral("4.5"));
    named<QLineEdit>(QStringLiteral("ADC2.value2"))->setText(QStringLiteral("655.36"));
    named<QComboBox>(QStringLiteral("ADC2.comparison"))->setCurrentIndex(2);
    named<QLineEdit>(QStringLiteral("ADC4.value1"))->setText(QStringLiteral("1234"));
    named<QComboBox>(QStringLiteral("X7.trigger"))->setCurrentIndex(0);
    click(ids::xyap::kOk);
    // Both values are read in the range chosen: the untouched 65535 becomes 6553500, kept to 16 bits.
    EXPECT_EQ(logic::adcCondition(record, 0), (AdcCondition{3, 0, 45000, 6553500 % 65536}));
    // ADC2's "4.5" becomes 450. Its "655.36" becomes 65536, which wraps to 0 in 16 bits.
    EXPECT_EQ(logic::adcCondition(record, 2), (AdcCondition{2, 2, 450, 0}));
    // ADC4 is in range 4 % 4 = 0, so "1234" is stored as typed.
    EXPECT_EQ(logic::adcCondition(record, 4).value1, 1234);
    EXPECT_EQ(logic::triggerMode(record, 7), 0);
    // X8 was not touched and keeps its 8 % 3 = 2. This shows that only the changed list moves.
    EXPECT_EQ(logic::triggerMode(record, 8), 2);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// X0's trigger is changed before the copy is taken. The copy therefore differs from the record
// only through what the presets write, and the trigger check after 取消 shows that unconfirmed list
// changes are dropped.
TEST_F(LinkageWindow, APresetChangesTheRulesAtOnceAndCancelKeepsThem) {
    open();
    named<QComboBox>(QStringLiteral("X0.trigger"))->setCurrentIndex(2);
    const record::DeviceRecord before = record;
    click(ids::xyap::kOneToOneClose);
    // Each rule holds 36 two-bit codes in 9 bytes, lowest bits first, and 0xFF means all codes are
    // 3 (不变). Rule 0's target 0 set to code 1 (闭合) gives 0xFD in byte 0.
    EXPECT_EQ(logic::linkageRule(record, 0).bytes,
              (std::array<std::uint8_t, 9>{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Rule 5's target 5 lies in byte 1, bits 2–3. Code 1 there turns 0xFF into 0xF7.
    EXPECT_EQ(logic::linkageRule(record, 5).bytes[1], 0xF7);
    // The one-to-one preset only reaches rules 0–31. Rules from 32 on must match the copy.
    for (std::size_t r = 32; r < logic::kLinkageRules; ++r)
        EXPECT_EQ(logic::linkageRule(record, r), logic::linkageRule(before, r)) << r;
    const CellRow* x5 = named<CellRow>(QStringLiteral("X5.actions"));
    // The preset redraws the row at once: the closed cell is green and the unchanged cell next to
    // it is grey.
    EXPECT_EQ(x5->cells()[5].colour, QColor(0, 255, 0));
    EXPECT_EQ(x5->cells()[4].colour, QColor(136, 136, 136));
    click(ids::xyap::kOneToOneToggle);
    EXPECT_EQ(logic::linkageRule(record, 5).target(5), ActionCode::Toggle);
    // 取消 rejects the dialog, but the presets already wrote into the record, so rule 5 keeps its
    // Toggle.
    click(ids::xyap::kCancel);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(logic::linkageRule(record, 5).target(5), ActionCode::Toggle);
    EXPECT_EQ(logic::triggerMode(record, 0), 0) << "the trigger modes wait for 确定";
}

TEST_F(LinkageWindow, AnActionVisitIsStoredAndShownAtOnce) {
    open();
    // The zero-delay timer fires inside the modal event loop of the action window that the click
    // below opens. It drives that window from there and closes it with its 确定.
    QTimer::singleShot(0, [] {
        auto* actions = qobject_cast<xyapaction*>(QApplication::activeModalWidget());
        ASSERT_NE(actions, nullptr);
        auto* pwm2 = findControl<ColourComboBox>(*actions, ids::xyapaction::targetBox(34));
        // Target 34 is PWM2. Rule 36 gives it (36 + 34) % 4 = 2, which shows as 翻转.
        EXPECT_EQ(pwm2->currentText(), QStringLiteral("PWM2翻转"));  // rule 36: (36 + 34) % 4
        QTest::mouseClick(findControl<QPushButton>(*actions, ids::xyapaction::kAllToggle), Qt::LeftButton);
        // After 全部翻转, index 1 of the PWM2 list sets that one target to Close.
        pwm2->setCurrentIndex(1);
        QTest::mouseClick(findControl<QPushButton>(*actions, ids::xyapaction::kOk), Qt::LeftButton);
    });
    window->show();
    // Rule 36 is ADC4's row. The click returns once the action window has closed.
    click(ids::xyap::kFirstSetActions + 36);  // ADC4
    const logic::LinkageRule rule = logic::linkageRule(record, 36);
    EXPECT_EQ(rule.target(0), ActionCode::Toggle);
    EXPECT_EQ(rule.target(34), ActionCode::Close);
    const CellRow* adc4 = named<CellRow>(QStringLiteral("ADC4.actions"));
    // ADC4's row in the linkage window is redrawn as soon as the action window's 确定 is pressed:
    // toggled cells turn yellow and the closed cell green.
    EXPECT_EQ(adc4->cells()[0].colour, QColor(255, 255, 0));
    EXPECT_EQ(adc4->cells()[34].colour, QColor(0, 255, 0));
}

// Works directly on rule 3's action window. A preset followed by 取消 must leave the record as it
// was.
TEST(LinkageActionWindow, CancelStoresNothing) {
    record::DeviceRecord record = filledRecord();
    const record::DeviceRecord before = record;
    xyapaction window(record, 3);
    QTest::mouseClick(findControl<QPushButton>(window, ids::xyapaction::kAllOpen), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(window, ids::xyapaction::kCancel), Qt::LeftButton);
    EXPECT_EQ(record, before);
}

}  // namespace
}  // namespace norvane::ui::test
