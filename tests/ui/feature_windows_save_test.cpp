// The auto-upload, time-out, power-off, feedback and strobe windows end to end over real UDP: a change in
// each, "确定", "保存", and a new search reads every one of their fields back from the virtual module.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "controls/status_text.h"
#include "feature_window_support.h"
#include "features/dornupload.h"
#include "features/feedback.h"
#include "features/flash.h"
#include "features/netbreak.h"
#include "features/poweroff.h"
#include "fields/dornupload_fields.h"
#include "fields/feedback_fields.h"
#include "fields/field_value.h"
#include "fields/flash_fields.h"
#include "fields/netbreak_fields.h"
#include "fields/poweroff_fields.h"
#include "ids/dornupload_ids.h"
#include "ids/feedback_ids.h"
#include "ids/flash_ids.h"
#include "ids/main_window_ids.h"
#include "ids/netbreak_ids.h"
#include "ids/poweroff_ids.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// Runs `edit` on the window the next click opens modally.
template <typename Window>
void onceOpen(std::function<void(Window&)> edit) {
    // A zero-delay shot runs only when the event loop next turns, which happens inside the modal
    // dialog that the following click opens. So onceOpen must be called before the click, and
    // activeModalWidget is then that dialog.
    QTimer::singleShot(0, [edit] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        edit(*window);
    });
}

class FeatureWindowsSave : public WindowFixture {
  protected:
    void open(int opener) { QTest::mouseClick(control<QAbstractButton>(opener), Qt::LeftButton); }
    QString status() const { return control<StatusText>(kStatusLine)->text(); }
};

TEST_F(FeatureWindowsSave, AChangeInEachWindowComesBackFromTheModule) {
    // One virtual module is found, and its row is selected so the feature buttons act on it.
    openWindowOnModules(1);
    clickRow(0);

    onceOpen<dornupload>([](dornupload& w) {
        using namespace ids::dornupload;
        choose(w, inputBox(5), 1);
        choose(w, kAdcRange[2], 1);
        type(w, kAdcValue1[2], "4.5");
        type(w, kId, "车间-7");
        press(w, kOk);
    });
    // Each edit is queued just before the click that opens its window, and its own "确定" closes the
    // window.
    open(kAutoUploadSettings);
    onceOpen<netbreak>([](netbreak& w) {
        using namespace ids::netbreak;
        press(w, kAllClose);
        choose(w, outputBox(34), 2);
        type(w, kTimeout, "45");
        press(w, kOk);
    });
    open(kCommTimeoutSettings);
    onceOpen<poweroff>([](poweroff& w) {
        auto* keep = findControl<QCheckBox>(w, ids::poweroff::kKeepCounters);
        keep->setChecked(!keep->isChecked());
        press(w, ids::poweroff::kOk);
    });
    open(kPowerOffSettings);
    onceOpen<feedback>([](feedback& w) {
        using namespace ids::feedback;
        press(w, kAll);
        type(w, kThreshold[2], "777");
        press(w, kOk);
    });
    open(kOutputFeedbackSettings);
    onceOpen<flash>([](flash& w) {
        using namespace ids::flash;
        findControl<QCheckBox>(w, strobeBox(0))->setChecked(true);
        type(w, onTimeBox(0), "5");
        type(w, offTimeBox(0), "10");
        press(w, kClone);
        press(w, kOk);
    });
    open(kStrobeSettings);

    // This copy holds the record after all five windows stored their edits, before anything is
    // sent.
    const record::DeviceRecord set = devices()[0];
    EXPECT_EQ(set.u8(3287) >> 2 & 3, 1) << "X5 变高";
    // 3312 is ADC3's value 1 (3294 + 16 + 2). "4.5" under range index 1 stores 450.
    EXPECT_EQ(set.u16(3312), 450) << "ADC3 值1";
    for (std::size_t j = 0; j < 8; ++j) EXPECT_EQ(set.u8(3440 + j), 0x55) << j;
    // 3448 holds PWM0 to PWM3. 0x55 with PWM2's pair (bits 4–5) set to 10 gives 01'10'01'01 =
    // 0x65.
    EXPECT_EQ(set.u8(3448), 0x65) << "PWM2 不变 among 闭合";
    EXPECT_EQ(set.u32(3436), 45u);
    // The u16 at 3496 holds the 777 typed into the feedback window's kThreshold[2].
    EXPECT_EQ(set.u16(3496), 777);
    // This is Y31's off time, entry(31) + 8 = 12160, which the clone filled with 10.
    EXPECT_EQ(set.u32(11780 + 12 * 31 + 8), 10u);

    QTest::mouseClick(control<QPushButton>(kSave), Qt::LeftButton);
    // The save is waited on for up to 3000 ms, and a failure prints the status text reached.
    ASSERT_TRUE(waitFor([&] { return status() == QStringLiteral("保存成功"); }, 3000))
        << qPrintable(status());
    // A new search replaces the row with what the module now reports.
    QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle();

    const record::DeviceRecord& read = devices()[0];
    // Every field row of the five windows must show the same text from the re-read record as from
    // the one that was saved.
    for (const auto rows : {fields::dornuploadFields(), fields::netbreakFields(), fields::poweroffFields(),
                            fields::feedbackFields(), fields::flashFields()})
        for (const fields::FieldRow& row : rows)
            EXPECT_EQ(fields::shownText(row, read, false), fields::shownText(row, set, false))
                << row.accessibleName();
    // Two raw bytes are checked as well as the shown text.
    EXPECT_EQ(read.u16(3312), 450);
    EXPECT_EQ(read.u8(3448), 0x65);
}

}  // namespace
}  // namespace norvane::ui::test
