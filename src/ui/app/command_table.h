#pragma once

#include <cstdint>
#include <span>

namespace norvane::ui {

struct CommandContext;

enum class CommandKind : std::uint8_t { Button, Link, Check, List };

// Whether a command acts on the selected module, and how it says that none is selected.
enum class NeedsModule : std::uint8_t {
    No,
    StatusLine,  // "请选择一个设备" in the status line
    MessageBox,  // "请选择一个设备" in a message box
};

// What activating a control or menu entry does: one loop wires every row, so no code switches on an id.
struct CommandAction {
    NeedsModule needs = NeedsModule::No;
    // A session command, the window it opens, or "not provided"; nullptr where the main window wires the
    // control itself (or it only holds a choice).
    void (*run)(const CommandContext&) = nullptr;
};

// The main window's buttons, links and plain check boxes: every control that is neither a record field nor a
// status text.
struct CommandRow {
    int id;
    const char* label;   // UTF-8
    const char* prefix;  // in front of the label for its accessible name where the label repeats, or null
    CommandKind kind;
    CommandAction action;
    bool hidden = false;  // shown only on the production bench and for one-key configuration
};

std::span<const CommandRow> commandTable();
const CommandRow* findCommand(int id);

// The menu entries: their command identifiers, menus and labels.
struct MenuRow {
    int id;
    const char* menu;
    const char* label;
    CommandAction action;
};

std::span<const MenuRow> menuTable();

}  // namespace norvane::ui
