// The access lock through the main window: the login window, "使用锁搜索" and what reaches the modules.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/lock.h"
#include "app/settings_store.h"
#include "controls/status_text.h"
#include "ids/lock_ids.h"
#include "ids/main_window_ids.h"
#include "protocol/lock_prefix.h"
#include "recording_handler.h"
#include "text/gbk.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// The bytes a prefixed datagram starts with, used only to show that datagrams sent without the
// lock do not start with them.
constexpr std::uint8_t kPrefixStart[] = {0xCD, 0xDC, 0xAB, 0xBA};

// True when the credential text that splitLockPrefix finds equals the expected text; the tests
// expect user name and password run together, as in "admin1234".
bool carriesPrefix(const Bytes& datagram, const std::string& credentialText) {
    const protocol::PrefixedFrame split = protocol::splitLockPrefix(datagram);
    return split.credentialText == credentialText;
}

class AccessLock : public WindowFixture {
  protected:
    // The server was built on *recorder, and recorder is a member of this class, so it is
    // destroyed before the members it inherits; the server is stopped first.
    void TearDown() override { server.reset(); }

    // Modules whose firmware takes a save in 1024-byte pieces.
    void startRecordedModules(std::size_t count = 1) {
        std::vector<record::DeviceRecord> records = sim::plausibleRecords(count);
        for (record::DeviceRecord& r : records)
            r.setText(record::offset::kFirmware, record::offset::kTextWidth, "V10030");
        // Host, recorder and server are chained in this order: the server hands each datagram to
        // the recorder, which records it and passes it on to the host. Port 0 lets the system pick
        // the port that openWindow is later given.
        host = std::make_unique<sim::ModuleHost>(records);
        recorder = std::make_unique<RecordingHandler>(*host);
        server = std::make_unique<sim::SimServer>(*recorder,
                                                  sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), 0});
        ASSERT_TRUE(server->start()) << qPrintable(server->errorString());
    }

    // Opens "设置密码", runs `inside` on the login window, then presses "确定" (or closes it when `ok` is
    // false).
    void withLoginWindow(const std::function<void(QDialog&)>& inside, bool ok = true) {
        // The timer is armed before the click because the click runs the login window's modal loop
        // and does not return until the window closes; the timer fires inside that loop.
        bool opened = false;
        QTimer::singleShot(100, [&] {
            // Null when no modal window is open after 100 ms, or when the open one is not the
            // login window; opened then stays false and the check below fails.
            auto* login = qobject_cast<lock*>(QApplication::activeModalWidget());
            if (!login) return;
            opened = true;
            inside(*login);
            if (ok)
                QTest::mouseClick(findControl<QPushButton>(*login, ids::lock::kOk), Qt::LeftButton);
            else
                login->close();
        });
        QTest::mouseClick(control<QPushButton>(kLockPassword), Qt::LeftButton);
        EXPECT_TRUE(opened) << "设置密码 opens the login window";
    }
    void logIn(const QString& user, const QString& password, bool remember = false) {
        withLoginWindow([&](QDialog& login) {
            findControl<QLineEdit>(login, ids::lock::kUserName)->setText(user);
            findControl<QLineEdit>(login, ids::lock::kPassword)->setText(password);
            findControl<QCheckBox>(login, ids::lock::kRemember)->setChecked(remember);
        });
    }
    // A space key on the focused box toggles it through its own key handling, as a user would,
    // rather than through setChecked.
    void toggleByKeyboard(int id) {
        auto* box = control<QCheckBox>(id);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    // With no module expected there is no row count to wait for, so it waits a fixed 600 ms and
    // expects an empty list.
    bool searchFinds(int modules) {
        QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
        if (modules == 0) {
            settle(600);
            return rows() == 0;
        }
        return waitFor([&] { return rows() == modules; });
    }
    QString status() const { return control<StatusText>(kStatusLine)->text(); }
    // Passes only if the status line shows exactly `how` within 4500 ms.
    bool saveEnds(const QString& how) {
        QTest::mouseClick(control<QPushButton>(kSave), Qt::LeftButton);
        return waitFor([&] { return status() == how; }, 4500);
    }

    // take() returns the datagrams recorded so far. The tests also call it and ignore the result,
    // so that only datagrams sent after that point are checked.
    std::unique_ptr<RecordingHandler> recorder;
};

TEST_F(AccessLock, SearchWithLockPutsThePrefixOnEveryDatagramAndUncheckingTakesItOff) {
    startRecordedModules();
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    logIn(QStringLiteral("admin"), QStringLiteral("1234"));
    toggleByKeyboard(kSearchWithLock);
    ASSERT_TRUE(control<QCheckBox>(kSearchWithLock)->isChecked());
    // Drops the datagrams from the first search and the login, so only the locked search and save
    // are checked below.
    recorder->take();

    ASSERT_TRUE(searchFinds(1));
    clickRow(0);
    ASSERT_TRUE(saveEnds(QStringLiteral("保存成功"))) << qPrintable(status());
    const std::vector<Bytes> locked = recorder->take();
    ASSERT_FALSE(locked.empty());
    bool fullPiece = false;
    for (const Bytes& datagram : locked) {
        EXPECT_TRUE(carriesPrefix(datagram, "admin1234")) << datagram.size() << " bytes";
        // 1038 bytes is the length the test takes for a full 1024-byte piece of the save together
        // with its prefix.
        fullPiece = fullPiece || datagram.size() == 1038;
    }
    EXPECT_TRUE(fullPiece) << "a full 1024-byte piece of the save carries its own prefix";

    toggleByKeyboard(kSearchWithLock);
    ASSERT_FALSE(control<QCheckBox>(kSearchWithLock)->isChecked());
    ASSERT_TRUE(searchFinds(1));
    for (const Bytes& datagram : recorder->take())
        EXPECT_FALSE(std::equal(std::begin(kPrefixStart), std::end(kPrefixStart), datagram.begin()));
}

TEST_F(AccessLock, EmptyCredentialsGiveAnEmptyPrefixAndLongOnesAreCutOnACharacter) {
    startRecordedModules();
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    // Ticked without any login, so the prefix carries the empty credentials.
    control<QCheckBox>(kSearchWithLock)->setChecked(true);
    recorder->take();
    ASSERT_TRUE(searchFinds(1));
    for (const Bytes& datagram : recorder->take()) EXPECT_TRUE(carriesPrefix(datagram, ""));

    // 33 two-byte characters: the 33rd would end past byte 64.
    logIn(QString(33, QChar(0x9501)), QStringLiteral("x"));
    recorder->take();
    ASSERT_TRUE(searchFinds(1));
    std::string user;
    // The expected user name: 32 copies of the GBK form of 锁, with the password "x" following
    // directly.
    for (int i = 0; i < 32; ++i) user += text::utf8ToGbk("锁");
    for (const Bytes& datagram : recorder->take()) EXPECT_TRUE(carriesPrefix(datagram, user + "x"));
}

TEST_F(AccessLock, AModuleLockedByASaveAnswersOnlyTheRightCredentials) {
    startRecordedModules();
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    clickRow(0);
    // Saving with 设备锁 on gives the module the credentials admin/1234; from then on it answers only
    // prefixed requests that carry them.
    control<QCheckBox>(kAccessLock)->setChecked(true);
    control<QLineEdit>(kUserName)->setText(QStringLiteral("admin"));
    control<QLineEdit>(kPassword)->setText(QStringLiteral("1234"));
    ASSERT_TRUE(saveEnds(QStringLiteral("保存成功")));

    EXPECT_TRUE(searchFinds(0)) << "without the lock the module stays silent";
    logIn(QStringLiteral("admin"), QStringLiteral("9999"));
    // Ticked after the first login, so this search and the next both carry a prefix.
    control<QCheckBox>(kSearchWithLock)->setChecked(true);
    EXPECT_TRUE(searchFinds(0)) << "a wrong password finds nothing";
    logIn(QStringLiteral("admin"), QStringLiteral("1234"));
    ASSERT_TRUE(searchFinds(1)) << "the right credentials find it again";

    // The save goes out with the wrong credentials, so the module ignores it and the status ends
    // on 保存失败.
    clickRow(0);
    logIn(QStringLiteral("admin"), QStringLiteral("wrong"));
    EXPECT_TRUE(saveEnds(QStringLiteral("保存失败"))) << qPrintable(status());
}

TEST_F(AccessLock, TheLoginWindowChangesNothingUnlessConfirmedAndShowsThePasswordOnRequest) {
    startRecordedModules();
    openWindow(server->port());
    // The first login ticks 记住用户名密码 and confirms, so admin/1234 are the stored values that the
    // next two windows must show.
    logIn(QStringLiteral("admin"), QStringLiteral("1234"), true);
    withLoginWindow(
        [](QDialog& login) {
            auto* password = findControl<QLineEdit>(login, ids::lock::kPassword);
            EXPECT_EQ(password->text(), QStringLiteral("1234"));
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            auto* show = findControl<QCheckBox>(login, ids::lock::kShowPassword);
            show->setChecked(true);
            EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
            show->setChecked(false);
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            password->setText(QStringLiteral("changed"));
        },
        false);
    withLoginWindow([](QDialog& login) {
        EXPECT_EQ(findControl<QLineEdit>(login, ids::lock::kUserName)->text(), QStringLiteral("admin"));
        EXPECT_EQ(findControl<QLineEdit>(login, ids::lock::kPassword)->text(), QStringLiteral("1234"))
            << "closed without 确定, the window changed nothing";
        EXPECT_TRUE(findControl<QCheckBox>(login, ids::lock::kRemember)->isChecked());
    });
}

TEST_F(AccessLock, CredentialsSurviveARestartOnlyWhenRemembered) {
    // A fresh directory gives each run an empty settings file. The same store is shared by both
    // windows in a pass, so reopening stands in for a restart.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    FileSettingsStore store{
        settings::SettingsFile(root.filePath(QStringLiteral("relay/relay.ini")).toStdString())};
    startRecordedModules();
    // The order matters: the false pass runs after true has stored admin/1234, so it also checks
    // that logging in without remembering clears what was kept.
    for (const bool remember : {true, false}) {
        openWindow(server->port(), &store);
        logIn(QStringLiteral("admin"), QStringLiteral("1234"), remember);
        window->close();
        openWindow(server->port(), &store);
        withLoginWindow([&](QDialog& login) {
            EXPECT_EQ(findControl<QLineEdit>(login, ids::lock::kUserName)->text(),
                      remember ? QStringLiteral("admin") : QString())
                << remember;
            EXPECT_EQ(findControl<QLineEdit>(login, ids::lock::kPassword)->text(),
                      remember ? QStringLiteral("1234") : QString())
                << remember;
        });
        window->close();
    }
}

}  // namespace
}  // namespace norvane::ui::test
