/*
 * Runs the main window against a real settings file in a temporary folder. The fixture creates the
 * subfolder, `put` writes raw file text before the window opens, `open` starts one simulated
 * module and opens the window with the file-backed store, and `contents` reads back what the
 * window wrote. The tests check four things: settings are read at start and written on close,
 * closing the ranges dialog writes the ranges, ranges that cannot be read are reported once the
 * window shows, and a failed write names the path.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/route.h"
#include "app/settings_store.h"
#include "ids/main_window_ids.h"
#include "ids/route_ids.h"
#include "settings/settings_messages.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// Replaces every "%s" in the pattern with the given text, so expected prompts come from the same
// message patterns in settings_messages.h.
QString message(const char* pattern, const QString& path) {
    return QString::fromUtf8(pattern).replace(QStringLiteral("%s"), path);
}

// The main window on the real settings file in a temporary folder.
class SettingsFileWindow : public WindowFixture {
  protected:
    // The store member is built before SetUp from the same path, so the subfolder has to exist
    // before any test writes the file or the window saves it.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkdir(QStringLiteral("vesk_relay_config"));
        path = root.filePath(QStringLiteral("vesk_relay_config/relay.ini"));
    }
    // An ASSERT in this void helper returns from `put` only, not from the test, so a failed open
    // still lets the test run on.
    void put(const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Returns empty bytes when the file cannot be opened, as happens when a folder stands at the
    // path.
    QByteArray contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The store is read when the window opens, so `put` must come before this.
    void open() {
        startModules(sim::plausibleRecords(1));
        openWindow(server->port(), &store);
    }

    QTemporaryDir root;
    QString path;
    // Built from `root`, which is declared above and so is constructed first.
    FileSettingsStore store{
        settings::SettingsFile(root.filePath(QStringLiteral("vesk_relay_config/relay.ini")).toStdString())};
};

TEST_F(SettingsFileWindow, IsReadAtStartAndWrittenOnCloseWithoutAMessage) {
    // The input uses LF endings and its own key order. The file written on close uses CRLF, puts
    // `enable` before `count` and adds `memery`, `user` and `pw`, so the checks below match the
    // writer's order.
    put("[search]\ncount=1\nstart_ip0[0]=10\nstart_ip0[1]=0\nstart_ip0[2]=0\nstart_ip0[3]=1\n"
        "end_ip0[0]=10\nend_ip0[1]=0\nend_ip0[2]=0\nend_ip0[3]=9\nlock_en=1\nenable=1\n");
    open();
    EXPECT_TRUE(control<QCheckBox>(kSearchWithLock)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(kCrossRouter)->isChecked());
    settle();
    control<QCheckBox>(kSearchWithLock)->setChecked(false);
    window->close();
    const QByteArray written = contents();
    EXPECT_TRUE(written.startsWith("[search]\r\nenable=0\r\ncount=1\r\nstart_ip0[0]=10\r\n"))
        << written.data();
    EXPECT_TRUE(written.contains("end_ip0[3]=9\r\nmemery=0\r\nlock_en=0\r\nuser=\r\npw=\r\n"))
        << written.data();
    // No prompt was expected, so a satisfied prompter shows that closing showed no message.
    EXPECT_TRUE(prompter.satisfied());
}

TEST_F(SettingsFileWindow, ClosingTheRangesWindowWritesTheRanges) {
    open();
    settle();
    bool added = false;
    QTimer::singleShot(200, [&] {
        auto* ranges = qobject_cast<route*>(QApplication::activeModalWidget());
        // If no route window is active yet, `added` stays false and the ASSERT below reports it.
        if (!ranges) return;
        findControl<QLineEdit>(*ranges, ids::route::kStart)->setText(QStringLiteral("198.51.100.1"));
        findControl<QLineEdit>(*ranges, ids::route::kEnd)->setText(QStringLiteral("198.51.100.30"));
        QTest::mouseClick(findControl<QPushButton>(*ranges, ids::route::kAdd), Qt::LeftButton);
        added = true;
        ranges->close();  // by the window manager, not "退出"
    });
    QTest::mouseClick(control<QPushButton>(kCrossRouterSettings), Qt::LeftButton);
    ASSERT_TRUE(added);
    EXPECT_TRUE(contents().contains("count=1\r\nstart_ip0[0]=198\r\n")) << contents().data();
    EXPECT_TRUE(contents().contains("end_ip0[3]=30\r\n")) << contents().data();
}

TEST_F(SettingsFileWindow, RangesLeftOutAreToldOnceTheWindowShows) {
    // A count of -1 is out of range, so no ranges are read. The expected prompt is the path
    // message and the count message joined by a newline.
    put("[search]\r\ncount=-1\r\n");
    prompter.expect(message(settings::kRangesNotRead, path) + QLatin1Char('\n') +
                    message(settings::kCountOutOfRange, QStringLiteral("-1")));
    open();
    EXPECT_TRUE(waitFor([&] { return prompter.satisfied(); }));
    EXPECT_TRUE(window->isVisible()) << "work goes on";
}

TEST_F(SettingsFileWindow, AFailedWriteNamesThePath) {
    open();
    settle();
    // A folder at the file's path makes the write on close fail.
    ASSERT_TRUE(QDir().mkpath(path)) << "a folder where the file should be";
    prompter.expect(message(settings::kFileNotWritten, path));
    window->close();
    EXPECT_TRUE(prompter.satisfied());
}

}  // namespace
}  // namespace norvane::ui::test
