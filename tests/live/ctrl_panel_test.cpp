// The control panel on the offscreen platform against a virtual module over real UDP: it polls, shows the
// module's live state, switches its outputs and clears its counters.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "controls/control_id.h"
#include "ids/ctrl_ids.h"
#include "live/ctrl.h"
#include "live/picture_button.h"
#include "live_fixture.h"
#include "record/layout.h"

namespace norvane::ui {
namespace {

using namespace std::chrono_literals;
using namespace ids::ctrl;
using live_test::waitFor;

// Offsets into the module record's status area as the tests read it. Outputs take one byte each,
// readings 16 bits each and counters 32 bits each, and each array starts at its own offset. The
// input bytes start at the area's beginning.
constexpr std::size_t kOutputs = record::offset::kStatusArea + 64;
constexpr std::size_t kReadings = record::offset::kStatusArea + 128;
constexpr std::size_t kCounters = record::offset::kStatusArea + 256;

// Two modules whose time the test moves; the panel opens on the first.
class ControlPanel : public testing::Test {
  protected:
    // Starts the virtual modules and searches so the session holds both records, then opens the
    // panel on device 0. A failed ASSERT here skips the test body.
    void SetUp() override {
        ASSERT_TRUE(modules.start());
        ASSERT_TRUE(modules.search());
        panel = std::make_unique<ctrl>(*modules.session, 0);
        panel->show();
    }

    // Controls are numbered from 1 as the panel shows them, and their ids run consecutively from
    // each first id, so input(5) is kFirstInput + 4.
    PictureButton* input(int n) const { return findControl<PictureButton>(*panel, kFirstInput + n - 1); }
    PictureButton* output(int n) const { return findControl<PictureButton>(*panel, kFirstOutput + n - 1); }
    QLabel* counter(int n) const { return findControl<QLabel>(*panel, kFirstCounter + n - 1); }
    QLabel* reading(int n) const { return findControl<QLabel>(*panel, kFirstReading + n - 1); }
    QPushButton* button(int id) const { return findControl<QPushButton>(*panel, id); }
    QComboBox* range() const { return findControl<QComboBox>(*panel, kRange); }
    // The virtual module's own record on the host side: the ground truth that the panel's display
    // is compared with.
    record::DeviceRecord module() const { return modules.host->record(0); }

    // What the panel shows of the module once a poll after now has been answered and drawn.
    bool shows(const std::function<bool()>& condition) { return waitFor(condition); }

    // Renders each input picture as "1" for the green dot and "0" otherwise, so all 32 states
    // compare at once.
    QStringList inputPictures() const {
        QStringList shown;
        for (int n = 1; n <= 32; ++n)
            shown << (input(n)->picture() == LivePicture::GreenDot ? u"1"_qs : u"0"_qs);
        return shown;
    }
    QStringList counterTexts() const {
        QStringList shown;
        for (int n = 1; n <= 32; ++n) shown << counter(n)->text();
        return shown;
    }
    QStringList moduleCounters() const {
        QStringList counters;
        const record::DeviceRecord r = module();
        // Counter i is a 32-bit value at kCounters + 4 * i.
        for (std::size_t i = 0; i < 32; ++i) counters << QString::number(r.u32(kCounters + 4 * i));
        return counters;
    }

    // Two modules are created so the tests can check that only device 0 is polled.
    live_test::LiveModules modules{2, true};
    std::unique_ptr<ctrl> panel;
};

TEST_F(ControlPanel, ShowsTheModulesInputsAndCountersAsTheyMove) {
    // Counters match on both sides only once a poll has been answered and drawn.
    ASSERT_TRUE(shows([&] { return counterTexts() == moduleCounters(); })) << "the first poll drawn";
    const QStringList before = inputPictures();
    const QStringList countedBefore = counterTexts();
    // Moving the modules' time by 1.5 s changes their counters and inputs. The wait then needs the
    // text both to have changed and to agree with the module.
    modules.advance(1500ms);
    ASSERT_TRUE(shows([&] { return counterTexts() != countedBefore && counterTexts() == moduleCounters(); }));
    EXPECT_NE(inputPictures(), before);
    const record::DeviceRecord r = module();
    // Input Xn's picture follows status byte n - 1: it shows the green dot exactly when that byte
    // is nonzero.
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(input(n)->picture() == LivePicture::GreenDot,
                  r.u8(record::offset::kStatusArea + static_cast<std::size_t>(n) - 1) != 0)
            << "X" << n;
    EXPECT_EQ(modules.session->devices()[1].u32(kCounters), 0u) << "the other module is not polled";
}

TEST_F(ControlPanel, ClickingY5ClosesTheModulesY5AndALaterPollShowsIt) {
    const record::DeviceRecord before = module();
    // Y5 is output index 4, so its byte is kOutputs + 4. The test needs that output open to begin.
    ASSERT_EQ(before.u8(kOutputs + 4), 0);
    QTest::mouseClick(output(5), Qt::LeftButton);
    EXPECT_EQ(output(5)->picture(), LivePicture::ClosedContact) << "drawn at the click";
    // The click's write reaches the module asynchronously, so its byte is polled until it reads 1.
    ASSERT_TRUE(waitFor([&] { return module().u8(kOutputs + 4) == 1; }));
    // Outputs Y1, Y4, Y6 and Y32 must keep the bytes they had before the click.
    for (const std::size_t other : {0u, 3u, 5u, 31u})
        EXPECT_EQ(module().u8(kOutputs + other), before.u8(kOutputs + other))
            << "Y" << other + 1 << " unchanged";
    ASSERT_TRUE(waitFor([&] { return modules.session->liveState().output(4) == 1; }))
        << "reported by a later poll";
    // Waiting past a later poll checks that the poll's report keeps the picture closed.
    QTest::qWait(100);
    EXPECT_EQ(output(5)->picture(), LivePicture::ClosedContact);
    EXPECT_EQ(output(5)->accessibleDescription(), u"闭合"_qs);

    QTest::mouseClick(output(5), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return module().u8(kOutputs + 4) == 0; })) << "a second click opens it";
}

TEST_F(ControlPanel, AllOnClosesAllThirtyTwoAndAllOffOpensThem) {
    // True only when every one of the 32 output bytes equals state.
    const auto allOutputs = [&](std::uint8_t state) {
        const record::DeviceRecord r = module();
        for (std::size_t i = 0; i < 32; ++i)
            if (r.u8(kOutputs + i) != state) return false;
        return true;
    };
    QTest::mouseClick(button(kAllClosed), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return allOutputs(1); }));
    // Waiting for the session to report Y32 closed ensures a poll after the change has arrived
    // before the pictures are checked.
    ASSERT_TRUE(waitFor([&] { return modules.session->liveState().output(31) == 1; }));
    QTest::qWait(100);
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(output(n)->picture(), LivePicture::ClosedContact) << "Y" << n;

    QTest::mouseClick(button(kAllOpen), Qt::LeftButton);
    // All-off redraws every picture as open at the click, before the module confirms.
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(output(n)->picture(), LivePicture::OpenContact) << "Y" << n;
    EXPECT_TRUE(waitFor([&] { return allOutputs(0); }));
}

TEST_F(ControlPanel, APictureChangedByAClickStaysUntilTheModuleReportsAChange) {
    // The module acknowledges writes without applying them, so its polls keep reporting Y7 open.
    modules.host->faults().setAckWithoutApplying(true);
    QTest::mouseClick(output(7), Qt::LeftButton);
    QTest::qWait(600);  // three polls report Y7 still open
    // Polls that report no change for Y7 leave the picture as the click drew it.
    EXPECT_EQ(output(7)->picture(), LivePicture::ClosedContact);
}

TEST_F(ControlPanel, ClearZeroesTheCounters) {
    // Three seconds of module time make the first counter nonzero before the clear.
    modules.advance(3s);
    ASSERT_TRUE(shows([&] { return counter(1)->text() != u"0"_qs && counterTexts() == moduleCounters(); }));
    QTest::mouseClick(button(kClearCounters), Qt::LeftButton);
    const QStringList zeros(32, u"0"_qs);
    // The module's counters reach zero first. The panel shows zeros only after a later poll.
    ASSERT_TRUE(waitFor([&] { return moduleCounters() == zeros; }));
    EXPECT_TRUE(shows([&] { return counterTexts() == zeros; }));
}

TEST_F(ControlPanel, ReadingsFollowTheRangeSelector) {
    // A3 is reading index 2, a 16-bit value at kReadings + 4. The ADC range shows it unscaled.
    const std::uint16_t raw = module().u16(kReadings + 2 * 2);
    ASSERT_TRUE(shows([&] { return reading(3)->text() == QString::number(raw); })) << "档位:ADC first";
    // Index 3 of the selector is the 0-10V range.
    range()->setCurrentIndex(3);
    EXPECT_EQ(range()->currentText(), u"档位:0-10V"_qs);
    // 10 V at a raw 2027, worked in single precision, three decimals.
    const QString volts =
        QString::asprintf("%.3f", static_cast<double>(static_cast<float>(raw) * 10.0f / 2027.0f));
    EXPECT_TRUE(shows([&] { return reading(3)->text() == volts; })) << qPrintable(reading(3)->text());
}

TEST_F(ControlPanel, AModuleThatStopsAnsweringLeavesTheLastValues) {
    ASSERT_TRUE(shows([&] { return counterTexts() == moduleCounters(); }));
    // A silent module answers no poll. After three seconds of its time and half a second of
    // waiting, the counters still show their last values.
    modules.host->faults().setSilent(true);
    const QStringList shown = counterTexts();
    modules.advance(3s);
    QTest::qWait(500);
    EXPECT_EQ(counterTexts(), shown);
}

TEST_F(ControlPanel, AltJShowsTheCalibrationButtonsWhichReadTheModulesCalibration) {
    QPushButton* status = button(kCalibrationStatus);
    QPushButton* values = button(kCalibrationValues);
    // Both calibration buttons start hidden.
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(values->isVisible());
    // The chord works wherever the focus is in the active panel.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // Alt with a different letter leaves them hidden.
    QTest::keyClick(panel.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(status->isVisible()) << "another letter does nothing";
    // Moving focus to the range selector checks that the chord also works from a child widget.
    range()->setFocus();
    QTest::keyClick(range(), Qt::Key_J, Qt::AltModifier);
    ASSERT_TRUE(status->isVisible());
    ASSERT_TRUE(values->isVisible());
    EXPECT_EQ(status->text(), u" 校准"_qs);
    EXPECT_EQ(values->text(), u"查看校准参数"_qs);

    QTest::mouseClick(status, Qt::LeftButton);
    // Each click sends one request. The virtual modules log it by tag, 0xB3 for the status button
    // and 0xB4 for the values button, exactly once each.
    EXPECT_TRUE(waitFor([&] { return std::ranges::count(modules.storedTags, 0xB3) == 1; }));
    QTest::mouseClick(values, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return std::ranges::count(modules.storedTags, 0xB4) == 1; }));
}

TEST_F(ControlPanel, NamesItsControlsAndFitsTheScreen) {
    for (const QString& name :
         {u"X5"_qs, u"Y5"_qs, u"计数 X5"_qs, u"A3"_qs, u"全开"_qs, u"全关"_qs, u"清除"_qs}) {
        // Each name must match exactly one widget, either by accessible name or, for a button
        // without one, by its text.
        const auto named = panel->findChildren<QWidget*>();
        const auto found = std::ranges::count_if(named, [&](QWidget* w) {
            return w->accessibleName() == name ||
                   (w->accessibleName().isEmpty() && qobject_cast<QPushButton*>(w) &&
                    static_cast<QPushButton*>(w)->text() == name);
        });
        EXPECT_EQ(found, 1) << qPrintable(name);
    }
    EXPECT_EQ(counter(5)->accessibleName(), u"计数 X5"_qs);
    // The panel's minimum size hint must fit within 1366 × 700.
    const QSize needed = panel->minimumSizeHint();
    EXPECT_LE(needed.width(), 1366);
    EXPECT_LE(needed.height(), 700);
}

}  // namespace
}  // namespace norvane::ui
