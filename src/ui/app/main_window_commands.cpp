#include "app/main_window_commands.h"

#include <QAbstractButton>

#include "app/cabout_dlg.h"
#include "app/cdorn_dlg.h"
#include "app/devinfo.h"
#include "live/debug.h"
#include "prompts/prompter.h"
#include "readout/user_code_text.h"
#include "session.h"

namespace norvane::ui::commands {

void save(const CommandContext& c) {
    if (!c.window.readControlsInto(c.module)) return;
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

void about(const CommandContext& c) {
    CAboutDlg(&c.window).exec();
}

void notProvided(const CommandContext& c) {
    if (c.button && c.button->isCheckable()) c.button->setChecked(!c.button->isChecked());
    c.prompter.inform(&c.window, QStringLiteral("此功能尚未提供"));
}

}  // namespace norvane::ui::commands
