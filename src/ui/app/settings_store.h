#pragma once

#include <string>

#include "settings/settings_file.h"
#include "settings/tool_settings.h"

namespace norvane::ui {

// Where the tool keeps its settings between runs. The main window reads them once at start-up, after its
// fixed lists are filled and before the first search, and writes them back, with its own choices in them,
// when it closes.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The settings and, when part of them could not be read, what to tell the user (UTF-8).
    virtual settings::SettingsRead read() = 0;
    // The message for a failed write (UTF-8), empty when the settings are kept.
    virtual std::string write(const settings::ToolSettings& settings) = 0;
};

// The settings file of this user.
class FileSettingsStore final : public SettingsStore {
  public:
    explicit FileSettingsStore(settings::SettingsFile file) : file_(std::move(file)) {}
    settings::SettingsRead read() override { return file_.read(); }
    std::string write(const settings::ToolSettings& settings) override { return file_.write(settings); }

  private:
    settings::SettingsFile file_;
};

}  // namespace norvane::ui
