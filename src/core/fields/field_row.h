#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace norvane::fields {

// How a control holds its record field.
enum class FieldKind : std::uint8_t {
    Combo,            // the selected item's index, plus `bias`
    Check,            // checked exactly when the byte is `onValue`
    Bit,              // checked exactly when bit `position` of the byte is set
    TwoBitCode,       // an item of the list chosen by the 2-bit code `position` of the byte (four to a byte,
                      // the lowest bits first)
    Decimal,          // an unsigned number as wide as its field, typed as decimal text
    EditableDecimal,  // the same, in the edit part of a drop-down list that offers `items`
    Text,        // GBK text of at most `limit` bytes: a longer one is refused with `refusal`, or, in a row
                 // without one, cut at the limit
    Ipv4,        // four bytes, the first octet at the lowest offset
    Mac,         // six bytes "%02X-..."; the module's identity, never written back
    Data,        // heartbeat or registration data: text, or "%02x " bytes while `hexBox` is checked; as
                 // many bytes as the count beside the field says
    CheckPair,   // two check boxes for one byte: this row's checked stores 1, else `partner`'s 2, else 0
    Millionths,  // a signed 32-bit number of millionths, typed and shown as a decimal fraction
    Hundredths,  // an unsigned 16-bit number of hundredths, typed and shown as a decimal fraction ("4.50");
                 // in a row that names its `range`, raw counts ("%d") while that byte is 0
};

// Where a row's value lives. A field that a frame carries names its item and the piece of it; the item table
// gives its offset, width and byte order. A field that no frame carries states its own place.
struct FieldSource {
    // The item, or none.
    std::optional<std::uint8_t> tag = std::nullopt;
    // Repeated items: which entry.
    std::uint8_t entry = 0;
    // Which segment of the item's layout.
    std::uint8_t segment = 0;
    // A control that shows one byte of a wider raw segment: which byte.
    std::optional<std::uint8_t> byte = std::nullopt;
    // No item: the field's offset and width.
    std::uint16_t offset = 0;
    std::uint8_t width = 0;
    bool operator==(const FieldSource&) const = default;
};

constexpr FieldSource item(std::uint8_t tag, std::uint8_t segment = 0) {
    return {.tag = tag, .segment = segment};
}
constexpr FieldSource itemEntry(std::uint8_t tag, std::uint8_t entry, std::uint8_t segment = 0) {
    return {.tag = tag, .entry = entry, .segment = segment};
}
constexpr FieldSource itemByte(std::uint8_t tag, std::uint8_t segment, std::uint8_t byte) {
    return {.tag = tag, .segment = segment, .byte = byte};
}
constexpr FieldSource noItem(std::uint16_t offset, std::uint8_t width) {
    return {.offset = offset, .width = width};
}

// A field without a control of the main window (the command line shows it; its own window may).
inline constexpr int kNoControl = 0;

// One field a window or the command line shows: its control, its label, the record field and how it is shown.
struct FieldRow {
    int id;              // the control, or kNoControl
    const char* label;   // the visible label (a check box's own text), UTF-8
    const char* prefix;  // the group named in front of the label where the same label appears twice, or null
    FieldKind kind;
    FieldSource source;
    std::span<const char* const> items = {};  // Combo, TwoBitCode, EditableDecimal: the list, index 0 first
    std::uint8_t bias = 0;                    // Combo: the record holds the index plus this
    std::uint8_t onValue = 1;                 // Check: the byte that checks the box
    std::uint8_t position = 0;                // Bit: the bit (0 lowest); TwoBitCode: the code (0 lowest)
    std::uint8_t limit = 0;                   // Text: the most GBK bytes kept
    int hexBox = 0;                           // Data: the check box that shows the data as hex
    int partner = 0;                          // CheckPair: the second check box
    const char* refusal = nullptr;            // Data, Text: what a value too long for the field is told
    FieldSource range = {};                   // Hundredths: the analogue range byte, if the value has one

    // Prefix and label, or the label alone: the name that tells the control apart.
    std::string accessibleName() const {
        return prefix ? std::string(prefix) + ' ' + label : std::string(label);
    }
};

}  // namespace norvane::fields
