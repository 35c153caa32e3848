/*
 * Builds the main window from its control tables and keeps it in step with the session. Controls
 * are found by id, the device list shows the session's devices through a model, and session
 * signals refresh rows and show either the newest module or the followed one. Showing is deferred
 * through showTimer_ and the flags newestToShow_ and shownChanged_, and held back while
 * readingControls_ is set, so a burst of replies is shown once and never into controls being read.
 * Settings are read at start-up, and written on close and after the ranges window; the lock
 * credentials reach the session through applyLock.
 */
#include "app/cdorn_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "app/command_table.h"
#include "app/device_list_model.h"
#include "app/device_list_view.h"
#include "app/lock.h"
#include "app/main_window_commands.h"
#include "app/main_window_controls.h"
#include "app/read_controls.h"
#include "app/route.h"
#include "app/search.h"
#include "app/settings_store.h"
#include "app/show_record.h"
#include "controls/control_id.h"
#include "controls/status_text.h"
#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"
#include "prompts/prompter.h"
#include "protocol/lock_prefix.h"
#include "session.h"

namespace norvane::ui {
namespace {

using namespace std::chrono_literals;
using namespace ids::main_window;

// A QTimer only fires once the event loop runs, so the first search starts after the window is
// built and shown.
constexpr auto kFirstSearchDelay = 200ms;
constexpr auto kClockPollPeriod = 1000ms;
// About one repaint: the newest module of a burst is shown once.
constexpr auto kShowDelay = 16ms;

// The lists whose choice enables or disables the TCP A and TCP B fields.
constexpr int kModeLists[] = {kTcpAMode, kTcpBMode, kTcpARegistrationMode, kTcpBRegistrationMode};

const QString kChooseModule = QStringLiteral("请选择一个设备");
const QString kPingCaption = QStringLiteral("ping test");

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

CdornDlg::CdornDlg(session::Session& session, Prompter& prompter, SettingsStore* settings, QWidget* parent)
    : QMainWindow(parent), session_(session), prompter_(prompter), settings_(settings) {
    setWindowTitle(QStringLiteral("Norvane    配置软件           V221"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    buildMenus();
    controls_ = new QWidget;
    buildMainWindowControls(*controls_);
    setCentralWidget(controls_);
    // The controls are looked up by their ids, which is possible only once buildMainWindowControls
    // has created them.
    list_ = findControl<DeviceListView>(*controls_, kDeviceList);
    status_ = findControl<StatusText>(*controls_, kStatusLine);
    clock_ = findControl<StatusText>(*controls_, kClockText);

    // Start-up, in order: the card list, the device list, the settings, the first search.
    fillCardList();
    // The model must exist before watchSession runs, because it connects session signals to the
    // model.
    model_ = new DeviceListModel(session_.devices(), this);
    list_->setModel(model_);
    int columnsWidth = 0;
    // Each column is set to its table width, and the widths are summed for the minimum width set
    // below.
    for (int column = 0; column < DeviceListModel::kColumns; ++column) {
        list_->horizontalHeader()->resizeSection(column, DeviceListModel::columnWidth(column));
        columnsWidth += DeviceListModel::columnWidth(column);
    }
    // Every column whole, beside the scroll bar that 512 modules need.
    list_->setMinimumWidth(columnsWidth + 2 * list_->frameWidth() +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // readSettings comes after wireControls, so checking the lock box from the settings also runs
    // its toggled handler.
    wireControls();
    watchSession();
    readSettings();

    // The timer is single-shot, so this search runs once at start-up; later searches come from the
    // search button.
    firstSearch_.setSingleShot(true);
    connect(&firstSearch_, &QTimer::timeout, this, &CdornDlg::startSearch);
    connect(&clockPoll_, &QTimer::timeout, this, &CdornDlg::pollClock);
    showTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &CdornDlg::showScheduled);
    firstSearch_.start(kFirstSearchDelay);
}

CdornDlg::~CdornDlg() {
    // The view goes with the window's children, after the model it shows: it lets go of it first.
    list_->setModel(nullptr);
}

int CdornDlg::selectedIndex() const {
    return list_->selectedRow();
}

void CdornDlg::setStatus(const QString& text) {
    status_->setShownText(text);
}

void CdornDlg::refreshRow(std::size_t module) {
    model_->refreshRow(module);
}

void CdornDlg::startSearch() {
    // A new search forgets the shown module and stops the clock poll until a new module is shown.
    shownIndex_ = -1;
    followingSearch_ = false;
    newestToShow_ = false;
    clockPoll_.stop();
    // Without cross-router search the session broadcasts the search. With it, the list is cleared
    // and a modal sweep covers the kept ranges.
    if (!session_.crossRouter()) {
        session_.startSearch();
        return;
    }
    session_.clearDevices();
    // With no ranges kept, the ranges window opens instead of a search.
    if (kept_.ranges.empty()) {
        openRanges();
        return;
    }
    search sweep(session_, kept_.ranges, this);
    sweep.exec();
}

bool CdornDlg::readControlsInto(std::size_t module) {
    // The MAC is taken before reading, because a message box opened during the read runs events
    // that can empty or refill the list.
    const MacAddress mac = session_.devices()[module].mac();
    // While this is set, showScheduled returns at once and keeps its flags, so the reschedule
    // below can still show what arrived.
    readingControls_ = true;
    readControlsIntoRecord(*controls_, session_.devices()[module], prompter_);
    readingControls_ = false;
    // What arrived while a message box was open is shown now.
    if (newestToShow_ || shownChanged_) scheduleShow();
    // The result is true only if the index is still listed and still holds the same MAC.
    return module < session_.devices().count() && session_.devices()[module].mac() == mac;
}

void CdornDlg::waitForNetworkTest() {
    // Window-modal without a loop of its own: the answer that closes it is handled meanwhile.
    if (!pingBox_) {
        // The box is created on first use and deleted when closed. Because pingBox_ is a QPointer,
        // it turns null on deletion and the next test makes a new box.
        pingBox_ =
            new QMessageBox(QMessageBox::NoIcon, kPingCaption,
                            QStringLiteral("正在 ping www.baidu.com 请等待 ..."), QMessageBox::Ok, this);
        pingBox_->setObjectName(kPingCaption);
        pingBox_->setAttribute(Qt::WA_DeleteOnClose);
    }
    pingBox_->open();
}

void CdornDlg::closeEvent(QCloseEvent* event) {
    // The settings are written before the base class handles the close.
    writeSettings();
    QMainWindow::closeEvent(event);
}

void CdornDlg::writeSettings() {
    if (!settings_) return;
    // The two check boxes are read into kept_ here, so what is written matches what is shown.
    kept_.crossRouter = findControl<QCheckBox>(*controls_, kCrossRouter)->isChecked();
    kept_.lockInUse = findControl<QCheckBox>(*controls_, kSearchWithLock)->isChecked();
    const std::string failure = settings_->write(kept_);
    // Credentials not to be remembered last until the settings are written.
    if (!kept_.remember) {
        kept_.user.clear();
        kept_.password.clear();
        // With the lock in use, the session now receives the emptied user and password.
        applyLock();
    }
    if (!failure.empty()) prompter_.inform(this, QString::fromStdString(failure));
}

void CdornDlg::openRanges() {
    // The route window edits kept_.ranges in place.
    route ranges(kept_.ranges, prompter_, this);
    ranges.exec();
    writeSettings();
}

void CdornDlg::buildMenus() {
    // Rows are grouped by menu title: a row whose title matches an existing menu action joins that
    // menu. Menus therefore appear in the order their titles first occur, and both Tools rows
    // share one menu.
    for (const MenuRow& row : menuTable()) {
        const QString title = utf8(row.menu);
        QMenu* menu = nullptr;
        for (QAction* existing : menuBar()->actions())
            if (existing->text() == title) menu = existing->menu();
        if (!menu) menu = menuBar()->addMenu(title);
        QAction* action = menu->addAction(utf8(row.label));
        action->setObjectName(controlName(row.id));
        wire(*action, row.action);
    }
}

void CdornDlg::fillCardList() {
    auto* list = findControl<QComboBox>(*controls_, kCardList);
    // Entry 0 is the default card; the session's cards follow in the session's order.
    list->addItem(QStringLiteral(" 默认   (若搜不到设备，请选择对应的网卡)"));
    for (const net::NetworkCard& card : session_.cards())
        list->addItem(card.address.toString() + QStringLiteral(" | ") + card.description);
    list->setCurrentIndex(0);
}

void CdornDlg::chooseCard(int entry) {
    // The entry index goes to the session unchanged, entry 0 included. A false result is reported
    // as a bind error.
    if (!session_.chooseCard(entry)) prompter_.inform(this, QStringLiteral("socket bind error"));
}

void CdornDlg::wireControls() {
    connect(findControl<QPushButton>(*controls_, kSearch), &QPushButton::clicked, this,
            &CdornDlg::startSearch);
    // QComboBox::activated fires only on a user's choice, so filling the list and calling
    // setCurrentIndex at start-up don't choose a card.
    connect(findControl<QComboBox>(*controls_, kCardList), &QComboBox::activated, this,
            &CdornDlg::chooseCard);
    // The cross-router box drives the session directly; its state is kept only when writeSettings
    // runs.
    connect(findControl<QCheckBox>(*controls_, kCrossRouter), &QCheckBox::toggled, &session_,
            &session::Session::setCrossRouter);
    connect(list_, &DeviceListView::picked, this, &CdornDlg::showPicked);
    // The box acts on its state, however it was changed: mouse, keyboard or automation.
    connect(findControl<QCheckBox>(*controls_, kSearchWithLock), &QCheckBox::toggled, this, [this](bool on) {
        kept_.lockInUse = on;
        applyLock();
    });
    connect(findControl<QPushButton>(*controls_, kCrossRouterSettings), &QPushButton::clicked, this,
            &CdornDlg::openRanges);
    connect(findControl<QPushButton>(*controls_, kLockPassword), &QPushButton::clicked, this, [this] {
        // The lock window edits kept_, and the session gets the new credentials only if the window
        // is accepted.
        lock login(kept_, this);
        if (login.exec() == QDialog::Accepted) applyLock();
    });
    connect(findControl<QCheckBox>(*controls_, kShowPassword), &QCheckBox::toggled, this, [this](bool shown) {
        auto* password = findControl<QLineEdit>(*controls_, kPassword);
        password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        // Focus goes back to the password field after the echo mode changes.
        password->setFocus();
    });
    connect(findControl<QPushButton>(*controls_, kLockHelp), &QPushButton::clicked, this, [this] {
        prompter_.inform(this, QStringLiteral("启用后，必须输入用户名和密码，才能搜索 保存 恢复出厂 等操作，"
                                              "如果忘记密码，必须用按键恢复出厂（将丢失所有参数）"));
    });
    // Each mode list reapplies the enabling rules to all controls when the user picks an entry.
    for (const int id : kModeLists)
        connect(findControl<QComboBox>(*controls_, id), &QComboBox::activated, this,
                [this] { applyEnablingRules(*controls_); });
    connect(findControl<QComboBox>(*controls_, kSerialMode), &QComboBox::activated, this, [this] {
        // With no module selected, choosing a serial mode only tells the user to choose one.
        if (selectedIndex() < 0)
            setStatus(kChooseModule);
        else
            applyEnablingRules(*controls_);
    });

    // A field the user edits is no longer refreshed by the reply of the search that showed it.
    const auto edited = [this] { followingSearch_ = false; };
    // Only user-edit signals are connected. textEdited, clicked and activated aren't emitted when
    // showRecord fills the controls, so showing a reply doesn't stop following the search.
    for (const fields::FieldRow& row : fields::mainWindowFields()) {
        QWidget* control = findControl(*controls_, row.id);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::textEdited, this, edited);
        if (auto* box = qobject_cast<QCheckBox*>(control)) connect(box, &QCheckBox::clicked, this, edited);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            connect(combo, &QComboBox::activated, this, edited);
            // An editable combo box reports typing through its line edit.
            if (combo->lineEdit()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, edited);
        }
    }
    // Rows with no run, such as the kOwn rows, are wired by hand above and skipped here.
    for (const CommandRow& row : commandTable())
        if (row.action.run) wire(*findControl<QAbstractButton>(*controls_, row.id), row.action);
}

// Runs the action when the control is clicked or the menu entry chosen, with the module it needs.
void CdornDlg::wire(QObject& control, const CommandAction& action) {
    // An action with no run leaves the control unconnected.
    if (!action.run) return;
    auto* button = qobject_cast<QAbstractButton*>(&control);
    // The action is captured by value, so the handler keeps its own copy.
    const auto activated = [this, action, button] {
        // The module index stays 0 for actions that need no module.
        CommandContext context{*this, session_, prompter_, 0, button};
        if (action.needs != NeedsModule::No) {
            const int index = selectedIndex();
            if (index < 0) {
                // MessageBox actions report a missing selection in a message box; the others
                // report it on the status line.
                if (action.needs == NeedsModule::MessageBox)
                    prompter_.inform(this, kChooseModule);
                else
                    setStatus(kChooseModule);
                return;
            }
            context.module = static_cast<std::size_t>(index);
        }
        action.run(context);
    };
    // Buttons run the action on clicked and menu entries on triggered; any other control is left
    // unconnected.
    if (button)
        connect(button, &QAbstractButton::clicked, this, activated);
    else if (auto* entry = qobject_cast<QAction*>(&control))
        connect(entry, &QAction::triggered, this, activated);
}

void CdornDlg::watchSession() {
    connect(&session_, &session::Session::listCleared, model_, &DeviceListModel::listCleared);
    connect(&session_, &session::Session::modulesListed, this, &CdornDlg::modulesListed);
    connect(&session_, &session::Session::moduleChanged, this, &CdornDlg::moduleChanged);
    // The clock text is shown as the session reads it.
    connect(&session_, &session::Session::clockRead, clock_, &StatusText::setShownText);
    connect(&session_, &session::Session::operationStepped, this,
            [this](const QString& status, bool hasStatus, const operation::LockedButtons& locked) {
                if (hasStatus) setStatus(status);
                findControl<QPushButton>(*controls_, kSave)->setEnabled(!locked.save);
                findControl<QPushButton>(*controls_, kFactoryReset)->setEnabled(!locked.factoryReset);
                findControl<QPushButton>(*controls_, kReboot)->setEnabled(!locked.reboot);
            });
    connect(&session_, &session::Session::networkTestAnswered, this, &CdornDlg::networkTestAnswered);
    connect(&session_, &session::Session::itemMessage, this,
            [this](const QString& text) { prompter_.inform(this, text); });
}

void CdornDlg::readSettings() {
    if (!settings_) return;
    settings::SettingsRead read = settings_->read();
    kept_ = std::move(read.settings);
    // setChecked emits toggled only when the state changes, so applyLock is also called directly.
    findControl<QCheckBox>(*controls_, kSearchWithLock)->setChecked(kept_.lockInUse);
    applyLock();
    // The message is shown by showEvent once the window is visible.
    settingsMessage_ = QString::fromStdString(read.message);
}

void CdornDlg::applyLock() {
    if (kept_.lockInUse)
        session_.setLock(protocol::LockCredentials{kept_.user, kept_.password});
    else
        session_.setLock(std::nullopt);
}

// The base showEvent runs first. singleShot(0) then defers the message box until the show has been
// processed, and exchange empties the message so later shows say nothing.
void CdornDlg::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // What the settings file lacked is said over the window, once it is there.
    if (!settingsMessage_.isEmpty())
        QTimer::singleShot(0, this, [this] { prompter_.inform(this, std::exchange(settingsMessage_, {})); });
}

void CdornDlg::modulesListed() {
    // The new rows are added to the model before the newest one is selected and shown.
    model_->insertNewRows();
    newestToShow_ = true;
    scheduleShow();
}

void CdornDlg::moduleChanged(std::size_t index, bool searchReply) {
    model_->refreshRow(index);
    // std::cmp_equal compares the unsigned index with the signed shownIndex_, so -1 never matches.
    // Only search replies for the followed module are shown again.
    if (searchReply && std::cmp_equal(index, shownIndex_) && followingSearch_) {
        shownChanged_ = true;
        scheduleShow();
    }
}

void CdornDlg::networkTestAnswered(const QString& text) {
    // If the ping box is still open, it is closed before the answer is shown.
    if (pingBox_) pingBox_->done(QMessageBox::Ok);
    prompter_.inform(this, text);
}

void CdornDlg::scheduleShow() {
    // A running timer isn't restarted, so replies that arrive within 16 ms are shown once, at the
    // first one's deadline.
    if (!showTimer_.isActive()) showTimer_.start(kShowDelay);
}

void CdornDlg::showScheduled() {
    if (readingControls_) return;  // shown once the read is done
    // Showing the newest module comes first and clears any pending reshow of the followed one.
    if (std::exchange(newestToShow_, false)) {
        shownChanged_ = false;
        const int newest = model_->rowCount() - 1;
        // With an empty list there is nothing to show.
        if (newest < 0) return;
        // The last row is selected and followed until the user picks a row or edits a field, and
        // the clock poll restarts for that module.
        list_->selectAndShow(newest);
        showModule(newest, true);
        clockPoll_.start(kClockPollPeriod);
        return;
    }
    // Otherwise the followed module is shown again, but only if a reply changed it and the user
    // hasn't picked or edited since.
    if (std::exchange(shownChanged_, false) && followingSearch_ && shownIndex_ >= 0)
        showModule(shownIndex_, true);
}

void CdornDlg::showPicked() {
    const int index = selectedIndex();
    if (index < 0) {
        // A pick that leaves no selection stops following the search.
        followingSearch_ = false;
        setStatus(kChooseModule);
        return;
    }
    // A module the user picks is shown without following later search replies.
    showModule(index, false);
}

void CdornDlg::showModule(int index, bool followingSearch) {
    shownIndex_ = index;
    followingSearch_ = followingSearch;
    showRecord(*controls_, session_.devices()[static_cast<std::size_t>(index)]);
}

void CdornDlg::pollClock() {
    const int index = selectedIndex();
    // Nothing is polled while no row is selected.
    if (index >= 0) session_.pollClock(static_cast<std::size_t>(index));
}

}  // namespace norvane::ui
