// The range sweep across a router: the tool's segment holds one local module; behind the router, on the
// module segment, a module answers on each of several addresses. Only the sweep reaches those, and commands
// then reach them unicast.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <set>

#include "app/settings_store.h"
#include "controls/status_text.h"
#include "ids/main_window_ids.h"
#include "ip_command.h"
#include "namespace_scope.h"
#include "record/layout.h"
#include "sim/access_lock.h"
#include "udp_probe.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// `read` hands back whatever the test put in `given`; `write` discards what it is given, so each
// test's settings stay as set.
class GivenSettings final : public SettingsStore {
  public:
    settings::SettingsRead read() override { return {given, {}}; }
    std::string write(const settings::ToolSettings&) override { return {}; }
    settings::ToolSettings given;
};

// Behind the router: modules on these addresses of the module segment; the one at .40 lies outside the
// swept range 203.0.113.1-203.0.113.30.
const char* const kFarAddresses[] = {"203.0.113.10", "203.0.113.20", "203.0.113.30", "203.0.113.40"};

// `SetUp` adds four addresses to device nvt3 in the module namespace. It starts the local module
// in the tool's namespace, then one server per far address inside the module namespace.
class AcrossTheRouter : public WindowFixture {
  protected:
    void SetUp() override {
        const std::string moduleSegment = norvane::test::namespaceFromEnv("NVT_NS_HOST_B");
        // "replace": the namespace lives as long as the test program, across its tests.
        for (const char* address : kFarAddresses)
            ip({QStringLiteral("-n"), QString::fromStdString(moduleSegment), QStringLiteral("addr"),
                QStringLiteral("replace"), QLatin1String(address) + QStringLiteral("/24"),
                QStringLiteral("dev"), QStringLiteral("nvt3")});
        // One record serves the local module and one each far address: far host i gets record i +
        // 1, so `farHosts[0]` answers at .10 and `farHosts[1]` at .20.
        std::vector<record::DeviceRecord> records = sim::plausibleRecords(1 + std::size(kFarAddresses));
        startModules({records[0]});  // the local module, in the tool's namespace
        // The servers below are built while this scope is open, so they bind inside the module
        // segment's namespace.
        const norvane::test::NamespaceScope inside(moduleSegment);
        for (std::size_t i = 0; i < std::size(kFarAddresses); ++i) {
            farHosts.push_back(std::make_unique<sim::ModuleHost>(std::vector{records[i + 1]}));
            farServers.push_back(std::make_unique<sim::SimServer>(
                *farHosts.back(),
                sim::Endpoint{QHostAddress(QLatin1String(kFarAddresses[i])), server->port()}));
            ASSERT_TRUE(farServers.back()->start()) << qPrintable(farServers.back()->errorString());
        }
    }
    void TearDown() override { farServers.clear(); }

    void open() {
        // The range ends at .30, so the module at .40 is never swept.
        settings.given.ranges = {{{203, 0, 113, 1}, {203, 0, 113, 30}}};
        openWindow(server->port(), &settings);
    }
    std::set<QString> listedAddresses() {
        std::set<QString> addresses;
        for (int row = 0; row < rows(); ++row) addresses.insert(cell(row, 0));
        return addresses;
    }
    // "搜索设备" with "跨路由器搜": the sweep window closes by itself once the 30 addresses are swept.
    void sweep() {
        control<QCheckBox>(kCrossRouter)->setChecked(true);
        QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
        settle(500);
    }
    QString status() const { return control<StatusText>(kStatusLine)->text(); }
    // Clicks the button and waits up to 4500 ms for the status line; it returns false if the text
    // never comes.
    bool ends(int button, const QString& how) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
        return waitFor([&] { return status() == how; }, 4500);
    }
    int rowOf(const QString& address) {
        for (int row = 0; row < rows(); ++row)
            if (cell(row, 0) == address) return row;
        return -1;
    }

    GivenSettings settings;
    std::vector<std::unique_ptr<sim::ModuleHost>> farHosts;
    std::vector<std::unique_ptr<sim::SimServer>> farServers;
};

TEST_F(AcrossTheRouter, ABroadcastListsOnlyTheLocalModuleAndTheSweepEveryModuleInTheRange) {
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle(500);
    EXPECT_EQ(listedAddresses(), std::set<QString>{QStringLiteral("198.51.100.1")})
        << "the broadcast stops at the router";

    sweep();
    // After the sweep only the three far modules in the range are listed; the local module found
    // by broadcast is gone from the list.
    EXPECT_EQ(listedAddresses(),
              (std::set<QString>{QStringLiteral("203.0.113.10"), QStringLiteral("203.0.113.20"),
                                 QStringLiteral("203.0.113.30")}));
}

TEST_F(AcrossTheRouter, CommandsReachASweptModuleUnicast) {
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    sweep();
    const int row = rowOf(QStringLiteral("203.0.113.20"));
    ASSERT_GE(row, 0);
    clickRow(row);
    EXPECT_TRUE(waitFor([&] { return !control<StatusText>(kClockText)->text().isEmpty(); }, 3000))
        << "the clock poll is answered";
    control<QLineEdit>(kUserName)->setText(QStringLiteral("far-user"));
    ASSERT_TRUE(ends(kSave, QStringLiteral("保存成功"))) << qPrintable(status());
    // Row .20 belongs to `farHosts[1]`, whose record must now hold the typed user name.
    EXPECT_EQ(farHosts[1]->record(0).text(record::offset::kUserName, 64), "far-user");
    ASSERT_TRUE(ends(kReboot, QStringLiteral("重启成功"))) << qPrintable(status());

    // With the box cleared the save goes out by broadcast, which stays on the tool's segment.
    control<QCheckBox>(kCrossRouter)->setChecked(false);
    EXPECT_TRUE(ends(kSave, QStringLiteral("保存失败"))) << "a broadcast does not cross the router";
}

TEST_F(AcrossTheRouter, OnlyALockedSweepFindsALockedModule) {
    // Only the module at .10 is locked, with the same user and password the settings give the
    // window.
    farHosts[0]->update(0, [](record::DeviceRecord& r) { sim::setAccessLock(r, {"admin", "1234"}); });
    settings.given.lockInUse = true;
    settings.given.user = "admin";
    settings.given.password = "1234";
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    sweep();
    EXPECT_GE(rowOf(QStringLiteral("203.0.113.10")), 0) << "the locked sweep finds it";
    // The three in-range modules: .10, .20 and .30.
    EXPECT_EQ(rows(), 3);

    control<QCheckBox>(kSearchWithLock)->setChecked(false);
    sweep();
    EXPECT_EQ(rowOf(QStringLiteral("203.0.113.10")), -1) << "without the lock it stays silent";
    // The unlocked sweep finds .20 and .30 only.
    EXPECT_EQ(rows(), 2);
}

}  // namespace
}  // namespace norvane::ui::test
