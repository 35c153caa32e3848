/*
 * Implements the actions the command and menu tables point to. Each action takes a
 * `CommandContext` holding the main window, session, prompter, selected module index and clicked
 * button. Most forward the module index to one `Session` call; `save` and `debugMode` first copy
 * the window's controls into the record and stop if that fails. Others open dialogs on the
 * module's record. The firmware upgrades bind to a local address chosen from the card list.
 */
#include "app/main_window_commands.h"

#include <QAbstractButton>
#include <QComboBox>

#include "app/cabout_dlg.h"
#include "app/cdorn_dlg.h"
#include "app/devinfo.h"
#include "controls/control_id.h"
#include "ids/main_window_ids.h"
#include "live/debug.h"
#include "logic/sequence.h"
#include "prompts/prompter.h"
#include "readout/address_text.h"
#include "readout/user_code_text.h"
#include "session.h"
#include "upgrade/fota.h"

namespace norvane::ui::commands {

void save(const CommandContext& c) {
    if (!c.window.readControlsInto(c.module)) return;
    // A refusal from the session, when there is one, goes to the status line rather than a dialog.
    if (const auto refusal = c.session.save(c.module)) c.window.setStatus(*refusal);
}

void reboot(const CommandContext& c) {
    c.session.reboot(c.module);
}

void factoryReset(const CommandContext& c) {
    c.session.factoryReset(c.module, false);
}

void deepFactoryReset(const CommandContext& c) {
    c.session.factoryReset(c.module, true);
}

void debugMode(const CommandContext& c) {
    // The check box's new state lands in the record with every other setting, and is what is sent.
    if (!c.window.readControlsInto(c.module)) return;
    c.session.debugMode(c.module);
}

void calibrateClock(const CommandContext& c) {
    c.session.calibrateClock(c.module);
}

void networkTest(const CommandContext& c) {
    c.session.networkTest(c.module);
    c.window.waitForNetworkTest();
}

void userCodeVersion(const CommandContext& c) {
    c.prompter.inform(&c.window,
                      QString::fromStdString(readout::userCodeVersionText(c.session.devices()[c.module])));
}

void trafficQuery(const CommandContext& c) {
    c.session.trafficQuery(c.module);
}

void deviceInfo(const CommandContext& c) {
    // The dialog edits the record held by the session for this module; `WA_DeleteOnClose` frees it
    // once it is closed.
    auto* window = new devinfo(c.session.devices()[c.module], &c.window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Modal on the window, without a loop of its own; whichever button closed it, the row shows the name.
    QObject::connect(window, &QDialog::finished, &c.window,
                     [&main = c.window, module = c.module] { main.refreshRow(module); });
    window->open();
}

void debugMonitor(const CommandContext&) {
    showDebugMonitor();
}

void sequenceScript(const CommandContext& c) {
    sequence(c.session.devices()[c.module], c.window.compiledScript(), c.prompter, &c.window).exec();
}

void about(const CommandContext& c) {
    CAboutDlg(&c.window).exec();
}

namespace {

// The card chosen in the main window's card list: its entry, 0 for the default (no card of its own).
int chosenCardEntry(const CommandContext& c) {
    const auto* list = findControl<QComboBox>(c.window, ids::main_window::kCardList);
    const int entry = list ? list->currentIndex() : 0;
    // Entry 0 is the default and entry n maps to `cards()[n - 1]`. An index of -1 (nothing chosen)
    // or past the card count falls back to 0. Example: with two cards, entry 2 gives `cards()[1]`.
    return entry >= 1 && std::cmp_less_equal(entry, c.session.cards().size()) ? entry : 0;
}

QHostAddress chosenCardAddress(const CommandContext& c) {
    const int entry = chosenCardEntry(c);
    // With no card chosen, the upgrade binds to any local IPv4 address.
    if (entry == 0) return QHostAddress(QHostAddress::AnyIPv4);
    return c.session.cards()[static_cast<std::size_t>(entry - 1)].address;
}

}  // namespace

void firmwareUpgradeByAddress(const CommandContext& c) {
    const QHostAddress local = chosenCardAddress(c);
    if (chosenCardEntry(c) != 0) c.prompter.inform(&c.window, local.toString());
    fota(c.prompter, QStringLiteral("192.168.1.253"), local, &c.window).exec();
}

void firmwareUpgradeOfModule(const CommandContext& c) {
    const auto address = c.session.devices()[c.module].sourceAddress();
    fota(c.prompter, QString::fromStdString(readout::ipv4Text(address)), chosenCardAddress(c), &c.window)
        .exec();
}

void notProvided(const CommandContext& c) {
    // The click has already toggled a check box, so it is toggled back.
    if (c.button && c.button->isCheckable()) c.button->setChecked(!c.button->isChecked());
    c.prompter.inform(&c.window, QStringLiteral("此功能尚未提供"));
}

}  // namespace norvane::ui::commands
