// The range sweep through the main window: "跨路由器搜" with stored ranges opens the search window, which
// sends the search to every address of the ranges from its own thread; the replies list the modules.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/search.h"
#include "app/settings_store.h"
#include "ids/main_window_ids.h"
#include "ids/search_ids.h"
#include "protocol/lock_prefix.h"
#include "recording_handler.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;
using settings::AddressRange;

// Returns the fixed settings with an empty second part on read. On write it discards the settings
// and returns an empty string.
class GivenSettings final : public SettingsStore {
  public:
    settings::SettingsRead read() override { return {given, {}}; }
    std::string write(const settings::ToolSettings&) override { return {}; }
    settings::ToolSettings given;
};

// The modules answer on every loopback address (127.0.0.0/8) of the test's namespace.
class Sweep : public WindowFixture {
  protected:
    // `recorder` belongs to this class and is destroyed before the base fixture's members, but the
    // server was built with a reference to it, so the server has to go first.
    void TearDown() override { server.reset(); }

    void open(std::vector<AddressRange> ranges, std::size_t modules = 2) {
        // The server listens on any IPv4 address at a system-chosen port, so every 127.x.y.z
        // address of a range reaches it, and the recording handler keeps each datagram that
        // arrives.
        host = std::make_unique<sim::ModuleHost>(sim::plausibleRecords(modules));
        recorder = std::make_unique<RecordingHandler>(*host);
        server = std::make_unique<sim::SimServer>(*recorder,
                                                  sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), 0});
        ASSERT_TRUE(server->start()) << qPrintable(server->errorString());
        // Stored before the window opens, because the window reads its settings at start.
        settings.given.ranges = std::move(ranges);
        openWindow(server->port(), &settings);
        ASSERT_TRUE(waitFor([&] { return rows() == static_cast<int>(modules); })) << "the first search";
        settle();
        control<QCheckBox>(kCrossRouter)->setChecked(true);
        // Throws away the datagrams of the first search, so each test sees only the sweep.
        recorder->take();
    }
    // Runs "搜索设备"; `whileOpen` runs on the search window once it is open.
    void searchAcross(const std::function<void(search&)>& whileOpen = {}) {
        // The 200 ms delay gives the modal search window time to open when there is a callback.
        // The click below blocks in that window's loop, and the timer fires inside it.
        QTimer::singleShot(whileOpen ? 200 : 0, [&] {
            if (auto* open = qobject_cast<search*>(QApplication::activeModalWidget()); open && whileOpen)
                whileOpen(*open);
        });
        QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
    }

    GivenSettings settings;
    std::unique_ptr<RecordingHandler> recorder;
};

TEST_F(Sweep, SendsOneSearchPerAddressAndListsEveryModuleThatAnswers) {
    open({{{127, 0, 0, 1}, {127, 0, 0, 3}},
          {{127, 0, 0, 9}, {127, 0, 0, 5}},
          {{127, 0, 0, 7}, {127, 0, 0, 7}}});
    searchAcross();
    const std::vector<Bytes> sent = recorder->take();
    ASSERT_EQ(sent.size(), 4u) << "each address once, the reversed range skipped";
    for (const Bytes& datagram : sent) {
        ASSERT_EQ(datagram.size(), 121u);
        EXPECT_EQ(datagram[2], 1) << "the cross-router route flag";
        EXPECT_EQ(datagram[3], 0x01);
    }
    ASSERT_TRUE(waitFor([&] { return rows() == 2; }));
    EXPECT_TRUE(cell(0, 0).startsWith(QStringLiteral("127.0.0."))) << qPrintable(cell(0, 0));
}

TEST_F(Sweep, WithTheLockEverySweptDatagramCarriesThePrefixOnce) {
    settings.given.lockInUse = true;
    settings.given.user = "admin";
    // The prefix credential text is expected to be the user followed by the password, "admin" +
    // "1234".
    settings.given.password = "1234";
    open({{{127, 0, 0, 1}, {127, 0, 0, 2}}}, 1);
    searchAcross();
    const std::vector<Bytes> sent = recorder->take();
    ASSERT_EQ(sent.size(), 2u);
    for (const Bytes& datagram : sent) {
        const protocol::PrefixedFrame split = protocol::splitLockPrefix(datagram);
        EXPECT_EQ(split.credentialText, "admin1234");
        EXPECT_EQ(split.frame.size(), 121u) << "the prefix is not added twice";
    }
}

TEST_F(Sweep, OnlyReversedRangesSendNothingAndTheWindowClosesByItself) {
    // Both ranges run backwards, so the sweep has no addresses, sends nothing and must close
    // within a second.
    open({{{127, 0, 0, 9}, {127, 0, 0, 1}}, {{200, 0, 0, 1}, {10, 0, 0, 1}}}, 1);
    QElapsedTimer took;
    took.start();
    searchAcross();
    EXPECT_LT(took.elapsed(), 1000);
    settle();
    EXPECT_TRUE(recorder->take().empty());
}

TEST_F(Sweep, StopClosesTheWindowAtOnceAndNothingMoreIsSent) {
    open({{{127, 0, 0, 0}, {127, 0, 255, 255}}}, 1);
    QElapsedTimer stopped;
    QString shownAtStop;
    searchAcross([&](search& sweep) {
        EXPECT_EQ(sweep.total(), 65536u);
        EXPECT_TRUE(
            findControl<QLabel>(sweep, ids::search::kProgress)->text().endsWith(QStringLiteral("/65536")));
        stopped.start();
        QTest::mouseClick(findControl<QPushButton>(sweep, ids::search::kStop), Qt::LeftButton);
        shownAtStop = findControl<QLabel>(sweep, ids::search::kProgress)->text();
    });
    ASSERT_TRUE(stopped.isValid());
    EXPECT_LT(stopped.elapsed(), 100) << "the window closed at once";
    // The progress label reads "sent/total", so the part before '/' is how many datagrams had gone
    // out when stop was clicked.
    const int sentAtStop = shownAtStop.section(QLatin1Char('/'), 0, 0).toInt();
    EXPECT_GT(sentAtStop, 0);
    EXPECT_LT(sentAtStop, 2000);
    // Waits 600 ms so that any datagram sent after the stop would arrive and be counted.
    settle(600);
    EXPECT_EQ(recorder->take().size(), static_cast<std::size_t>(sentAtStop))
        << "every frame sent is counted, and none came after the stop";
}

}  // namespace
}  // namespace norvane::ui::test
