// The firmware upgrade window opened from the main window, sending real files over real UDP to a virtual
// module's upgrade port in the test's namespace.
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <mutex>

#include "controls/status_text.h"
#include "ids/fota_ids.h"
#include "ids/main_window_ids.h"
#include "sim/upgrade_host.h"
#include "upgrade/fota.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::fota;
using namespace std::chrono_literals;

// A firmware file: header with the mark and the declared length, then the payload.
Bytes firmwareFile(std::uint32_t declared, std::size_t payloadBytes) {
    // Builds 15 filler bytes, the 0xA5 mark at offset 15 and a big-endian 32-bit declared length
    // at offsets 16 to 19, a 20-byte header in all. declared need not match payloadBytes, which
    // lets a file claim more than it holds.
    Bytes file(15, 0x4E);
    file.push_back(0xA5);
    appendBe32(file, declared);
    for (std::size_t i = 0; i < payloadBytes; ++i)
        file.push_back(static_cast<std::uint8_t>(i * 31 + i / 1024));
    return file;
}

// Adds to the window fixture a virtual upgrade host on the fixed upgrade port, a temporary folder
// for image files, and the payload that the host must end up with.
class UpgradeWindow : public WindowFixture {
  protected:
    // Binds every IPv4 address at kUpgradePort; if that fails, the test stops here with the
    // server's reason.
    void SetUp() override {
        upgradeServer = std::make_unique<sim::SimServer>(
            upgradeHost, sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), upgrade::kUpgradePort});
        ASSERT_TRUE(upgradeServer->start()) << qPrintable(upgradeServer->errorString());
        ASSERT_TRUE(folder.isValid());
    }

    // Writes bytes under the temporary folder and returns the path. The file is closed when QFile
    // leaves scope, before any window reads it.
    QString writeFile(const QString& name, const Bytes& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
    // A 64 KiB image; its payload is what the module must assemble.
    QString writeImage() {
        // Declared and actual payload length are both 65536, so the file is 65556 bytes. payload
        // keeps only the part after the 20-byte header.
        const Bytes file = firmwareFile(kImageBytes, kImageBytes);
        payload.assign(file.begin() + 20, file.end());
        return writeFile(QStringLiteral("firmware.bin"), file);
    }

    // Runs `whileOpen` on the upgrade window that activating the opener brings up, then closes it.
    void withUpgradeWindow(const std::function<void()>& open, const std::function<void(fota&)>& whileOpen) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* upgrade = qobject_cast<fota*>(QApplication::activeModalWidget());
            // ASSERT_NE returns only from this lambda; ran then stays false, and the check after
            // open() fails.
            ASSERT_NE(upgrade, nullptr) << "no upgrade window opened";
            ran = true;
            whileOpen(*upgrade);
            upgrade->close();
        });
        open();
        EXPECT_TRUE(ran);
    }
    void fromMenu(const std::function<void(fota&)>& whileOpen) {
        withUpgradeWindow(
            [&] { findControl<QAction>(*window, ids::main_window::kFirmwareUpgradeMenu)->trigger(); },
            whileOpen);
    }

    template <typename T = QWidget>
    static T* in(fota& w, int id) {
        T* found = findControl<T>(w, id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static QString statusOf(fota& w) { return in<StatusText>(w, kStatus)->text(); }
    // Scripts the file dialog's answer before the choose button asks for it, checks that the path
    // reached the path field, then starts.
    void chooseAndStart(fota& w, const QString& path) {
        prompter.expectFileChoice(path);
        in<QAbstractButton>(w, kChooseImage)->click();
        EXPECT_EQ(in<QLineEdit>(w, kImagePath)->text(), path);
        in<QAbstractButton>(w, kStart)->click();
    }
    // The menu's window aimed at the virtual module, which the test's namespace has on its own card.
    void aimAtModule(fota& w) { in<QLineEdit>(w, kTargetAddress)->setText(moduleAddress()); }
    QString moduleAddress() const { return QStringLiteral("198.51.100.1"); }

    // Polls the status text until it equals text or ms milliseconds pass.
    bool waitForStatus(fota& w, const QString& text, int ms) {
        return waitFor([&] { return statusOf(w) == text; }, ms);
    }

    static constexpr std::uint32_t kImageBytes = 64 * 1024;
    // upgradeHost is declared before the servers constructed from it, so it is destroyed after
    // them.
    sim::UpgradeHost upgradeHost;
    std::unique_ptr<sim::SimServer> upgradeServer;
    QTemporaryDir folder;
    Bytes payload;
};

TEST_F(UpgradeWindow, ImageArrivesIntactFromTheButtonOnTheSelectedModule) {
    openWindowOnModules(1);
    clickRow(0);
    const QString path = writeImage();
    withUpgradeWindow(
        [&] {
            QTest::mouseClick(control<QAbstractButton>(ids::main_window::kFirmwareUpgrade), Qt::LeftButton);
        },
        [&](fota& w) {
            // Opened from the button with row 0 selected, the target field starts with that row's
            // first column.
            EXPECT_EQ(in<QLineEdit>(w, kTargetAddress)->text(), cell(0, 0));
            chooseAndStart(w, path);
            // Start stays disabled while the transfer runs.
            EXPECT_FALSE(in<QAbstractButton>(w, kStart)->isEnabled());
            ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级成功"), 20000)) << qPrintable(statusOf(w));
            EXPECT_TRUE(in<QAbstractButton>(w, kStart)->isEnabled());
            auto* progress = in<QProgressBar>(w, kProgress);
            // When the upgrade is done, the bar stands at its maximum, 65.
            EXPECT_EQ(progress->maximum(), 65);
            EXPECT_EQ(progress->value(), 65);
            EXPECT_EQ(in<StatusText>(w, kStatus)->accessibleDescription(), QStringLiteral("升级成功"));
        });
    EXPECT_TRUE(upgradeHost.complete());
    // The assembled image is compared with the payload alone; the header is not part of it.
    EXPECT_EQ(upgradeHost.assembledImage(), payload);
    // The chosen file stays for the next opening, from either opener.
    fromMenu([&](fota& w) { EXPECT_EQ(in<QLineEdit>(w, kImagePath)->text(), path); });
}

TEST_F(UpgradeWindow, ImageArrivesIntactWithEveryTwentiethAnswerLost) {
    openWindowOnModules(1);
    const QString path = writeImage();
    // The host loses every 20th answer, so the transfer can only finish by repeating.
    upgradeHost.faults().dropEvery = 20;
    // The timer starts just before the start click, so the elapsed time covers the whole transfer
    // and its repeats.
    QElapsedTimer took;
    fromMenu([&](fota& w) {
        // Opened from the menu with no row selected, the target field holds this fixed address,
        // hence aimAtModule.
        EXPECT_EQ(in<QLineEdit>(w, kTargetAddress)->text(), QStringLiteral("192.168.1.253"));
        aimAtModule(w);
        took.start();
        chooseAndStart(w, path);
        ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级成功"), 60000)) << qPrintable(statusOf(w));
    });
    EXPECT_EQ(upgradeHost.assembledImage(), payload);
    // 67 answers, three of them lost: each loss waits out one repeat.
    EXPECT_GE(took.elapsed(), 3 * 2000);
}

TEST_F(UpgradeWindow, SilentModuleFailsTheUpgradeAndTheWindowStartsAgain) {
    openWindowOnModules(1);
    const QString path = writeImage();
    // The host stops answering after block 5, so the window's repeats go unanswered until it gives
    // up with code 0x04.
    upgradeHost.faults().silentAfterBlock = 5;
    fromMenu([&](fota& w) {
        aimAtModule(w);
        chooseAndStart(w, path);
        ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级失败(0x04)"), 20000)) << qPrintable(statusOf(w));
        // This failure re-enables Start, unlike the count-ahead failure below.
        EXPECT_TRUE(in<QAbstractButton>(w, kStart)->isEnabled());
        settle(300);  // the last repeat, sent with the failure, arrives
        // The count is taken after the last repeat has arrived. 2500 ms is longer than the 2000 ms
        // a repeat waits, so any further send would show.
        const std::uint64_t sent = upgradeHost.requests();
        settle(2500);
        EXPECT_EQ(upgradeHost.requests(), sent) << "nothing is sent after the failure";

        // -1 switches the silence off, and Start runs the whole upgrade again from the same
        // window.
        upgradeHost.faults().silentAfterBlock = -1;
        in<QAbstractButton>(w, kStart)->click();
        ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级成功"), 20000)) << qPrintable(statusOf(w));
    });
    // The second run leaves the full payload assembled.
    EXPECT_EQ(upgradeHost.assembledImage(), payload);
}

TEST_F(UpgradeWindow, CountAheadStopsTheUpgradeForGood) {
    openWindowOnModules(1);
    const QString path = writeImage();
    // The host answers with a number ahead of the one the window sent.
    upgradeHost.faults().countAhead = true;
    fromMenu([&](fota& w) {
        aimAtModule(w);
        chooseAndStart(w, path);
        ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级失败 bad number"), 10000))
            << qPrintable(statusOf(w));
        settle(300);
        const std::uint64_t sent = upgradeHost.requests();
        settle(3500);  // past the first block's repeat
        EXPECT_EQ(upgradeHost.requests(), sent) << "nothing more is sent";
        // Start stays disabled and the status is kept, so this upgrade cannot be restarted from
        // the window.
        EXPECT_FALSE(in<QAbstractButton>(w, kStart)->isEnabled());
        EXPECT_EQ(statusOf(w), QStringLiteral("升级失败 bad number"));
    });
}

TEST_F(UpgradeWindow, RepeatedAnswersDoNotStopIt) {
    openWindowOnModules(1);
    const QString path = writeImage();
    // The host sends each answer twice; the duplicates must not end the transfer.
    upgradeHost.faults().repeatAnswers = true;
    fromMenu([&](fota& w) {
        aimAtModule(w);
        chooseAndStart(w, path);
        ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级成功"), 20000)) << qPrintable(statusOf(w));
    });
    EXPECT_EQ(upgradeHost.assembledImage(), payload);
}

// The module's answers held back, for the test to send from an address of its choosing.
class HeldAnswers final : public sim::DatagramHandler {
  public:
    explicit HeldAnswers(sim::UpgradeHost& host) : host_(host) {}
    // Passes each datagram to the real host, so its state advances and its requests are counted,
    // but sends no answer back; the answers are kept for take().
    std::vector<sim::Outgoing> handle(ByteView datagram, const sim::Peer& source) override {
        std::vector<sim::Outgoing> answers = host_.handle(datagram, source);
        // The lock orders handle(), called by the server, against take(), called by the test.
        std::lock_guard lock(mutex_);
        for (sim::Outgoing& answer : answers) held_.push_back(std::move(answer));
        return {};
    }
    std::vector<sim::Outgoing> take() {
        std::lock_guard lock(mutex_);
        // Hands over every held answer and leaves the list empty.
        return std::exchange(held_, {});
    }

  private:
    sim::UpgradeHost& host_;
    std::mutex mutex_;
    std::vector<sim::Outgoing> held_;
};

// The upgrade port served by HeldAnswers in place of the module's own answers.
class HeldUpgradeWindow : public UpgradeWindow {
  protected:
    void SetUp() override {
        UpgradeWindow::SetUp();
        // The base SetUp started the real server on the upgrade port; stopping it frees the port
        // for the held server.
        upgradeServer->stop();
        heldServer = std::make_unique<sim::SimServer>(
            held, sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), upgrade::kUpgradePort});
        ASSERT_TRUE(heldServer->start()) << qPrintable(heldServer->errorString());
    }
    // The module's first answer to the window, held back.
    sim::Outgoing firstAnswer() {
        std::vector<sim::Outgoing> answers;
        // Polls take() until it yields something; on timeout it records a failure and returns an
        // empty Outgoing.
        EXPECT_TRUE(waitFor([&] { return !(answers = held.take()).empty(); }));
        return answers.empty() ? sim::Outgoing{} : answers.front();
    }
    static void sendFrom(const QString& address, const Bytes& datagram, const sim::Peer& to) {
        QUdpSocket socket;
        // Binding to address with port 0 makes it the datagram's source address, which the tests
        // below vary.
        ASSERT_TRUE(socket.bind(QHostAddress(address), 0));
        socket.writeDatagram(reinterpret_cast<const char*>(datagram.data()),
                             static_cast<qint64>(datagram.size()), QHostAddress(to.address), to.port);
    }

    HeldAnswers held{upgradeHost};
    std::unique_ptr<sim::SimServer> heldServer;
};

TEST_F(HeldUpgradeWindow, AnswersFromAnotherAddressAreNotTaken) {
    openWindowOnModules(1);
    const QString path = writeImage();
    fromMenu([&](fota& w) {
        aimAtModule(w);
        chooseAndStart(w, path);
        const sim::Outgoing answer = firstAnswer();
        // Sends the module's genuine first answer, but from the loopback address.
        sendFrom(QStringLiteral("127.0.0.1"), answer.datagram, answer.destination);
        settle(1200);  // past the pause the answer would start
        // Only the first request reached the host; the answer from elsewhere started no block.
        EXPECT_EQ(upgradeHost.requests(), 1u) << "the start answer from elsewhere started nothing";
        // The status still shows its initial single space.
        EXPECT_EQ(statusOf(w), QStringLiteral(" "));
        // The same datagram from the module's address is taken, and the window sends its second
        // request.
        sendFrom(moduleAddress(), answer.datagram, answer.destination);
        EXPECT_TRUE(waitFor([&] { return upgradeHost.requests() == 2u; }))
            << "the module's own answer is taken";
    });
}

TEST_F(HeldUpgradeWindow, UnknownStepEndsTheUpgradeWithItsCode) {
    openWindowOnModules(1);
    const QString path = writeImage();
    fromMenu([&](fota& w) {
        aimAtModule(w);
        chooseAndStart(w, path);
        const sim::Outgoing answer = firstAnswer();
        // Step 0x42 with an empty body, sent from the module's address, ends the upgrade with that
        // code in the status.
        sendFrom(moduleAddress(), upgrade::upgradeDatagram(upgrade::kFromModule, 0x42, {}),
                 answer.destination);
        ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级失败(0x42)"), 3000)) << qPrintable(statusOf(w));
        EXPECT_TRUE(in<QAbstractButton>(w, kStart)->isEnabled());
        settle(2500);
        // Only the start request was ever sent, though 2500 ms would cover a repeat.
        EXPECT_EQ(upgradeHost.requests(), 1u) << "no repeat after the end";
    });
}

// Files refused with a message naming them, before anything is sent.
struct BadFile {
    const char* name;
    Bytes bytes;
    const char* message;  // what the message box says before the path
};

class BadImage : public UpgradeWindow, public testing::WithParamInterface<BadFile> {};

TEST_P(BadImage, IsRefusedWithAMessageNamingItAndNothingIsSent) {
    openWindowOnModules(1);
    const QString path = writeFile(QString::fromUtf8(GetParam().name), GetParam().bytes);
    fromMenu([&](fota& w) {
        aimAtModule(w);
        // The message is expected with the path filled in, before the start click.
        prompter.expect(QString::fromUtf8(GetParam().message).arg(path));
        chooseAndStart(w, path);
        EXPECT_TRUE(prompter.satisfied());
        // Start stays usable after the refusal.
        EXPECT_TRUE(in<QAbstractButton>(w, kStart)->isEnabled());
    });
    settle(500);
    EXPECT_EQ(upgradeHost.requests(), 0u);
}

// The empty and 19-byte files lack the 20-byte header. The third declares 10485760 bytes but
// carries only 1024 after its header, 1044 bytes in all, and the message counts the 1024.
INSTANTIATE_TEST_SUITE_P(
    Files, BadImage,
    testing::Values(BadFile{"empty.bin", {}, "固件文件不完整: %1\n只有 0 字节, 不足 20 字节的文件头"},
                    BadFile{"nineteen.bin", Bytes(19, 7),
                            "固件文件不完整: %1\n只有 19 字节, 不足 20 字节的文件头"},
                    BadFile{"declares-ten-mib.bin", firmwareFile(10485760, 1024),
                            "固件文件不完整: %1\n文件头声明 10485760 字节, 文件只有 1024 字节"}),
    [](const auto& tested) {
        // Test names may hold only letters, digits and underscores, so "declares-ten-mib.bin"
        // becomes "declarestenmib".
        std::string name = tested.param.name;
        std::erase(name, '-');
        return name.substr(0, name.find('.'));
    });

TEST_F(UpgradeWindow, DirectoryIsRefused) {
    openWindowOnModules(1);
    fromMenu([&](fota& w) {
        aimAtModule(w);
        // A directory fails to open and is named after "can not open!!!".
        prompter.expect(QStringLiteral("can not open!!!\n%1").arg(folder.path()));
        chooseAndStart(w, folder.path());
    });
    settle(500);
    EXPECT_EQ(upgradeHost.requests(), 0u);
}

TEST_F(UpgradeWindow, BroadcastOrMistypedAddressIsRefused) {
    openWindowOnModules(1);
    const QString path = writeImage();
    fromMenu([&](fota& w) {
        // A broadcast address and a three-part address are each refused in the same window, each
        // with its own message.
        for (const QString& address : {QStringLiteral("255.255.255.255"), QStringLiteral("198.51.100")}) {
            in<QLineEdit>(w, kTargetAddress)->setText(address);
            prompter.expect(QStringLiteral("IP地址无效: %1").arg(address));
            chooseAndStart(w, path);
            EXPECT_TRUE(prompter.satisfied()) << qPrintable(address);
        }
    });
    settle(500);
    EXPECT_EQ(upgradeHost.requests(), 0u);
}

// Root reads any file: this test runs itself again without the capabilities that override file modes.
TEST_F(UpgradeWindow, UnreadableFileIsRefused) {
    // A set variable means this run is the child started below, and the path names the file the
    // parent made unreadable.
    const QByteArray given = qgetenv("NORVANE_UNREADABLE_IMAGE");
    QString path = QString::fromLocal8Bit(given);
    if (path.isEmpty()) {
        path = writeImage();
        // Clears every permission bit; access() then shows whether this user can still read the
        // file.
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
        // If the file is still readable, the process has capabilities that pass over file modes,
        // as root has.
        if (::access(QFile::encodeName(path).constData(), R_OK) == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv is missing, and this user reads any file";
            // Parent and child share the namespace, so the child can bind the upgrade port only
            // once this process lets it go.
            upgradeServer->stop();  // the child serves the port
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("NORVANE_UNREADABLE_IMAGE"), path);
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            // setpriv drops all inheritable capabilities and removes the two that override read
            // permission from the bounding set. It then runs only this test in the child.
            child.start(setpriv, {QStringLiteral("--inh-caps=-all"),
                                  QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                                  QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                                  QStringLiteral("--gtest_filter=UpgradeWindow.UnreadableFileIsRefused")});
            ASSERT_TRUE(child.waitForFinished(60000));
            const QString output = QString::fromLocal8Bit(child.readAll());
            EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
            // An exit code of 0 alone would also come from a filter that ran nothing, hence the
            // check for the PASSED line.
            EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(output);
            return;
        }
    }
    // Reached in the child, or directly when the user already lacks read access.
    ASSERT_NE(::access(QFile::encodeName(path).constData(), R_OK), 0) << "the file is still readable";
    openWindowOnModules(1);
    fromMenu([&](fota& w) {
        aimAtModule(w);
        prompter.expect(QStringLiteral("can not open!!!\n%1").arg(path));
        chooseAndStart(w, path);
    });
    settle(500);
    EXPECT_EQ(upgradeHost.requests(), 0u);
}

TEST_F(UpgradeWindow, CardAddressThatCannotBeBoundIsReported) {
    // No card of the test's namespace holds this address.
    prompter.expect(QStringLiteral("绑定失败!"));
    fota upgradeWindow(prompter, moduleAddress(), QHostAddress(QStringLiteral("203.0.113.77")));
    EXPECT_TRUE(prompter.satisfied());
}

TEST_F(UpgradeWindow, MenuOnAChosenCardTellsItsAddressFirst) {
    openWindowOnModules(1);
    auto* cards = control<QComboBox>(ids::main_window::kCardList);
    // A second entry is needed for index 1 to be chosen.
    ASSERT_GE(cards->count(), 2);
    cards->setCurrentIndex(1);
    // Expected before the menu is used, so this prompt must come before the upgrade window opens.
    prompter.expect(session->cards()[0].address.toString());
    fromMenu([&](fota& w) {
        aimAtModule(w);
        chooseAndStart(w, writeImage());
        ASSERT_TRUE(waitForStatus(w, QStringLiteral("升级成功"), 20000)) << qPrintable(statusOf(w));
    });
    // The upgrade still completes from the menu with another card chosen.
    EXPECT_EQ(upgradeHost.assembledImage(), payload);
}

}  // namespace
}  // namespace norvane::ui::test
