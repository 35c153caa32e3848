#pragma once

#include <cstddef>

class QAbstractButton;

namespace norvane::session {
class Session;
}

namespace norvane::ui {

class CdornDlg;
class Prompter;

// What a command of the main window acts with.
struct CommandContext {
    CdornDlg& window;
    session::Session& session;
    Prompter& prompter;
    std::size_t module = 0;             // the selected module, when the command needs one
    QAbstractButton* button = nullptr;  // the control clicked; nullptr for a menu entry
};

// The actions of the main window's command rows.
namespace commands {

void save(const CommandContext& c);
void reboot(const CommandContext& c);
void factoryReset(const CommandContext& c);
void deepFactoryReset(const CommandContext& c);
void debugMode(const CommandContext& c);
void calibrateClock(const CommandContext& c);
void networkTest(const CommandContext& c);
void userCodeVersion(const CommandContext& c);
void trafficQuery(const CommandContext& c);
void deviceInfo(const CommandContext& c);
void debugMonitor(const CommandContext& c);
// The sequence script window on the module's record and the application's compiled script.
void sequenceScript(const CommandContext& c);
void about(const CommandContext& c);
// The firmware upgrade: from the menu on an address typed in the window, from the button on the selected
// module's address.
void firmwareUpgradeByAddress(const CommandContext& c);
void firmwareUpgradeOfModule(const CommandContext& c);
// "此功能尚未提供"; a check box keeps its state, since nothing has happened.
void notProvided(const CommandContext& c);

}  // namespace commands
}  // namespace norvane::ui
