// The sequence script window on a record, on the offscreen platform: what it opens on, the demos and script
// files it loads, and what "确定" and "取消" leave in the record and in the application's compiled script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/control_id.h"
#include "ids/sequence_ids.h"
#include "logic/pcruncmd.h"
#include "logic/sequence.h"
#include "logic/sequence_messages.h"
#include "record/save_frame.h"
#include "scripted_prompter.h"
#include "text/gbk.h"

namespace norvane::ui::test {
namespace {

using namespace ids::sequence;
namespace message = logic::message;

// Offset of the main program block in the record, where its two length bytes come first.
constexpr std::size_t kMainProgramAt = 3584;
// Offset of the triggered block in the record.
constexpr std::size_t kTriggerAreaAt = 7680;

// Converts with an explicit size, so the text needs no terminating zero.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Appends `piece` `times` times; a count of zero gives an empty string.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// A main program of exactly `bytes` bytes of code (at least 8): waits of 5 bytes and switchings of 3.
std::string mainProgramOfCodeBytes(std::size_t bytes) {
    // Takes as many 5-byte waits as fit, then gives one back until the rest divides into 3-byte
    // switchings. For 9, one wait leaves 4, so no waits and three switchings are used.
    std::size_t waits = bytes / 5;
    while ((bytes - waits * 5) % 3 != 0) --waits;
    return repeated("s1;", waits) + repeated("y0=1;", (bytes - waits * 5) / 3);
}

// Copies `count` bytes of the record starting at `offset`, for comparing against expected bytes.
Bytes recordBytes(const record::DeviceRecord& record, std::size_t offset, std::size_t count) {
    const auto field = record.field(offset, count);
    return {field.begin(), field.end()};
}

// A record whose script blocks hold this code from their first byte.
record::DeviceRecord recordWithBlocks(const Bytes& mainProgram, const Bytes& triggerArea) {
    // A default record with each block's bytes copied in at its offset; an empty Bytes leaves that
    // block as it was.
    record::DeviceRecord r;
    std::ranges::copy(mainProgram, r.field(kMainProgramAt, mainProgram.size()).begin());
    std::ranges::copy(triggerArea, r.field(kTriggerAreaAt, triggerArea.size()).begin());
    return r;
}

// Gives each window its own record, compiled script and prompter; the tests read all three after
// acting.
class SequenceWindow : public testing::Test {
  protected:
    // The window, made at first use on what the record holds then.
    sequence& window() {
        // Built on first use, so a test can fill `record` before the window reads it on
        // construction.
        if (!window_) window_ = std::make_unique<sequence>(record, compiled, prompter);
        return *window_;
    }
    template <typename T = QWidget>
    T* control(int id) {
        // A missing control fails the test and names its id.
        T* found = findControl<T>(window(), id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    QPlainTextEdit& script() { return *control<QPlainTextEdit>(kScript); }
    QComboBox& demos() { return *control<QComboBox>(kDemoList); }
    void click(int id) { QTest::mouseClick(control<QPushButton>(id), Qt::LeftButton); }
    // Replaces the text in one step instead of typing keys.
    void type(const std::string& text) { script().setPlainText(QString::fromStdString(text)); }
    // Shows the window and waits until it is exposed; tests that only click buttons skip this.
    void open() {
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }
    // Whether the notice that the stored code could not be shown in full is on screen.
    bool noticeShown() {
        // Looks for a visible label with exactly the incomplete-code notice text.
        return std::ranges::any_of(window().findChildren<QLabel*>(), [](const QLabel* label) {
            return label->isVisible() &&
                   label->text() == QString::fromUtf8(sequence_texts::kIncompleteNotice);
        });
    }

    // The record the window reads when made and writes on confirm.
    record::DeviceRecord record;
    // The application's compiled script, which the window updates; tests compare it with
    // storedScript(record).
    logic::CompiledScript compiled;
    // Its destructor fails the test for any message box or file dialog that was expected but never
    // shown.
    ScriptedPrompter prompter;

  private:
    // Declared last, so it is destroyed first, before the record, script and prompter it was
    // given.
    std::unique_ptr<sequence> window_;
};

TEST_F(SequenceWindow, OpensOnTheTextOfTheStoredCodeWithTheDemosOffered) {
    // Raw stored code for both blocks; the window must open on the text built from it.
    record = recordWithBlocks({0x00, 0x10, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x64, 0x01, 0x00, 0x00,
                               0x02, 0x00, 0x00, 0x00, 0x64},
                              {0x00, 0x0F, 0x00, 0x0D, 0x03, 0x01, 0x01, 0x01, 0x01, 0x02, 0x00, 0x00, 0x01,
                               0xF4, 0x01, 0x01, 0x00});
    open();
    EXPECT_EQ(script().toPlainText(), QStringLiteral("y0=1;s100;y0=0;s100;x3_h{y1=1;s500;y1=0;}"));
    EXPECT_FALSE(noticeShown());
    // Stops the test here if the count is wrong, so itemText(3) only reads an existing item.
    ASSERT_EQ(demos().count(), 4);
    EXPECT_EQ(demos().itemText(0), QStringLiteral("demo-跑马灯"));
    EXPECT_EQ(demos().itemText(3), QStringLiteral("demo-x0变化时 触发跑马灯"));
    // No demo is chosen on opening.
    EXPECT_EQ(demos().currentIndex(), -1);
    // The syntax hint must be on screen.
    EXPECT_TRUE(std::ranges::any_of(window().findChildren<QLabel*>(), [](const QLabel* label) {
        return label->isVisible() &&
               label->text() ==
                   QStringLiteral("语法:每个指令以 ; 结束 ，Y0=1 意思是 Y0 闭合,s100  是等待100ms");
    }));
}

TEST_F(SequenceWindow, DemoOneLoadedAndConfirmedLandsInTheRecordAndTheCompiledScript) {
    const record::DeviceRecord before = record;
    click(kLoadDemo);  // nothing chosen: nothing happens
    EXPECT_EQ(script().toPlainText(), QString());
    // Demo 1 is chosen and loaded; its text begins with an entry triggered by x0 going low.
    demos().setCurrentIndex(1);
    click(kLoadDemo);
    EXPECT_TRUE(script().toPlainText().startsWith(QStringLiteral("x0_l{\ny0=1;s200;y1=1;s200;")));
    // Clicked without opening the window; result() still shows the dialog was accepted.
    click(kOk);
    EXPECT_EQ(window().result(), QDialog::Accepted);

    // No main program; one entry on X0 going low with 64 switchings and 64 waits of 200 ms (512 bytes).
    EXPECT_EQ(recordBytes(record, kMainProgramAt, 2), (Bytes{0x00, 0x00}));
    EXPECT_EQ(recordBytes(record, kTriggerAreaAt, 12),
              (Bytes{0x02, 0x04, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00}));
    EXPECT_EQ(recordBytes(record, kTriggerAreaAt + 6 + 504, 8),
              (Bytes{0x01, 0x1F, 0x00, 0x02, 0x00, 0x00, 0x00, 0xC8}));
    EXPECT_EQ(record.u8(kTriggerAreaAt + 518), 0);
    // The application's script is exactly what can be read back from the record.
    EXPECT_EQ(compiled, logic::storedScript(record));
    // Nothing outside the two blocks changed.
    for (std::size_t at = 0; at < record::DeviceRecord::kSize; ++at) {
        // Skips the bytes from the start of the main program to the end of the triggered block.
        // ASSERT stops at the first changed byte outside them and names its offset.
        if (at < kMainProgramAt || at >= kTriggerAreaAt + logic::kScriptBlockSize) {
            ASSERT_EQ(record.u8(at), before.u8(at)) << at;
        }
    }
}

TEST_F(SequenceWindow, EnterInTheScriptStartsANewLine) {
    open();
    script().setFocus();
    QTest::keyClicks(&script(), QStringLiteral("y0=1;"));
    // QDialog presses its default button on Return; the window staying visible shows the edit took
    // the key as a line break.
    QTest::keyClick(&script(), Qt::Key_Return);
    QTest::keyClicks(&script(), QStringLiteral("s5;"));
    EXPECT_EQ(script().toPlainText(), QStringLiteral("y0=1;\ns5;"));
    EXPECT_TRUE(window().isVisible());
}

TEST_F(SequenceWindow, CancelStoresNothing) {
    // Makes `compiled` differ from a default script, so a cancel that reset it would be caught.
    compiled.mainProgram[1] = 3;
    const logic::CompiledScript compiledBefore = compiled;
    const record::DeviceRecord before = record;
    // Typed but never confirmed.
    type("y0=1;s100;");
    click(kCancel);
    EXPECT_EQ(window().result(), QDialog::Rejected);
    EXPECT_EQ(record, before);
    EXPECT_EQ(compiled, compiledBefore);
}

TEST_F(SequenceWindow, ARefusedScriptStoresNothingAndKeepsTheWindowOpen) {
    open();
    // A triggered block that is opened and never closed.
    const std::string text = "y0=1;x3_h{y1=1;";
    // The compiler's own refusal text is the message box the window must show.
    const auto refusal = logic::compileScript(text).refusal;
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->starts_with(message::kBlockWithoutClose)) << *refusal;
    type(text);
    // Both buttons compile the script before acting. Each click gets its own expected message box
    // and must leave the window open.
    for (const int button : {kOk, kRunOnPc}) {
        prompter.expect(QString::fromStdString(*refusal));
        click(button);
        EXPECT_TRUE(prompter.satisfied()) << button;
        EXPECT_TRUE(window().isVisible()) << button;
    }
    // Neither button stored anything in the record or the compiled script.
    EXPECT_EQ(record, record::DeviceRecord{});
    EXPECT_EQ(compiled, logic::CompiledScript{});
    // The typed text stays as it was, for the user to correct.
    EXPECT_EQ(script().toPlainText(), QString::fromStdString(text));
}

TEST_F(SequenceWindow, RunOnPcStoresTheScriptAndRunsItOverTheWindowWhichStaysOpen) {
    open();
    type("y0=1;s100;y0=0;s100;");
    // Filled in from inside the trial-run window.
    const QWidget* runParent = nullptr;
    bool runWhileOpen = false;
    // Queued before the click, so it runs once the trial run is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* run = qobject_cast<pcruncmd*>(QApplication::activeModalWidget());
        if (!run) return;
        // The trial run must be a child of the sequence window.
        runParent = run->parentWidget();
        runWhileOpen = window().isVisible();
        run->close();
    });
    click(kRunOnPc);
    EXPECT_EQ(runParent, &window());
    EXPECT_TRUE(runWhileOpen);
    EXPECT_TRUE(window().isVisible());
    // The trial run reads the application's compiled script, and the record holds the same code.
    EXPECT_EQ(recordBytes(record, kMainProgramAt, 8),
              (Bytes{0x00, 0x10, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00}));
    // The application's script equals what the record now holds.
    EXPECT_EQ(compiled, logic::storedScript(record));
}

// The question listing what a script leaves out, line by line.
QString remarksQuestion(const QStringList& lines) {
    // Heading, one line per remark, then the closing question, joined by line feeds.
    return (QStringList{utf8(message::kRemarksHeading)} + lines + QStringList{utf8(message::kAskContinue)})
        .join(QLatin1Char('\n'));
}

TEST_F(SequenceWindow, TextLeftOutIsListedAndAskedAbout) {
    open();
    // "Y0=1" is not recognised and "s5" has no closing semicolon, so only y1=1 compiles.
    type("Y0=1;y1=1;s5");
    const QString question =
        remarksQuestion({utf8(message::kWhyUnrecognised) + QStringLiteral("：“Y0=1”"),
                         utf8(message::kWhyAfterLastStatement) + QStringLiteral("：“s5”")});
    // Answering no stores nothing and keeps the window open.
    prompter.expectQuestion(question, false);
    click(kOk);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(record, record::DeviceRecord{});

    // The same question answered yes stores the script and closes the window.
    prompter.expectQuestion(question, true);
    click(kOk);
    EXPECT_EQ(window().result(), QDialog::Accepted);
    EXPECT_EQ(recordBytes(record, kMainProgramAt, 6), (Bytes{0x00, 0x03, 0x01, 0x01, 0x01, 0x00}));
}

TEST_F(SequenceWindow, AListOfManyRemarksShowsTenCutShortAndCountsTheRest) {
    open();
    // A statement of 50 characters.
    const std::string longStatement = "Y" + repeated("a", 49);
    type(longStatement + ";" + repeated("Y0=1;", 11) + "y2=1;");
    // A remark quotes its text cut to 40 characters plus an ellipsis: "Y" and 39 'a'.
    QStringList lines{utf8(message::kWhyUnrecognised) + QStringLiteral("：“Y%1…”").arg(QString(39, u'a'))};
    // There are 12 remarks: the long one and eleven "Y0=1". Ten are listed: the long one and nine
    // more.
    for (int i = 0; i < 9; ++i) lines << utf8(message::kWhyUnrecognised) + QStringLiteral("：“Y0=1”");
    // The two remarks left over are only counted.
    lines << QStringLiteral("……另有2处");
    prompter.expectQuestion(remarksQuestion(lines), true);
    click(kOk);
    // Only y2=1 compiles into the main program.
    EXPECT_EQ(recordBytes(record, kMainProgramAt, 5), (Bytes{0x00, 0x03, 0x01, 0x02, 0x01}));
}

// Stored code the window cannot show in full: its notice, and the question before it is replaced.
struct IncompleteCase {
    const char* name;
    Bytes mainProgram;
    Bytes triggerArea;
    // The text the window is expected to open on.
    const char* shown;
};

void PrintTo(const IncompleteCase& c, std::ostream* os) {
    *os << c.name;
}

class IncompleteStoredCode : public SequenceWindow, public testing::WithParamInterface<IncompleteCase> {};

TEST_P(IncompleteStoredCode, IsAnnouncedAndReplacedOnlyWhenTheUserAgrees) {
    // Filled before window() is first used, so the window opens on this code.
    record = recordWithBlocks(GetParam().mainProgram, GetParam().triggerArea);
    const record::DeviceRecord before = record;
    open();
    EXPECT_EQ(script().toPlainText(), QString::fromUtf8(GetParam().shown));
    EXPECT_TRUE(noticeShown());

    type("y7=1;");
    // The same question is asked at each confirm.
    const QString question = utf8(message::kAskReplaceIncomplete);
    // Answering no keeps the window open and the record unchanged.
    prompter.expectQuestion(question, false);
    click(kOk);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(record, before);

    // Answering yes replaces both blocks. The main program holds y7=1 and the triggered block's
    // length is zero.
    prompter.expectQuestion(question, true);
    click(kOk);
    EXPECT_EQ(window().result(), QDialog::Accepted);
    EXPECT_EQ(recordBytes(record, kMainProgramAt, 6), (Bytes{0x00, 0x03, 0x01, 0x07, 0x01, 0x00}));
    EXPECT_EQ(recordBytes(record, kTriggerAreaAt, 2), (Bytes{0x00, 0x00}));
}

// Each case stores code the window cannot show in full, with `shown` being the text it still opens
// on.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncompleteStoredCode,
    testing::Values(
        IncompleteCase{"MainLengthPastTheBlock", {0x0F, 0xFF, 0x01, 0x00, 0x01}, {}, ""},
        IncompleteCase{"UnknownOpcode", {0x00, 0x06, 0x01, 0x00, 0x01, 0x09, 0x01, 0x01}, {}, "y0=1;"},
        IncompleteCase{"TriggerEntryPastTheArea",
                       {},
                       {0x00, 0x0C, 0x00, 0x05, 0x01, 0x00, 0x01, 0x02, 0x01, 0x00, 0x40, 0x02, 0x01, 0x03},
                       "x1_l{y2=1;}"}),
    [](const testing::TestParamInfo<IncompleteCase>& param) { return std::string(param.param.name); });

// Scripts around the most a save frame holds, on an empty record: the frame grows by exactly the code added.
struct RoomCase {
    const char* name;
    std::ptrdiff_t pastTheLimit;  // the frame's bytes with the script, less the limit
    bool answer;                  // to the question, when there is one
};

void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveRoom : public SequenceWindow, public testing::WithParamInterface<RoomCase> {};

TEST_P(SaveRoom, IsTold) {
    open();
    // Frame size of the empty record, before any script.
    const std::size_t emptyFrame = record::saveFrame(record, protocol::Route::Local).size();
    // Target frame size: the limit plus the case's offset, e.g. an offset of 1 is one byte over.
    const std::size_t frame = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(record::kSaveFrameLimit) +
                                                       GetParam().pastTheLimit);
    // The code must exceed 8 bytes for the statement builder and fit in one main program block.
    ASSERT_GT(frame, emptyFrame + 8);
    ASSERT_LE(frame - emptyFrame, logic::kMaxBlockCode);
    // Code of exactly the missing bytes; this relies on the frame growing byte for byte with the
    // code, which the size check below confirms.
    type(mainProgramOfCodeBytes(frame - emptyFrame));
    // A question only comes when the frame is over the limit; in the other cases any message box
    // fails the test.
    if (GetParam().pastTheLimit > 0)
        prompter.expectQuestion(QString::fromUtf8(sequence_texts::kSaveRoomQuestion)
                                    .arg(frame)
                                    .arg(4096)
                                    .arg(GetParam().pastTheLimit),
                                GetParam().answer);
    click(kOk);

    // Stored when the frame fits or the user says yes, and the window closes exactly then.
    const bool stored = GetParam().pastTheLimit <= 0 || GetParam().answer;
    EXPECT_EQ(window().isVisible(), !stored);
    if (!stored) {
        EXPECT_EQ(record, record::DeviceRecord{});
        return;
    }
    EXPECT_EQ(record::saveFrame(record, protocol::Route::Local).size(), frame);
    // The save refuses what does not fit, whatever the firmware.
    EXPECT_EQ(record::planSave(record, protocol::Route::Local).refused(), GetParam().pastTheLimit > 0);
}

// Cases: an exact fit, one byte over declined, one byte over accepted, and 300 over accepted.
INSTANTIATE_TEST_SUITE_P(Cases, SaveRoom,
                         testing::Values(RoomCase{"FillingTheFrameExactly", 0, false},
                                         RoomCase{"OneByteTooManyDeclined", 1, false},
                                         RoomCase{"OneByteTooManyStoredOnRequest", 1, true},
                                         RoomCase{"FarTooManyStoredOnRequest", 300, true}),
                         [](const testing::TestParamInfo<RoomCase>& param) {
                             return std::string(param.param.name);
                         });

// Script files picked in the file dialog: real files in a temporary folder.
struct FileCase {
    const char* name;
    const char* fileName;
    // A function, so the bytes are built anew when written and when compared.
    Bytes (*content)();
    // The edit's text once loaded (UTF-8), or, when null, the refusal's message.
    const char* loaded;
    // Empty when the file is expected to load.
    std::string_view refusal;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

const FileCase kFiles[] = {
    {"Utf8",
     "闭合.txt",
     [] { return bytesOf("y0=1;s100;\r\ny0=0;// 断开\r\n"); },
     "y0=1;s100;\ny0=0;// 断开\n",
     {}},
    {"Gbk", "gbk.txt", [] { return bytesOf(text::utf8ToGbk("y0=1;// 断开\r\n")); }, "y0=1;// 断开\n", {}},
    {"WholeUpTo64KiB",
     "long.txt",
     [] {
         // An 8-byte line repeated kMaxScriptFileSize / 8 times, so the file stays within the
         // limit and loads whole.
         Bytes bytes = bytesOf(repeated("s1000;\r\n", logic::kMaxScriptFileSize / 8));
         return bytes;
     },
     nullptr,
     {}},
    {"Larger", "larger.txt", [] { return Bytes(logic::kMaxScriptFileSize + 1, 'y'); }, nullptr,
     message::kFileTooLarge},
    {"Binary", "logo.png",
     [] { return Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D}; }, nullptr,
     message::kFileBinary},
};

// Writes each case's file into a fresh temporary folder before the dialog picks it.
class ScriptFile : public SequenceWindow, public testing::WithParamInterface<FileCase> {
  protected:
    QString write(const FileCase& c) {
        // The name comes from the case as UTF-8, so it can hold Chinese characters.
        const QString path = folder.filePath(QString::fromUtf8(c.fileName));
        // The QFile closes when it goes out of scope at the return, so the bytes are on disk
        // before the path is used.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = c.content();
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_P(ScriptFile, LoadsWholeOrIsRefusedByName) {
    const FileCase& c = GetParam();
    // Text already in the edit, so the test can show a refusal leaves it alone.
    type("y9=1;");
    // The path the next file dialog returns.
    prompter.expectFileChoice(write(c));
    // A refused file must bring a message box that names the file.
    if (!c.refusal.empty())
        prompter.expect(QString::fromStdString(message::aboutSubject(c.refusal, c.fileName)));
    click(kLoadFile);
    EXPECT_TRUE(prompter.satisfied());
    if (!c.refusal.empty()) {
        EXPECT_EQ(script().toPlainText(), QStringLiteral("y9=1;"));
    } else if (c.loaded) {
        EXPECT_EQ(script().toPlainText(), QString::fromUtf8(c.loaded));
    } else {
        // Latin-1 maps each byte to one character, so raw ASCII content can be compared after CRLF
        // is turned into LF.
        const Bytes bytes = c.content();
        EXPECT_EQ(script().toPlainText(), QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<qsizetype>(bytes.size()))
                                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // Nothing is compiled or stored by loading.
    EXPECT_EQ(record, record::DeviceRecord{});
}

// Uses the case name as the test name suffix.
INSTANTIATE_TEST_SUITE_P(Files, ScriptFile, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<FileCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SequenceWindow, AFileThatCannotBeReadIsNamedAndACancelledChoiceChangesNothing) {
    // A new empty folder, so "gone.txt" does not exist.
    QTemporaryDir folder;
    type("y9=1;");
    prompter.expectFileChoice(folder.filePath(QStringLiteral("gone.txt")));
    // The message names only the file, not its folder.
    prompter.expect(QString::fromUtf8(sequence_texts::kFileUnreadable).arg(QStringLiteral("gone.txt")));
    click(kLoadFile);
    // An empty path is a cancelled dialog, which expects no message box.
    prompter.expectFileChoice(QString());
    click(kLoadFile);
    EXPECT_TRUE(prompter.satisfied());
    // Neither the failed read nor the cancel changed the edit.
    EXPECT_EQ(script().toPlainText(), QStringLiteral("y9=1;"));
}

}  // namespace
}  // namespace norvane::ui::test
