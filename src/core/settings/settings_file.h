#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "settings/tool_settings.h"

namespace norvane::settings {

// The settings file $XDG_CONFIG_HOME/vesk_relay_config/relay.ini (~/.config when the variable is unset).
std::filesystem::path defaultSettingsPath();

// What a read found: the settings (defaults where the file says nothing usable) and, when ranges were left
// out, the message that says which, in UTF-8; empty when there is nothing to say.
struct SettingsRead {
    ToolSettings settings;
    std::string message;
};

// The tool's settings file: section "search" of a Windows profile file, written with CR LF, texts as GBK
// bytes. Sections and keys of other programs in the file are kept.
class SettingsFile final {
  public:
    // Moves the written temporary file over the settings file; tests replace it to stop a write there.
    using Rename = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;

    explicit SettingsFile(std::filesystem::path file, Rename rename = {});

    const std::filesystem::path& path() const { return file_; }

    // Never fails: a missing, unreadable or damaged file gives the defaults. At most 256 ranges are read;
    // a range with a missing key or an octet outside 0-255 is left out.
    SettingsRead read() const;

    // Writes the settings whole or not at all: a temporary file beside the settings file is written, flushed
    // and renamed over it, so that the old file stays whole when any step fails. The folder is made private
    // (0700) when it is created and the file is private (0600). Without `remember` the file holds empty
    // credentials. Returns the message for a failure in UTF-8, empty on success.
    std::string write(const ToolSettings& settings) const;

  private:
    std::filesystem::path file_;
    Rename rename_;
};

}  // namespace norvane::settings
