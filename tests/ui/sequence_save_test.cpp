// Sequence scripts end to end over real UDP: written in the sequence window, switched on with "顺序控制",
// saved with "保存" and read back by a new search; full script blocks from a module; a script too long for
// the save.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "controls/status_text.h"
#include "ids/main_window_ids.h"
#include "ids/pcruncmd_ids.h"
#include "ids/sequence_ids.h"
#include "live/picture_button.h"
#include "logic/pcruncmd.h"
#include "logic/sequence.h"
#include "logic/sequence_script.h"
#include "probe_module.h"
#include "record/save_frame.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// Offset in the device record where the main program block starts; blockLength reads the block's
// two length bytes from here.
constexpr std::size_t kMainProgramAt = 3584;
// Offset where the triggered block starts, read the same way as the main program.
constexpr std::size_t kTriggerAreaAt = 7680;
// The byte just before the main program block; moduleWithDemo clears it, and the first test
// expects 1 here once "顺序控制" is ticked and the record is saved.
constexpr std::size_t kSequenceSwitchAt = 3583;

// Appends `piece` `times` times; a count of zero gives an empty string.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Statements of exactly `bytes` bytes of code (at least 8): waits of 5 bytes and switchings of 3.
std::string statementsOfCodeBytes(std::size_t bytes) {
    // Starts from as many 5-byte waits as fit and gives one back until the rest divides into
    // 3-byte switchings. For 4000 that is 800 waits and no switchings. For 1021, 204 waits leave
    // 1, so it drops to 203 waits, which leave 6: two switchings. Every count from 8 up is a sum
    // of fives and threes, so the loop ends.
    std::size_t waits = bytes / 5;
    while ((bytes - waits * 5) % 3 != 0) --waits;
    return repeated("s1;", waits) + repeated("y0=1;", (bytes - waits * 5) / 3);
}

// Joins the block's first two bytes big-endian into its code length, e.g. 0x00 then 0x10 gives 16.
std::size_t blockLength(const record::DeviceRecord& record, std::size_t at) {
    return std::size_t{record.u8(at)} << 8 | record.u8(at + 1);
}

// A virtual module running demo 0 as its main program.
std::vector<record::DeviceRecord> moduleWithDemo(const char* firmware) {
    // One simulated record is changed in three ways: its firmware text is replaced, demo 0 is
    // compiled into its blocks, and its sequence switch is cleared so the test can watch the
    // switch being set.
    std::vector<record::DeviceRecord> records = sim::plausibleRecords(1);
    records[0].setText(record::offset::kFirmware, record::offset::kTextWidth, firmware);
    logic::storeScript(logic::compileScript(logic::demoScript(0)).script, records[0]);
    records[0].setU8(kSequenceSwitchAt, 0);
    return records;
}

// Drives the main window against simulated modules, and opens the modal sequence window from its
// "设置" button.
class SequenceSave : public WindowFixture {
  protected:
    // The main window's status line, polled to learn how a save ended.
    QString status() const { return control<StatusText>(kStatusLine)->text(); }

    // Opens the sequence window with "设置" beside "顺序控制" and works it while it is open; the window is
    // closed afterwards if the work left it open.
    void inSequenceWindow(const std::function<void(sequence&)>& work) {
        bool opened = false;
        // The timer is set before the click so that it fires after the window has opened. It acts
        // only when the active modal widget is a sequence window; otherwise the work is skipped,
        // `opened` stays false and the expectation below fails.
        QTimer::singleShot(0, [&] {
            auto* scripts = qobject_cast<sequence*>(QApplication::activeModalWidget());
            if (!scripts) return;
            opened = true;
            work(*scripts);
            // Rejecting closes the window without storing anything, for work such as reading the
            // text that leaves the window up.
            if (scripts->isVisible()) scripts->reject();
        });
        QTest::mouseClick(control<QAbstractButton>(kSequenceSettings), Qt::LeftButton);
        EXPECT_TRUE(opened) << "the sequence window did not open";
    }

    // Gives the text the window opens on, which it builds from the stored code, and closes it
    // again with nothing stored.
    QString shownScript() {
        QString text;
        inSequenceWindow([&](sequence& scripts) {
            text = findControl<QPlainTextEdit>(scripts, ids::sequence::kScript)->toPlainText();
        });
        return text;
    }

    // Replaces the whole edit text and confirms with "确定". The window closing shows the script was
    // taken; a refused or questioned script keeps the window open.
    void confirmScript(const std::string& text) {
        inSequenceWindow([&](sequence& scripts) {
            findControl<QPlainTextEdit>(scripts, ids::sequence::kScript)
                ->setPlainText(QString::fromStdString(text));
            QTest::mouseClick(findControl<QPushButton>(scripts, ids::sequence::kOk), Qt::LeftButton);
            EXPECT_FALSE(scripts.isVisible());
        });
    }
};

struct FirmwareCase {
    const char* name;
    const char* firmware;
};

// Makes gtest print only the case name wherever a parameter appears in output.
void PrintTo(const FirmwareCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceSaveOnFirmware : public SequenceSave, public testing::WithParamInterface<FirmwareCase> {};

TEST_P(SequenceSaveOnFirmware, AScriptSavedComesBackFromTheModuleAndReopens) {
    // Each case writes its own firmware text into the module's record, and the rest of the test is
    // the same for both.
    startModules(moduleWithDemo(GetParam().firmware));
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle();
    clickRow(0);

    // Typed with line breaks, but the later check expects the same statements with none, because
    // the window shows text rebuilt from the stored code, not the typed text.
    confirmScript("y0=1;s100;y0=0;s100;\nx3_h{y1=1;s500;y1=0;}\n");
    // The script read back from the shown record is the reference for every later check: the
    // application's compiled script, the module's record after the save, and the record after a
    // new search.
    const logic::CompiledScript set = logic::storedScript(devices()[0]);
    EXPECT_EQ(window->compiledScript(), set);
    // Stored code lengths: 16 bytes for the four main statements and 15 for the triggered block.
    EXPECT_EQ(blockLength(devices()[0], kMainProgramAt), 16u);
    EXPECT_EQ(blockLength(devices()[0], kTriggerAreaAt), 15u);
    // Ticking "顺序控制" is what should turn the switch byte to 1 in the saved record.
    QTest::mouseClick(control<QCheckBox>(kSequenceControl), Qt::LeftButton);
    ASSERT_TRUE(control<QCheckBox>(kSequenceControl)->isChecked());

    QTest::mouseClick(control<QPushButton>(kSave), Qt::LeftButton);
    // Waits up to 3000 ms for the success text, and prints the actual status if it never comes.
    ASSERT_TRUE(waitFor([&] { return status() == QStringLiteral("保存成功"); }, 3000))
        << qPrintable(status());
    // host->record(0) is the module's own record, so a match shows the save reached the module.
    EXPECT_EQ(logic::storedScript(host->record(0)), set);
    EXPECT_EQ(host->record(0).u8(kSequenceSwitchAt), 1);

    // A new search reads the record back from the module. Picking the row again must show the
    // ticked box and the same script.
    QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle();
    EXPECT_EQ(logic::storedScript(devices()[0]), set);
    clickRow(0);
    EXPECT_TRUE(control<QCheckBox>(kSequenceControl)->isChecked());
    EXPECT_EQ(shownScript(), QStringLiteral("y0=1;s100;y0=0;s100;x3_h{y1=1;s500;y1=0;}"));
}

INSTANTIATE_TEST_SUITE_P(Firmware, SequenceSaveOnFirmware,
                         testing::Values(FirmwareCase{"OneDatagram", "V10027"},
                                         FirmwareCase{"Pieces", "V10028"}),
                         [](const testing::TestParamInfo<FirmwareCase>& param) {
                             // Uses the case name as the test name suffix.
                             return std::string(param.param.name);
                         });

TEST_F(SequenceSave, AScriptTooLongForTheSaveIsToldAtConfirmAndRefusedBySave) {
    startModules(moduleWithDemo("V10028"));
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle();
    clickRow(0);
    // The module's record before anything is saved, compared at the end to show the refused save
    // changed nothing there.
    const record::DeviceRecord before = host->record(0);
    const record::DeviceRecord& shown = devices()[0];
    // The frame loses the stored code and gains the new: 4000 bytes of main program, no triggered block.
    const std::size_t frame = record::saveFrame(shown, protocol::Route::Local).size() -
                              blockLength(shown, kMainProgramAt) - blockLength(shown, kTriggerAreaAt) + 4000;
    // The case only tests anything if the new frame is over the limit.
    ASSERT_GT(frame, record::kSaveFrameLimit);
    // Answering yes stores the script despite the question. The three numbers are the frame size,
    // the limit and how far past the limit the frame is.
    prompter.expectQuestion(QString::fromUtf8(sequence_texts::kSaveRoomQuestion)
                                .arg(frame)
                                .arg(record::kSaveFrameLimit)
                                .arg(frame - record::kSaveFrameLimit),
                            true);
    // 800 waits of 5 bytes each.
    confirmScript(statementsOfCodeBytes(4000));
    EXPECT_TRUE(prompter.satisfied());
    // The shown record holds all 4000 bytes even though they cannot be saved.
    EXPECT_EQ(blockLength(shown, kMainProgramAt), 4000u);

    QTest::mouseClick(control<QPushButton>(kSave), Qt::LeftButton);
    // The save is refused at once: the status names the frame size and the save button stays
    // enabled for another try.
    EXPECT_TRUE(status().startsWith(QStringLiteral("配置数据过长(%1字节)").arg(frame)))
        << qPrintable(status());
    EXPECT_TRUE(control<QPushButton>(kSave)->isEnabled());
    // Gives 700 ms for any late write to reach the module before its record is compared.
    settle(700);
    EXPECT_EQ(host->record(0), before);
}

// How many outputs of the trial run show closed, when they are Y0 up to some Yk; -1 when any other set is.
int closedPrefix(const pcruncmd& run) {
    // Walks all 32 outputs in order, and a closed output counts only if every one before it is
    // closed. Y0 and Y1 closed with Y2 open gives 2. Y1 closed with Y0 open gives -1 at n = 1. An
    // output whose picture cannot be found also gives -1.
    int closed = 0;
    for (int n = 0; n < 32; ++n) {
        const auto* picture = findControl<PictureButton>(run, ids::pcruncmd::outputPicture(n));
        if (!picture) return -1;
        const bool isClosed = picture->picture() == LivePicture::ClosedContact;
        if (isClosed && closed != n) return -1;
        if (isClosed) ++closed;
    }
    return closed;
}

TEST_F(SequenceSave, RunOnPcOfDemoZeroClosesTheOutputsInOrderThenTheScriptIsConfirmed) {
    startModules(moduleWithDemo("V10028"));
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle();
    clickRow(0);
    // Empty the record's script first, so that what lands there is this run's.
    confirmScript("");

    // Each distinct result of closedPrefix, in the order it was seen.
    std::vector<int> seen;
    inSequenceWindow([&](sequence& scripts) {
        // Chooses demo 0, the same demo moduleWithDemo stored, and loads it into the edit.
        findControl<QComboBox>(scripts, ids::sequence::kDemoList)->setCurrentIndex(0);
        QTest::mouseClick(findControl<QPushButton>(scripts, ids::sequence::kLoadDemo), Qt::LeftButton);
        // Queued before the trial-run button is clicked, so that it runs once the trial-run window
        // is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* run = qobject_cast<pcruncmd*>(QApplication::activeModalWidget());
            if (!run) return;
            // Y0 closes at once, then one more every 200 ms; never one before the one in front of it.
            waitFor([&] {
                const int closed = closedPrefix(*run);
                // Records only changes, so a steady state adds nothing.
                if (seen.empty() || seen.back() != closed) seen.push_back(closed);
                // Stops on a broken order, or once Y0 to Y3 all show closed.
                return closed < 0 || closed >= 4;
            });
            // Closing the trial run hands control back to the sequence window, which must still be
            // open for the "确定" click.
            run->close();
        });
        QTest::mouseClick(findControl<QPushButton>(scripts, ids::sequence::kRunOnPc), Qt::LeftButton);
        EXPECT_TRUE(scripts.isVisible());
        QTest::mouseClick(findControl<QPushButton>(scripts, ids::sequence::kOk), Qt::LeftButton);
    });
    // An empty list means the timer never found a trial-run window.
    ASSERT_FALSE(seen.empty()) << "the trial run did not open";
    // A sorted list with a non-negative first value means -1 never appeared and outputs only ever
    // closed one after another.
    EXPECT_TRUE(std::ranges::is_sorted(seen) && seen.front() >= 0) << testing::PrintToString(seen);
    EXPECT_GE(seen.back(), 4) << testing::PrintToString(seen);
    // Confirming the loaded demo stores it, so the record and the application's compiled script
    // both equal demo 0 freshly compiled.
    const logic::CompiledScript demo = logic::compileScript(logic::demoScript(0)).script;
    EXPECT_EQ(logic::storedScript(devices()[0]), demo);
    EXPECT_EQ(window->compiledScript(), demo);
}

// A module whose blocks are both full: each arrives as an item of 4096 bytes, in a datagram of its own.
TEST_F(SequenceSave, FullBlocksFromAModuleReopenInTheWindow) {
    constexpr MacAddress kMac{0x02, 0x4E, 0x56, 0x50, 0x00, 0x01};
    // 1021 bytes of code: 203 waits and 2 switchings, used as the body of the first three
    // triggered entries.
    const std::string body = statementsOfCodeBytes(1021);
    // A main program of 4094 bytes (817 waits and 3 switchings) followed by four triggered
    // entries; the loop below requires both compiled blocks to be full.
    const std::string script = statementsOfCodeBytes(4094) + "x0_l{" + body + "}x1_h{" + body + "}x2_lh{" +
                               body + "}x31_l{" + statementsOfCodeBytes(1015) + "}";
    const logic::ScriptCompilation compiled = logic::compileScript(script);
    ASSERT_FALSE(compiled.refusal.has_value()) << *compiled.refusal;
    const logic::CompiledScript& full = compiled.script;

    // The probe stands in for a module: it receives what the window sends, and sends only the
    // frames the test builds.
    ProbeModule probe;
    openWindow(probe.port());
    // The first datagram that is not a poll is taken as the window's search; replies are sent only
    // after it.
    ASSERT_TRUE(probe.nextNotPoll().has_value()) << "no search";
    // Each block goes out in a reply of its own, under the tag the pair gives it.
    for (const auto& [tag, block] :
         {std::pair{std::uint8_t{0x74}, full.mainProgram}, std::pair{std::uint8_t{0x73}, full.triggerArea}}) {
        // A block counts as full only if its length bytes say kMaxBlockCode; the tag is printed on
        // failure.
        ASSERT_EQ((std::size_t{block[0]} << 8 | block[1]), logic::kMaxBlockCode) << int{tag};
        const Bytes reply = protocol::buildFrame(protocol::Route::Local, 0x81,
                                                 items({{tag, Bytes(block.begin(), block.end())}}), kMac);
        // Pins the reply's size so that each full block travels in a datagram of exactly this
        // size.
        ASSERT_EQ(reply.size(), 4113u);
        probe.send(reply);
    }
    // Waits until the row exists and the triggered block, the second one sent, has its full length
    // in the shown record.
    ASSERT_TRUE(waitFor(
        [&] { return rows() == 1 && blockLength(devices()[0], kTriggerAreaAt) == logic::kMaxBlockCode; }));
    EXPECT_EQ(logic::storedScript(devices()[0]), full);

    clickRow(0);
    // The text the window rebuilds from two full blocks must compile back to the same script, with
    // no refusal and no remarks.
    const QString text = shownScript();
    const logic::ScriptCompilation again = logic::compileScript(text.toStdString());
    ASSERT_FALSE(again.refusal.has_value()) << *again.refusal;
    EXPECT_TRUE(again.remarks.empty());
    EXPECT_EQ(again.script, full);
}

}  // namespace
}  // namespace norvane::ui::test
