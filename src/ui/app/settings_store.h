#pragma once

#include "settings/tool_settings.h"

namespace norvane::ui {

// Where the tool keeps its settings between runs. The main window reads them once at start-up, after its
// fixed lists are filled and before the first search, and writes them back, with its own choices in them,
// when it closes.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual settings::ToolSettings read() = 0;
    virtual void write(const settings::ToolSettings& settings) = 0;
};

}  // namespace norvane::ui
