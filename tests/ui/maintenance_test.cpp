// The maintenance commands over real UDP: the window against virtual modules that act on them.
#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include "controls/status_text.h"
#include "ids/main_window_ids.h"
#include "record/layout.h"
#include "sim/displayed_items.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// The status line's text when a command runs with no module chosen.
const QString kChooseModule = QStringLiteral("请选择一个设备");

class Maintenance : public WindowFixture {
  protected:
    // Every test starts with the window open on three answering modules, whose displayed items the
    // test controls through displayed.
    void SetUp() override { openWindowOnModules(3, &displayed); }

    QString status() const { return control<StatusText>(kStatusLine)->text(); }
    // Polls the status line for up to ms milliseconds and returns false if it never shows the
    // text.
    bool statusBecomes(const QString& text, int ms = 3000) {
        return waitFor([&] { return status() == text; }, ms);
    }
    // Clicks a control, or triggers a menu entry.
    void run(int id) {
        // Menu entries are QActions; an id that matches no action is clicked as a button or check
        // box.
        if (auto* action = findControl<QAction>(*window, id)) {
            action->trigger();
            return;
        }
        QTest::mouseClick(control<QAbstractButton>(id), Qt::LeftButton);
    }
    // The table's row order need not follow the host's module order, so the row's module is found
    // by MAC; a row that no module owns fails the test and gives module 0.
    std::size_t moduleAt(int row) const {
        const MacAddress mac = devices()[static_cast<std::size_t>(row)].mac();
        for (std::size_t i = 0; i < host->moduleCount(); ++i)
            if (host->record(i).mac() == mac) return i;
        ADD_FAILURE() << "no module for row " << row;
        return 0;
    }
    int rowOf(const MacAddress& mac) const {
        const auto index = session->find(mac);
        // Returns -1 when the session holds no device with that MAC.
        return index ? static_cast<int>(*index) : -1;
    }
    // A command in progress locks these buttons by disabling them.
    bool locked(int id) const { return !control<QPushButton>(id)->isEnabled(); }

    sim::DisplayedItems displayed;  // outlives the host, which the fixture holds
};

struct ResetCase {
    const char* name;
    int command;
    const char* waiting;
    const char* succeeded;
    std::size_t offset;  // a byte the command puts back as the factory made it
};

// Runs once for each ResetCase in the INSTANTIATE_TEST_SUITE_P below.
class Resets : public Maintenance, public testing::WithParamInterface<ResetCase> {};

TEST_P(Resets, ReachOnlyTheAddressedModule) {
    const ResetCase& c = GetParam();
    // Each module's byte is first set to a mark that the plausible record does not hold there, so
    // a restored byte differs from an untouched one.
    constexpr std::uint8_t kMark = 0x01;
    for (std::size_t i = 0; i < host->moduleCount(); ++i) {
        ASSERT_NE(sim::plausibleRecord(i).u8(c.offset), kMark);
        host->update(i, [&](record::DeviceRecord& r) { r.setU8(c.offset, kMark); });
    }
    clickRow(1);
    const std::size_t addressed = moduleAt(1);
    run(c.command);
    // The waiting text shows as soon as the command is sent, and the three buttons stay locked
    // until the answer comes.
    EXPECT_EQ(status(), QString::fromUtf8(c.waiting));
    EXPECT_TRUE(locked(kSave) && locked(kFactoryReset) && locked(kReboot));
    ASSERT_TRUE(statusBecomes(QString::fromUtf8(c.succeeded))) << qPrintable(status());
    EXPECT_FALSE(locked(kSave) || locked(kFactoryReset) || locked(kReboot));
    for (std::size_t i = 0; i < host->moduleCount(); ++i) {
        // Only the addressed module gets the plausible record's byte back; every other module
        // keeps the mark.
        const std::uint8_t expected = i == addressed ? sim::plausibleRecord(i).u8(c.offset) : kMark;
        EXPECT_EQ(host->record(i).u8(c.offset), expected) << "module " << i;
    }
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Commands, Resets,
    testing::Values(ResetCase{"Reboot", kReboot, "正在重启...", "重启成功", record::offset::kDebugMode},
                    ResetCase{"FactoryReset", kFactoryReset, "正在恢复出厂...", "恢复出厂成功", 27},
                    // Only the deep reset puts the network settings back too.
                    ResetCase{"DeepFactoryReset", kDeepFactoryResetMenu, "正在深度恢复出厂...",
                              "深度恢复出厂成功", 5}),
    [](const testing::TestParamInfo<ResetCase>& param) { return std::string(param.param.name); });

TEST_F(Maintenance, AnOrdinaryFactoryResetKeepsTheNetworkSettings) {
    clickRow(0);
    const std::size_t module = moduleAt(0);
    // Offset 5 is the byte the deep reset restores; an ordinary reset must leave the 10 written
    // here.
    host->update(module, [](record::DeviceRecord& r) { r.setU8(5, 10); });
    run(kFactoryReset);
    ASSERT_TRUE(statusBecomes(QStringLiteral("恢复出厂成功")));
    EXPECT_EQ(host->record(module).u8(5), 10);
}

TEST_F(Maintenance, TheRebootOfASilentModuleFails) {
    clickRow(0);
    // The silent module never answers, so the reboot must end in failure within 4 s, and the
    // buttons unlock again.
    host->faults().setSilent(true);
    run(kReboot);
    ASSERT_TRUE(statusBecomes(QStringLiteral("重启失败"), 4000)) << qPrintable(status());
    EXPECT_FALSE(locked(kSave) || locked(kFactoryReset) || locked(kReboot));
}

// The check box's new state is sent, even where the record said the opposite.
TEST_F(Maintenance, DebugModeSendsTheCheckBoxState) {
    clickRow(2);
    const std::size_t module = moduleAt(2);
    auto* box = control<QCheckBox>(kDebugMode);
    ASSERT_FALSE(box->isChecked());
    // The window's copy of the record says debug is on while the box shows it off; the click must
    // send on, as the box now shows.
    devices()[2].setU8(record::offset::kDebugMode, 1);
    run(kDebugMode);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(status(), QStringLiteral("正在启动调试..."));
    // Unlike the resets, switching debug does not lock Save.
    EXPECT_FALSE(locked(kSave));
    ASSERT_TRUE(statusBecomes(QStringLiteral("调试启动成功"))) << qPrintable(status());
    EXPECT_EQ(host->record(module).u8(record::offset::kDebugMode), 1);

    // A second click sends the box's new state, off, and the module's byte goes back to 0.
    run(kDebugMode);
    EXPECT_EQ(status(), QStringLiteral("正在关闭调试..."));
    ASSERT_TRUE(statusBecomes(QStringLiteral("调试关闭成功"))) << qPrintable(status());
    EXPECT_EQ(host->record(module).u8(record::offset::kDebugMode), 0);
}

TEST_F(Maintenance, CalibrationSetsTheModuleClockToThePcsTime) {
    clickRow(0);
    const std::size_t module = moduleAt(0);
    run(kCalibrate);
    EXPECT_EQ(status(), QStringLiteral("正在校准时间..."));
    ASSERT_TRUE(statusBecomes(QStringLiteral("校准成功"))) << qPrintable(status());
    // The fixture's PC reads 2031-07-09 17:42:05, a Wednesday.
    const record::DeviceRecord r = host->record(module);
    // The expected bytes count the year from 1900 and the month from zero, as struct tm does, and
    // the weekday with Sunday as 0; offset 5 is not checked.
    EXPECT_EQ(r.u8(record::offset::kClock), 131);
    EXPECT_EQ(r.u8(record::offset::kClock + 1), 6);
    EXPECT_EQ(r.u8(record::offset::kClock + 2), 9);
    EXPECT_EQ(r.u8(record::offset::kClock + 3), 17);
    EXPECT_EQ(r.u8(record::offset::kClock + 4), 42);
    EXPECT_EQ(r.u8(record::offset::kClock + 6), 3);
}

struct PingCase {
    const char* name;
    bool fails;
    QString shown;
};

class NetworkTest : public Maintenance, public testing::WithParamInterface<PingCase> {};

TEST_P(NetworkTest, TheAnswerClosesTheWaitingBoxAndShowsTheResult) {
    clickRow(0);
    // Sets whether the virtual module answers the ping as a failure.
    displayed.setNetworkTestFails(GetParam().fails);
    run(kNetworkTest);
    // The box is looked up afresh on each call, because it is closed by the end; the call returns
    // null when no visible box has that title.
    const auto pingBox = [&] {
        for (QMessageBox* box : window->findChildren<QMessageBox*>())
            if (box->windowTitle() == QStringLiteral("ping test") && box->isVisible()) return box;
        return static_cast<QMessageBox*>(nullptr);
    };
    ASSERT_NE(pingBox(), nullptr);
    EXPECT_TRUE(pingBox()->text().startsWith(QStringLiteral("正在 ping ")));
    prompter.expect(GetParam().shown);
    // Waits for the scripted result message, after which the waiting box must be gone.
    ASSERT_TRUE(waitFor([&] { return prompter.satisfied(); })) << "no result";
    EXPECT_EQ(pingBox(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, NetworkTest,
                         testing::Values(PingCase{"Passes", false,
                                                  QString::fromUtf8(sim::DisplayedItems::kTestResult.data(),
                                                                    sim::DisplayedItems::kTestResult.size())},
                                         PingCase{"Fails", true, QStringLiteral("测试失败")}),
                         [](const testing::TestParamInfo<PingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Maintenance, TheUserCodeVersionIsTheOneTheModuleReports) {
    // Sets module 1's version to 7, then searches again so the window holds the new record.
    host->update(1, [](record::DeviceRecord& r) { r.setU32(36, 7); });
    QTest::mouseClick(control<QAbstractButton>(kSearch), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rows() == 3; }));
    settle();
    // Module 1's row is found by MAC, because rows need not follow the module order.
    clickRow(rowOf(host->record(1).mac()));
    // The version is shown with four digits, so 7 becomes V0007.
    prompter.expect(QStringLiteral("user code version:V0007"));
    run(kUserCodeVersion);
    EXPECT_TRUE(prompter.satisfied());
}

TEST_F(Maintenance, WithoutASelectionEveryCommandAsksForAModule) {
    // A click below the last row leaves no module chosen.
    clickBelowRows();
    const record::DeviceRecord before = host->record(0);
    for (const int id :
         {kSave, kReboot, kFactoryReset, kDeepFactoryResetMenu, kDebugMode, kUserCodeVersion}) {
        // The line is cleared before each command, so each command must write the message itself.
        control<StatusText>(kStatusLine)->setShownText(QString());
        run(id);
        EXPECT_EQ(status(), kChooseModule) << id;
    }
    // Calibration and the network test ask in a message box instead.
    for (const int id : {kCalibrate, kNetworkTest}) {
        prompter.expect(kChooseModule);
        run(id);
        EXPECT_TRUE(prompter.satisfied()) << id;
    }
    // Allows time for anything sent to arrive; module 0's record must be unchanged and no button
    // left locked.
    settle(700);
    EXPECT_EQ(host->record(0), before);
    EXPECT_FALSE(locked(kSave) || locked(kFactoryReset) || locked(kReboot));
}

}  // namespace
}  // namespace norvane::ui::test
