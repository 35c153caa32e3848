/*
 * Converts between UTF-8 bytes and code points. utf8Characters and isValidUtf8 both walk the bytes
 * through decodeAt, which checks one sequence at a time. utf8Characters turns each byte that
 * starts no valid sequence into U+FFFD and moves on by one byte, while isValidUtf8 stops at the
 * first such byte. utf8Text picks each character's byte count from its value alone and checks
 * nothing.
 */
#include "logic/sequence_characters.h"

#include <cstdint>
#include <optional>

namespace norvane::logic {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character at `at` and its byte count, or nothing when the bytes there are not well-formed UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
struct Decoded {
    char32_t character;
    std::size_t width;
};
std::optional<Decoded> decodeAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t width = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        width = 2, value = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        width = 3, value = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        width = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // A lead byte whose continuation bytes would run past the end yields nothing here, so the loop
    // below never reads outside the view.
    if (at + width > bytes.size()) return std::nullopt;
    for (std::size_t i = 1; i < width; ++i) {
        const auto next = static_cast<std::uint8_t>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = value << 6 | (next & 0x3Fu);
    }
    // Bytes C0 80 build the value 0, which is below 0x80, so this overlong form is refused.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return Decoded{value, width};
}

}  // namespace

std::u32string utf8Characters(std::string_view utf8) {
    std::u32string out;
    // Each input byte gives at most one character, so this reserve is an upper bound.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = decodeAt(utf8, at);
        out.push_back(decoded ? decoded->character : kReplacement);
        // Moving on by one byte after a failure gives one U+FFFD per bad byte: E4 41 yields U+FFFD
        // and then 'A', because E4 asks for three bytes and only two remain.
        at += decoded ? decoded->width : 1;
    }
    return out;
}

std::string utf8Text(std::u32string_view characters) {
    std::string out;
    out.reserve(characters.size());
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    for (const char32_t c : characters) {
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | c >> 6), put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | c >> 12), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | c >> 18), put(0x80 | (c >> 12 & 0x3F)), put(0x80 | (c >> 6 & 0x3F)),
                put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto decoded = decodeAt(bytes, at);
        if (!decoded) return false;
        at += decoded->width;
    }
    return true;
}

}  // namespace norvane::logic
