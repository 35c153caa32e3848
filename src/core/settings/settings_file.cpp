/*
 * Reads and writes the tool's settings in the "search" section of a profile file. read() loads the
 * file into ProfileText and uses Reader to turn keys into numbers, cut texts and octet arrays,
 * collecting a note for each range it drops. write() loads the current text and swaps in the lines
 * from ownLines in place of the keys isOwnedKey claims. It then replaces the file through a
 * private temporary file and the rename hook. ownLines, isOwnedKey and read() use the same key
 * names, and all three must change together when a key is added.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "protocol/lock_prefix.h"
#include "settings/address_ranges.h"
#include "settings/profile_text.h"
#include "settings/settings_messages.h"
#include "text/gbk.h"

namespace norvane::settings {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSection = "search";

// For example, ("start_ip", 2, 3) gives "start_ip2[3]".
std::string rangeKey(const char* bound, std::size_t range, std::size_t octet) {
    return std::string(bound) + std::to_string(range) + '[' + std::to_string(octet) + ']';
}

bool isRangeKey(std::string_view key) {
    // Any key starting with start_ip or end_ip, in any case, is owned; so range keys beyond the
    // new count are removed on write.
    return sameName(key.substr(0, 8), "start_ip") || sameName(key.substr(0, 6), "end_ip");
}

// The leading decimal number of a value, as the profile functions read a number; none without a digit.
std::optional<long long> leadingNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    // One sign is allowed: "-12abc" gives -12, while "+" and "x1" give none.
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        // Capped at 2^40, so a long run of digits cannot overflow long long.
        number = std::min(number * 10 + (c - '0'), 1LL << 40);  // large enough to be out of every range
    }
    return negative ? -number : number;
}

std::string replaced(const char* pattern, const std::string& value) {
    std::string text(pattern);
    // The pattern must contain "%s"; only its first occurrence is replaced.
    text.replace(text.find("%s"), 2, value);
    return text;
}

class Reader final {
  public:
    explicit Reader(const ProfileText& profile) : profile_(profile) {}

    long long number(std::string_view key) const {
        const std::optional<std::string> text = profile_.value(kSection, key);
        // A missing key and a value without a leading number both read as 0.
        return text ? leadingNumber(*text).value_or(0) : 0;
    }
    std::string text(std::string_view key) const {
        const std::string value = profile_.value(kSection, key).value_or("");
        // The value is cut with text::cutGbk at protocol::kLockTextLimit.
        return std::string(text::cutGbk(value, protocol::kLockTextLimit));
    }
    std::optional<std::array<std::uint8_t, 4>> address(const char* bound, std::size_t range) const {
        std::array<std::uint8_t, 4> octets{};
        for (std::size_t j = 0; j < octets.size(); ++j) {
            const std::optional<std::string> value = profile_.value(kSection, rangeKey(bound, range, j));
            const std::optional<long long> octet = value ? leadingNumber(*value) : std::nullopt;
            // One missing or out-of-range octet, such as 256 or -1, rejects the whole address.
            if (!octet || *octet < 0 || *octet > 255) return std::nullopt;
            octets[j] = static_cast<std::uint8_t>(*octet);
        }
        return octets;
    }

  private:
    const ProfileText& profile_;
};

std::optional<std::string> fileText(const fs::path& file) {
    std::error_code error;
    // A missing file, a directory or a stat error all give none; read() turns this into defaults,
    // and write() into an empty profile.
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in binary mode, so CR bytes reach ProfileText unchanged.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ownLines(const ToolSettings& settings) {
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    std::vector<std::string> lines{ProfileText::keyLine("enable", flag(settings.crossRouter)),
                                   ProfileText::keyLine("count", std::to_string(settings.ranges.size()))};
    for (std::size_t i = 0; i < settings.ranges.size(); ++i) {
        for (std::size_t j = 0; j < 4; ++j)
            lines.push_back(ProfileText::keyLine(rangeKey("start_ip", i, j),
                                                 std::to_string(settings.ranges[i].start[j])));
        for (std::size_t j = 0; j < 4; ++j)
            lines.push_back(
                ProfileText::keyLine(rangeKey("end_ip", i, j), std::to_string(settings.ranges[i].end[j])));
    }
    lines.push_back(ProfileText::keyLine("memery", flag(settings.remember)));
    lines.push_back(ProfileText::keyLine("lock_en", flag(settings.lockInUse)));
    // Without remember, empty user and pw lines are written, so credentials stored earlier are
    // overwritten.
    lines.push_back(ProfileText::keyLine("user", settings.remember ? settings.user : ""));
    lines.push_back(ProfileText::keyLine("pw", settings.remember ? settings.password : ""));
    return lines;
}

bool isOwnedKey(const std::string& key) {
    for (const char* own : {"enable", "count", "memery", "lock_en", "user", "pw"})
        if (sameName(key, own)) return true;
    return isRangeKey(key);
}

// Writes, flushes and closes a new private file; false on any failure.
bool writePrivateFile(const fs::path& file, const std::string& text) {
    // O_TRUNC empties a temporary file left by an earlier failed write. The 0600 mode only applies
    // when the file is created, hence the fchmod.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = ::fchmod(fd, 0600) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A zero or failed write ends the loop, while a short write continues from where it
        // stopped.
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // fsync runs before the rename, so the new data is on disk before it replaces the old file.
    written = written && ::fsync(fd) == 0;
    // close is called even after a failed write, so the descriptor is released on every path.
    return ::close(fd) == 0 && written;
}

bool renameFile(const fs::path& from, const fs::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

fs::path defaultSettingsPath() {
    // An empty XDG_CONFIG_HOME counts as unset.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (configHome && *configHome)
        base = configHome;
    else if (const char* home = std::getenv("HOME"))
        base = fs::path(home) / ".config";
    // With neither variable set, base is empty and the path is relative to the working directory.
    return base / "vesk_relay_config" / "relay.ini";
}

SettingsFile::SettingsFile(fs::path file, Rename rename)
    : file_(std::move(file)), rename_(rename ? std::move(rename) : Rename(renameFile)) {}

SettingsRead SettingsFile::read() const {
    SettingsRead result;
    const std::optional<std::string> text = fileText(file_);
    // With no readable file, the result holds default settings and no message.
    if (!text) return result;
    const ProfileText profile(*text);
    const Reader reader(profile);
    ToolSettings& settings = result.settings;
    settings.crossRouter = reader.number("enable") != 0;

    std::vector<std::string> notes;
    const long long count = reader.number("count");
    // An out-of-range count is noted and clamped: 300 reads 256 ranges, and -2 reads none.
    if (count < 0 || count > static_cast<long long>(kMaxRanges))
        notes.push_back(replaced(kCountOutOfRange, std::to_string(count)));
    const auto ranges = static_cast<std::size_t>(std::clamp(count, 0LL, static_cast<long long>(kMaxRanges)));
    for (std::size_t i = 0; i < ranges; ++i) {
        const auto start = reader.address("start_ip", i);
        const auto end = reader.address("end_ip", i);
        // A dropped range does not shift the indices, so the next range still reads its own keys.
        if (start && end)
            settings.ranges.push_back({*start, *end});
        else
            notes.push_back(replaced(kRangeInvalid, std::to_string(i)));
    }
    if (!notes.empty()) {
        // The header names the file, and each note follows on its own line.
        result.message = replaced(kRangesNotRead, file_.string());
        for (const std::string& note : notes) result.message += '\n' + note;
    }

    settings.lockInUse = reader.number("lock_en") != 0;
    settings.remember = reader.number("memery") != 0;
    settings.user = reader.text("user");
    settings.password = reader.text("pw");
    return result;
}

std::string SettingsFile::write(const ToolSettings& settings) const {
    const fs::path folder = file_.parent_path();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        // Parent folders are created with the default mode, and only the last folder gets 0700
        // through mkdir. An error here shows up as a mkdir failure.
        fs::create_directories(folder.parent_path(), error);
        if (::mkdir(folder.c_str(), 0700) != 0) return replaced(kFolderNotCreated, folder.string());
    }

    // The existing text is loaded, so other sections and the unowned keys of "search" are kept.
    ProfileText profile(fileText(file_).value_or(""));
    profile.replaceSection(kSection, ownLines(settings), isOwnedKey);
    // The temporary file sits in the same folder as the settings file, so the rename stays within
    // one filesystem.
    const fs::path temporary = fs::path(file_) += ".new";
    if (!writePrivateFile(temporary, profile.text()) || !rename_(temporary, file_)) {
        // The temporary file is removed after either failure, and the old settings file is left as
        // it was.
        fs::remove(temporary, error);
        return replaced(kFileNotWritten, file_.string());
    }
    return {};
}

}  // namespace norvane::settings
