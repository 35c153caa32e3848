// The main window's search, device list, selection and clock poll against virtual modules over real UDP.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/route.h"
#include "controls/status_text.h"
#include "ids/main_window_ids.h"
#include "record/layout.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

using record::DeviceRecord;

class DiscoveryWindow : public WindowFixture {};

// All three rows show the same address in column 0 and are told apart by the last MAC digit, row +
// 1. The last row ends up selected with no user input.
TEST_F(DiscoveryWindow, TheFirstSearchListsEveryModuleWithoutAClick) {
    openWindowOnModules(3);
    const char* const names[] = {"一号车间", "二号车间", "仓库"};
    const char* const firmware[] = {"V10020", "V10030", "V10020"};
    const char* const models[] = {"NV-3232", "NV-1616", "NV-0808"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(row, 0), QStringLiteral("198.51.100.1")) << row;
        EXPECT_EQ(cell(row, 1), QStringLiteral("02-4E-56-00-00-0%1").arg(row + 1)) << row;
        EXPECT_EQ(cell(row, 2), QString::fromUtf8(firmware[row])) << row;
        EXPECT_EQ(cell(row, 3), QString::fromUtf8(models[row])) << row;
        EXPECT_EQ(cell(row, 4), QString::fromUtf8(names[row])) << row;
    }
    EXPECT_EQ(window->selectedIndex(), 2);
    EXPECT_TRUE(prompter.satisfied());
}

// The detail fields belong to the third module, the one selected after the first search.
TEST_F(DiscoveryWindow, TheNewestModuleIsShownWholeThoughItsReplyCameInPieces) {
    openWindowOnModules(3);
    // What the third module reports, from the first items of its reply to the last.
    const std::pair<int, const char*> shown[] = {
        {kMac, "02-4E-56-00-00-03"},
        {kIpAddress, "198.51.100.12"},
        {kSubnetMask, "255.255.255.0"},
        {kUserName, "admin"},
        {kBaudRate, "9600"},
        {kRtuAddress, "3"},
        {kTcpATarget, "tcp-a.example.net"},
        {kTcpBTarget, "tcp-b.example.net"},
        {kTcpBTargetPort, "9000"},
        {kCanBaudRate, "250000"},
        {kNetworkMode, "4G做WAN,网口做LAN"},
        {kTcpAStatus, "已连接的客户端(1)"},
        {kTcpBStatus, "未连接到服务器"},
        {kMqttStatus, "已连接"},
        {kFourGSignal, "23"},
        {kImei, "861234000000003"},
        {kMappedIp, "198.51.100.102"},
        {kGpsSatellites, "1 "},
        {kLatitude, "31.230416"},
        {kLongitude, "121.473701"},
    };
    for (const auto& [id, text] : shown) {
        QWidget* c = control(id);
        // Any control that is neither a combo box nor a line edit is taken to be a StatusText; an
        // id of another kind would be cast wrongly.
        const QString showing = qobject_cast<QComboBox*>(c)   ? static_cast<QComboBox*>(c)->currentText()
                                : qobject_cast<QLineEdit*>(c) ? static_cast<QLineEdit*>(c)->text()
                                                              : static_cast<StatusText*>(c)->text();
        EXPECT_EQ(showing, QString::fromUtf8(text)) << id;
    }
    EXPECT_TRUE(control<QCheckBox>(kCan)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(kHttpClient)->isChecked());
}

// The list must expose 3 rows by 5 columns to accessibility tools, and a cell's accessible name is
// its text: here row 1's name column.
TEST_F(DiscoveryWindow, TheListExposesRowsAndCells) {
    openWindowOnModules(3);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list());
    ASSERT_TRUE(view && view->tableInterface());
    EXPECT_EQ(view->tableInterface()->rowCount(), 3);
    EXPECT_EQ(view->tableInterface()->columnCount(), 5);
    QAccessibleInterface* name = view->tableInterface()->cellAt(1, 4);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("二号车间"));
}

// Module i's clock reads 2024-05-(18 + i) 08:30:00 with weekday w_i.
void setClock(DeviceRecord& r, std::uint8_t day, std::uint8_t weekday) {
    // The year counts from 1900 and the month from zero, so 124 and 4 read as 2024-05. Weekday 0
    // is Sunday and 6 is Saturday.
    const std::array<std::uint8_t, 8> clock{124, 4, day, 8, 30, 0, weekday, 0};
    std::ranges::copy(clock, r.field(record::offset::kClock, 8).begin());
}

TEST_F(DiscoveryWindow, AClickShowsTheModuleAndTheClockPollFollowsIt) {
    auto records = sim::plausibleRecords(3);
    setClock(records[0], 18, 6);
    setClock(records[1], 19, 0);
    setClock(records[2], 20, 9);  // no such weekday: it reads as Sunday
    // The clocks are set before the modules start, so the first answers already carry them.
    startModules(records);
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 3; }));
    auto* clock = control<StatusText>(kClockText);
    // The poll starts on the selected last row, so day 20 shows first. Its weekday 9 is out of
    // range and displays as Sunday.
    ASSERT_TRUE(waitFor([&] { return clock->text() == QStringLiteral("2024-05-20 08:30:00  星期日"); }))
        << qPrintable(clock->text());
    // The out-of-range weekday is stored as 0 in the device list too, not only shown as Sunday.
    EXPECT_EQ(devices()[2].u8(record::offset::kClock + 6), 0);
    EXPECT_EQ(clock->accessibleDescription(), clock->text());

    // Selecting a row moves the details and the clock poll together: row 0 then shows day 18,
    // Saturday (weekday 6).
    clickRow(0);
    EXPECT_EQ(window->selectedIndex(), 0);
    EXPECT_EQ(control<QLineEdit>(kMac)->text(), QStringLiteral("02-4E-56-00-00-01"));
    EXPECT_TRUE(waitFor([&] { return clock->text() == QStringLiteral("2024-05-18 08:30:00  星期六"); }))
        << qPrintable(clock->text());

    clickRow(1);
    EXPECT_EQ(control<QLineEdit>(kMac)->text(), QStringLiteral("02-4E-56-00-00-02"));
    EXPECT_TRUE(waitFor([&] { return clock->text() == QStringLiteral("2024-05-19 08:30:00  星期日"); }))
        << qPrintable(clock->text());
}

// With no row under the click, the selection clears to -1 and the status line asks the user to
// pick a device.
TEST_F(DiscoveryWindow, AClickBesideEveryRowSelectsNothing) {
    openWindowOnModules(3);
    clickBelowRows();
    EXPECT_EQ(window->selectedIndex(), -1);
    auto* status = control<StatusText>(kStatusLine);
    EXPECT_EQ(status->text(), QStringLiteral("请选择一个设备"));
    EXPECT_EQ(status->accessibleDescription(), status->text());
}

TEST_F(DiscoveryWindow, TheKeyboardPicksARowAsAClickDoes) {
    openWindowOnModules(3);
    list().setFocus();
    // Selection starts on row 2, so Up lands on row 1 and fills its details as a click would.
    QTest::keyClick(&list(), Qt::Key_Up);
    EXPECT_EQ(window->selectedIndex(), 1);
    EXPECT_EQ(control<QLineEdit>(kMac)->text(), QStringLiteral("02-4E-56-00-00-02"));
}

TEST_F(DiscoveryWindow, SearchEmptiesTheListAndFillsItAgain) {
    openWindowOnModules(3);
    // The click clears rows, devices and selection at once, before any reply arrives.
    control<QPushButton>(kSearch)->click();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(devices().count(), 0u);
    EXPECT_EQ(window->selectedIndex(), -1);
    ASSERT_TRUE(waitFor([&] { return rows() == 3; }));
    // After settling there are still exactly 3 rows, so late replies add no duplicates; order and
    // last-row selection match the first search.
    settle();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(cell(0, 4), QStringLiteral("一号车间"));
    EXPECT_EQ(window->selectedIndex(), 2);
}

TEST_F(DiscoveryWindow, ACrossRouterSearchWithoutRangesOpensTheRangesWindowAndSendsNothing) {
    openWindowOnModules(3);
    control<QCheckBox>(kCrossRouter)->setChecked(true);
    bool opened = false;
    // The timer fires while the ranges dialog runs its own loop; closing it lets the search click
    // return.
    QTimer::singleShot(200, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = qobject_cast<route*>(modal) != nullptr;
        if (modal) modal->close();
    });
    control<QPushButton>(kSearch)->click();
    EXPECT_TRUE(opened);
    settle(600);
    EXPECT_EQ(rows(), 0);  // nothing was broadcast
}

}  // namespace
}  // namespace norvane::ui::test
