#pragma once

#include <QWidget>

#include "ids/main_window_ids.h"

namespace norvane::ui {

// The controls that the window's code and tests reach by name most often.
using ids::main_window::kCardList;
using ids::main_window::kClockText;
using ids::main_window::kDeviceList;
using ids::main_window::kStatusLine;

// Builds every control of the main window inside `central` and arranges them in the window's groups. Each
// carries its identifier, its label and an accessible name that tells it apart; the drop-down lists hold
// their fixed items. The device list's model and every action are the window's to wire.
void buildMainWindowControls(QWidget& central);

}  // namespace norvane::ui
