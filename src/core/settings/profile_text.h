#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::settings {

// The text of a Windows initialisation-style profile, read as the Windows profile functions read it: section
// and key names compare without regard to case, the first section and the first key of a name win, outer
// blanks and one pair of matching quotes around a value are dropped, and lines may end in CR LF or LF alone.
// Lines of sections and keys that are not replaced are kept as they were, so that other programs' settings
// in the same file survive a write.
class ProfileText final {
  public:
    explicit ProfileText(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // One key=value line as a value must be written to read back equal: quoted when it has outer blanks or
    // quotes; a line break ends the value, since a profile line cannot hold one.
    static std::string keyLine(std::string_view key, std::string_view value);

    // Replaces the body of the first section `section` (appended if missing): the lines that `owned` claims
    // give way to `ownLines`, which come first; the section's other lines follow as they were.
    template <typename OwnedKey>
    void replaceSection(std::string_view section, const std::vector<std::string>& ownLines, OwnedKey owned);

    // The whole text, each line ending in CR LF.
    std::string text() const;

  private:
    struct Section {
        std::string name;  // empty for the lines before the first section
        std::vector<std::string> lines;
    };
    const Section* find(std::string_view section) const;
    static std::optional<std::string> lineKey(const std::string& line);

    std::vector<Section> sections_;
};

bool sameName(std::string_view a, std::string_view b);

template <typename OwnedKey>
void ProfileText::replaceSection(std::string_view section, const std::vector<std::string>& ownLines,
                                 OwnedKey owned) {
    auto* target = const_cast<Section*>(find(section));
    if (!target) target = &sections_.emplace_back(Section{std::string(section), {}});
    std::vector<std::string> lines = ownLines;
    for (const std::string& line : target->lines) {
        const std::optional<std::string> key = lineKey(line);
        if (!key || !owned(*key)) lines.push_back(line);
    }
    target->lines = std::move(lines);
}

}  // namespace norvane::settings
