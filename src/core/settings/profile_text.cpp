/*
 * Parses profile text into sections of raw lines, then answers lookups and rewrites from that kept
 * form. The constructor splits on LF, drops one trailing CR, and starts a new section at every
 * "[name]" line. sections_[0] holds the lines before the first header and has no name. value() and
 * the header's replaceSection both go through find() and lineKey(), so lookup and replacement
 * agree on which line holds which key. text() writes the sections back with CR LF.
 */
#include "settings/profile_text.h"

#include <algorithm>
#include <cctype>

namespace norvane::settings {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot return npos here, because a non-blank character is known to exist.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

// "[name]" with blanks allowed around the name; what follows the closing bracket is ignored.
std::optional<std::string> sectionName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Only the part before the first ']' is the name; for example, "[ Search ] x" gives "Search",
    // and "[]" gives an empty name.
    return std::string(trimmed(line.substr(1, close - 1)));
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Only one CR is dropped, so CR LF and LF-only files read the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // A last line without LF is kept, and text ending in LF adds no empty last line.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
    // Lengths must match, and each byte is compared after std::tolower, so case folding works byte
    // by byte.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

ProfileText::ProfileText(std::string_view text) {
    // The nameless first section exists even for empty text; find() skips it, and text() writes it
    // without a header.
    sections_.push_back({});
    for (std::string_view line : splitLines(text)) {
        if (const std::optional<std::string> name = sectionName(line))
            sections_.push_back(Section{*name, {}});
        else
            sections_.back().lines.emplace_back(line);
    }
}

const ProfileText::Section* ProfileText::find(std::string_view section) const {
    // The lines before the first section belong to none.
    const auto found = std::find_if(sections_.begin() + 1, sections_.end(),
                                    [&](const Section& s) { return sameName(s.name, section); });
    return found == sections_.end() ? nullptr : &*found;
}

std::optional<std::string> ProfileText::lineKey(const std::string& line) {
    const std::string_view view = trimmed(line);
    // A line starting with ';' is a comment and has no key.
    if (view.empty() || view.front() == ';') return std::nullopt;
    const auto equals = view.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return std::string(trimmed(view.substr(0, equals)));
}

std::optional<std::string> ProfileText::value(std::string_view section, std::string_view key) const {
    const Section* found = find(section);
    if (!found) return std::nullopt;
    for (const std::string& line : found->lines) {
        const std::optional<std::string> lineName = lineKey(line);
        if (!lineName || !sameName(*lineName, key)) continue;
        // lineKey found an '=', so this find succeeds; the value is everything after the first
        // '='.
        std::string_view text = trimmed(std::string_view(line).substr(line.find('=') + 1));
        // For example, ` "a b" ` gives `a b`, but `'x"` is kept as it is, since its quotes differ.
        if (text.size() >= 2 && isQuote(text.front()) && text.back() == text.front())
            text = text.substr(1, text.size() - 2);
        return std::string(text);
    }
    return std::nullopt;
}

std::string ProfileText::keyLine(std::string_view key, std::string_view value) {
    value = value.substr(0, value.find_first_of("\r\n"));
    // For example, the value " a" is written as key=" a", so its leading blank survives the trim
    // on reading.
    const bool needsQuotes = !value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                                                kBlanks.find(value.back()) != std::string_view::npos ||
                                                isQuote(value.front()) || isQuote(value.back()));
    std::string line(key);
    line += '=';
    if (needsQuotes) line += '"';
    line += value;
    if (needsQuotes) line += '"';
    return line;
}

std::string ProfileText::text() const {
    std::string out;
    for (const Section& section : sections_) {
        // The nameless first section gets no header line.
        if (&section != &sections_.front()) out += '[' + section.name + "]\r\n";
        for (const std::string& line : section.lines) out += line + "\r\n";
    }
    return out;
}

}  // namespace norvane::settings
