// The main window as a whole: title, menus, the card list, the openers, the commands not provided, the
// settings seam, and its fit on a small screen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/settings_store.h"
#include "controls/status_text.h"
#include "features/apn.h"
#include "features/dornupload.h"
#include "features/feedback.h"
#include "features/flash.h"
#include "features/gps.h"
#include "features/httpc.h"
#include "features/mqtt.h"
#include "features/netbreak.h"
#include "features/poweroff.h"
#include "ids/about_ids.h"
#include "ids/main_window_ids.h"
#include "ip_command.h"
#include "live/ctrl.h"
#include "live/debug.h"
#include "live/moto.h"
#include "live/pwm.h"
#include "logic/sequence.h"
#include "logic/timer.h"
#include "logic/xyap.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// The text the window shows in a message box for each command it does not provide; the test
// expects it once per menu entry.
const QString kNotProvided = QStringLiteral("此功能尚未提供");
// Without a chosen module, most openers put this text on the status line, while the control panel
// shows it in a message box.
const QString kChooseModule = QStringLiteral("请选择一个设备");

// Each test opens the window itself, with openAlone for an empty network or openWindowOnModules
// where a module must answer.
class MainWindow : public WindowFixture {
  protected:
    // No module answers on this port: the window searches an empty network.
    void openAlone() {
        startModules(sim::plausibleRecords(1));
        // One module is started so the host and server exist, then it is made silent, so every
        // search the window runs finds no rows.
        host->faults().setSilent(true);
        openWindow(server->port());
    }

    // Returns the card list's entries in list order, with the default entry first.
    QStringList cardEntries() {
        auto* cards = control<QComboBox>(kCardList);
        QStringList entries;
        for (int i = 0; i < cards->count(); ++i) entries << cards->itemText(i);
        return entries;
    }

    // Picks the next entry of a drop-down list as the user does, with the arrow key.
    void chooseNext(int id) {
        auto* list = control<QComboBox>(id);
        list->setFocus();
        // The arrow key goes through the combo box's own key handling, so the window reacts as it
        // would to a user's choice; setCurrentIndex only places the entry that the arrow moves on
        // from.
        QTest::keyClick(list, Qt::Key_Down);
    }

    QString status() { return control<StatusText>(kStatusLine)->text(); }
};

TEST_F(MainWindow, HasItsTitleAndMenus) {
    openAlone();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane    配置软件           V221"));
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("设备"), QStringLiteral("Tools"), QStringLiteral("帮助")}));
    const std::pair<int, const char*> entries[] = {{kFirmwareUpgradeMenu, "固件升级"},
                                                   {kDeepFactoryResetMenu, "深度恢复出厂"},
                                                   {kImportConfigurationMenu, "导入配置"},
                                                   {kExportConfigurationMenu, "导出配置"},
                                                   {kAboutMenu, "关于 dorn(&A)..."}};
    for (const auto& [id, label] : entries) {
        auto* action = findControl<QAction>(*window, id);
        ASSERT_TRUE(action) << id;
        EXPECT_EQ(action->text(), QString::fromUtf8(label)) << id;
    }
}

TEST_F(MainWindow, TheAboutEntryShowsTheAboutWindow) {
    openAlone();
    QString title, ok;
    QStringList texts;
    // trigger() below does not return while the about window runs modally, so this timer fires
    // inside that modal loop, reads the window's title and labels, and clicks OK so that trigger()
    // returns.
    QTimer::singleShot(100, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about) return;
        title = about->windowTitle();
        for (QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
        if (auto* button = findControl<QPushButton>(*about, ids::about::kOk)) {
            ok = button->text();
            button->click();
        }
    });
    findControl<QAction>(*window, kAboutMenu)->trigger();
    EXPECT_EQ(title, QStringLiteral("关于 dorn"));
    EXPECT_TRUE(texts.contains(QStringLiteral("dorn，1.0 版"))) << qPrintable(texts.join(QLatin1Char('|')));
    EXPECT_EQ(ok, QStringLiteral("确定"));
}

TEST_F(MainWindow, EveryCommandNotProvidedSaysSo) {
    openAlone();
    // Each entry gets its own expectation, so an entry that shows nothing fails under its own id.
    for (const int id : {kImportConfigurationMenu, kExportConfigurationMenu}) {
        prompter.expect(kNotProvided);
        findControl<QAction>(*window, id)->trigger();
        EXPECT_TRUE(prompter.satisfied()) << id;
    }
}

TEST_F(MainWindow, OpenersAskForAModuleFirst) {
    openAlone();
    settle(600);  // the first search has run and found nothing
    constexpr int kOpenersTellingTheStatusLine[] = {kDeviceInfo,         kFirmwareUpgrade,
                                                    kMqttSettings,       kHttpSettings,
                                                    kApnSettings,        kGpsSettings,
                                                    kAutoUploadSettings, kCommTimeoutSettings,
                                                    kPowerOffSettings,   kOutputFeedbackSettings,
                                                    kStrobeSettings,     kTimerSettings,
                                                    kLinkageSettings,    kSequenceSettings,
                                                    kPwmSettings,        kMotorSettings,
                                                    kDebugMonitor};
    for (const int id : kOpenersTellingTheStatusLine) {
        // Resetting the line first makes each opener write the message itself; without this, the
        // previous opener's message would pass the check.
        control<StatusText>(kStatusLine)->setShownText(QStringLiteral("状态:"));
        QTest::mouseClick(control<QAbstractButton>(id), Qt::LeftButton);
        EXPECT_EQ(status(), kChooseModule) << id;
    }
    // The control panel says so in a message box.
    prompter.expect(kChooseModule);
    QTest::mouseClick(control<QAbstractButton>(kControlPanel), Qt::LeftButton);
    EXPECT_TRUE(prompter.satisfied());
}

// The window a click on `id` opened modally, closed again so the click returns.
template <typename Window>
bool opensModally(QAbstractButton* opener) {
    bool opened = false;
    // The click blocks in the modal window's loop; the timer checks the window's type there and
    // closes whatever modal widget is up, of the right type or not, so the click always returns.
    QTimer::singleShot(300, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        opened = window != nullptr;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    // False when no modal window of type Window was active 300 ms after the click.
    return opened;
}

TEST_F(MainWindow, TheFeatureOpenersOpenTheirWindowsOnTheModule) {
    // One answering module, so the openers do not stop at the choose-a-module message.
    openWindowOnModules(1);
    EXPECT_TRUE(opensModally<ctrl>(control<QAbstractButton>(kControlPanel)));
    EXPECT_TRUE(opensModally<pwm>(control<QAbstractButton>(kPwmSettings)));
    EXPECT_TRUE(opensModally<moto>(control<QAbstractButton>(kMotorSettings)));
    EXPECT_TRUE(opensModally<timer>(control<QAbstractButton>(kTimerSettings)));
    EXPECT_TRUE(opensModally<xyap>(control<QAbstractButton>(kLinkageSettings)));
    EXPECT_TRUE(opensModally<dornupload>(control<QAbstractButton>(kAutoUploadSettings)));
    EXPECT_TRUE(opensModally<netbreak>(control<QAbstractButton>(kCommTimeoutSettings)));
    EXPECT_TRUE(opensModally<poweroff>(control<QAbstractButton>(kPowerOffSettings)));
    EXPECT_TRUE(opensModally<feedback>(control<QAbstractButton>(kOutputFeedbackSettings)));
    EXPECT_TRUE(opensModally<flash>(control<QAbstractButton>(kStrobeSettings)));
    EXPECT_TRUE(opensModally<mqtt>(control<QAbstractButton>(kMqttSettings)));
    EXPECT_TRUE(opensModally<httpc>(control<QAbstractButton>(kHttpSettings)));
    EXPECT_TRUE(opensModally<apn>(control<QAbstractButton>(kApnSettings)));
    EXPECT_TRUE(opensModally<gps>(control<QAbstractButton>(kGpsSettings)));
    EXPECT_TRUE(opensModally<sequence>(control<QAbstractButton>(kSequenceSettings)));

    // The monitor is one window for the whole run, shown and raised again by every click.
    QTest::mouseClick(control<QAbstractButton>(kDebugMonitor), Qt::LeftButton);
    // The same reference is checked after the second click, so that click must show the very
    // window the first click made.
    debug& monitor = showDebugMonitor();
    EXPECT_TRUE(monitor.isVisible());
    monitor.close();
    QTest::mouseClick(control<QAbstractButton>(kDebugMonitor), Qt::LeftButton);
    EXPECT_TRUE(monitor.isVisible());
    monitor.close();
}

TEST_F(MainWindow, TheLockHelpAndThePasswordDisplay) {
    openAlone();
    prompter.expect(QStringLiteral(
        "启用后，必须输入用户名和密码，才能搜索 保存 恢复出厂 等操作，如果忘记密码，必须用按键恢复出厂"
        "（将丢失所有参数）"));
    QTest::mouseClick(control<QAbstractButton>(kLockHelp), Qt::LeftButton);
    EXPECT_TRUE(prompter.satisfied());
    auto* password = control<QLineEdit>(kPassword);
    // Checking the box shows the password in plain text and moves the focus to the password box;
    // unchecking it hides the password again.
    QTest::mouseClick(control<QCheckBox>(kShowPassword), Qt::LeftButton);
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(window->focusWidget(), password);
    QTest::mouseClick(control<QCheckBox>(kShowPassword), Qt::LeftButton);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST_F(MainWindow, TheSerialModeNeedsAModule) {
    openAlone();
    // After the first search has found nothing, changing the serial mode is refused with the
    // choose-a-module message.
    settle(600);
    chooseNext(kSerialMode);
    EXPECT_EQ(status(), kChooseModule);
}

TEST_F(MainWindow, ChoosingAModeAppliesTheRules) {
    openWindowOnModules(1);
    auto* mode = control<QComboBox>(kTcpBMode);
    mode->setCurrentIndex(1);  // TCP_SERVER, as shown
    control<QComboBox>(kTcpBRegistrationMode)->setCurrentIndex(0);
    chooseNext(kTcpBMode);  // TCP_CLIENT
    EXPECT_TRUE(control(kTcpBTarget)->isEnabled());
    EXPECT_TRUE(control(kTcpBRegistrationMode)->isEnabled());
    // With the registration mode on its first entry, the registration data box stays closed.
    EXPECT_FALSE(control(kTcpBRegistration)->isEnabled());
    chooseNext(kTcpBRegistrationMode);  // a registration mode: its data box opens
    EXPECT_TRUE(control(kTcpBRegistration)->isEnabled());

    // Index 0 is the starting point; each arrow press below moves one entry on and applies that
    // entry's rules.
    control<QComboBox>(kSerialMode)->setCurrentIndex(0);
    chooseNext(kSerialMode);  // ModbusTcp转RTU
    EXPECT_TRUE(control(kSerialMaster)->isEnabled());
    chooseNext(kSerialMode);  // 一问一答
    EXPECT_FALSE(control(kSerialMaster)->isEnabled());
    EXPECT_TRUE(control(kResponseTimeout)->isEnabled());
}

TEST_F(MainWindow, TheCardListHoldsEveryAddressOfEveryCard) {
    // Adds a second address to nvt0 before the window lists the cards, so the list must show both
    // of its addresses.
    ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("198.51.100.9/24"),
        QStringLiteral("dev"), QStringLiteral("nvt0")});
    openAlone();
    EXPECT_EQ(cardEntries(),
              (QStringList{QStringLiteral(" 默认   (若搜不到设备，请选择对应的网卡)"),
                           QStringLiteral("198.51.100.1 | nvt0"), QStringLiteral("198.51.100.9 | nvt0")}));
    EXPECT_EQ(control<QComboBox>(kCardList)->currentIndex(), 0);
    // EXPECT_EQ does not stop the test, so the added address is removed even when the list is
    // wrong, and later tests see the interface as it was.
    ip({QStringLiteral("addr"), QStringLiteral("del"), QStringLiteral("198.51.100.9/24"),
        QStringLiteral("dev"), QStringLiteral("nvt0")});
}

TEST_F(MainWindow, ACardThatCannotBeBoundIsReportedAndWorkGoesOn) {
    ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("198.51.100.9/24"),
        QStringLiteral("dev"), QStringLiteral("nvt0")});
    // Two answering modules, so the search after the bind error has rows to find.
    startModules(sim::plausibleRecords(2));
    openWindow(server->port());
    ASSERT_TRUE(waitFor([&] { return rows() == 2; }));
    // The address is gone by the time the user picks it.
    ip({QStringLiteral("addr"), QStringLiteral("del"), QStringLiteral("198.51.100.9/24"),
        QStringLiteral("dev"), QStringLiteral("nvt0")});
    // The first arrow moves to the first address, which still exists; the second reaches the
    // removed address, whose bind fails.
    chooseNext(kCardList);
    prompter.expect(QStringLiteral("socket bind error"));
    chooseNext(kCardList);
    EXPECT_TRUE(prompter.satisfied());
    // After the failure, a new search still finds both modules.
    QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return rows() == 2; })) << rows();
}

// Gives the window its settings and notes what it looks like when it reads and writes them.
class RecordedSettings final : public SettingsStore {
  public:
    // Counts each read and hands back the given settings with an empty second part.
    settings::SettingsRead read() override {
        ++reads;
        return {given, {}};
    }
    // Keeps every settings value written, in order, so the test can compare it.
    std::string write(const settings::ToolSettings& settings) override {
        written.push_back(settings);
        return {};
    }

    // What each read returns; the test fills it in before opening the window.
    settings::ToolSettings given;
    int reads = 0;
    std::vector<settings::ToolSettings> written;
};

TEST_F(MainWindow, StartUpReadsTheSettingsOnceAndCloseWritesThemBack) {
    RecordedSettings settings;
    settings.given = {.crossRouter = true,
                      .ranges = {{{198, 51, 100, 1}, {198, 51, 100, 254}}},
                      .remember = true,
                      .lockInUse = true,
                      .user = "operator",
                      .password = "pw"};
    startModules(sim::plausibleRecords(1));
    openWindow(server->port(), &settings);
    // Start-up reads the settings exactly once.
    EXPECT_EQ(settings.reads, 1);
    EXPECT_TRUE(control<QCheckBox>(kSearchWithLock)->isChecked()) << "使用锁搜索 as kept";
    EXPECT_FALSE(control<QCheckBox>(kCrossRouter)->isChecked())
        << "跨路由器搜 is kept, never applied at start";
    // The first search still runs by broadcast, after the settings are read.
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    // Nothing is written while the window stays open.
    EXPECT_TRUE(settings.written.empty());

    // The box is already clear; closing writes what the box shows, so crossRouter comes back false
    // although true was given.
    control<QCheckBox>(kCrossRouter)->setChecked(false);
    window->close();
    // Closing writes exactly once.
    ASSERT_EQ(settings.written.size(), 1u);
    settings::ToolSettings expected = settings.given;
    expected.crossRouter = false;
    EXPECT_EQ(settings.written.front(), expected) << "the ranges and the lock come back as they were";
    EXPECT_EQ(settings.reads, 1);
}

// Every shown control lies inside the window and gets at least the room it needs.
void expectNothingClipped(const QWidget& window) {
    const QRect inside = window.rect();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Hidden widgets are skipped, as are widgets whose object name does not start with 'c'.
        if (!w->isVisible() || !w->objectName().startsWith(QLatin1Char('c'))) continue;
        // mapTo gives the widget's corner in window coordinates, so nested widgets are tested
        // against the window's own rectangle.
        const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(at)) << qPrintable(w->objectName()) << " lies outside the window";
        // minimumSizeHint is the least size the widget's content needs; a widget smaller than that
        // counts as clipped.
        const QSize needed = w->minimumSizeHint();
        EXPECT_GE(w->width(), needed.width()) << qPrintable(w->objectName());
        EXPECT_GE(w->height(), needed.height()) << qPrintable(w->objectName());
    }
}

TEST_F(MainWindow, FitsASmallScreenAndGrowsOnALargeOne) {
    // Three modules, so the list has rows to lay out.
    openWindowOnModules(3);
    // A 1366x768 screen less a task bar and the window's title bar.
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.width(), 1366);
    // 768 - 40 - 30 leaves 698 pixels of height.
    EXPECT_LE(least.height(), 768 - 40 - 30);
    window->resize(1366, 768 - 40 - 30);
    QTest::qWait(50);
    expectNothingClipped(*window);
    // The list's height at 698 pixels, kept to compare after the window grows by 312 pixels to
    // 1010.
    const int listHeight = list().height();
    window->resize(1920, 1080 - 70);
    QTest::qWait(50);
    expectNothingClipped(*window);
    // Of the 312 extra pixels of height, more than 200 must go to the list.
    EXPECT_GT(list().height(), listHeight + 200);
    EXPECT_GT(list().width(), 700);
}

}  // namespace
}  // namespace norvane::ui::test
