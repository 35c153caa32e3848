/*
 * Converts between a device record's raw bytes and the values a row's control holds, in both
 * directions. fieldValue finds the row's bytes through locate and turns them into a FieldValue
 * according to the row's kind. shownText renders that value as one line of text. storeFieldValue
 * writes a control's value back through the same location. Numbers are read and written at widths
 * of 1, 2 or 4 bytes, texts pass through GBK, and a data field keeps a byte count at its own
 * offset that a store updates together with the bytes.
 */
#include "fields/field_value.h"

#include <algorithm>
#include <span>

#include "fields/field_location.h"
#include "logic/two_bit_codes.h"
#include "text/decimal.h"
#include "text/gbk.h"
#include "text/hex_text.h"

namespace norvane::fields {
namespace {

using record::DeviceRecord;

// Merges several lambdas into one callable, so std::visit in shownText picks a handler by the
// variant's alternative type.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// clang 14 (the fuzz and thread-sanitizer builds) deduces aggregate arguments only with a guide.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Widths 2 and 4 read 16- and 32-bit values. Any other width, 1 included, falls back to reading a
// single byte.
std::uint32_t number(const DeviceRecord& r, const FieldLocation& at) {
    switch (at.width) {
        case 2:
            return r.u16(at.offset);
        case 4:
            return r.u32(at.offset);
        default:
            return r.u8(at.offset);
    }
}

// Keeps the low-order bits that fit the field.
void storeNumber(DeviceRecord& r, const FieldLocation& at, std::int64_t value) {
    // Casting to unsigned first makes the narrowing well defined for negative input. For example,
    // -1 stored into a 2-byte field becomes 0xFFFF, and 70000 (0x11170) becomes 0x1170, which is
    // 4464.
    const auto bits = static_cast<std::uint64_t>(value);
    switch (at.width) {
        case 2:
            r.setU16(at.offset, static_cast<std::uint16_t>(bits));
            return;
        case 4:
            r.setU32(at.offset, static_cast<std::uint32_t>(bits));
            return;
        default:
            r.setU8(at.offset, static_cast<std::uint8_t>(bits));
            return;
    }
}

// A negative index, or one at or past the end of the list, gives a Choice with no index. A byte
// outside the list therefore shows nothing chosen instead of indexing out of range.
Choice choiceOf(const FieldRow& row, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= row.items.size()) return {};
    return {static_cast<std::size_t>(index)};
}

constexpr char kLowerDigits[] = "0123456789abcdef";
constexpr char kUpperDigits[] = "0123456789ABCDEF";

// Each byte "%02x " (lower-case, every byte followed by one space, the last too).
std::string hexText(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Each byte gives its high nibble, then its low nibble, then a space, so bytes {0x0A, 0xFF}
    // give "0a ff ".
    for (const std::uint8_t byte : bytes) out += {kLowerDigits[byte >> 4], kLowerDigits[byte & 15], ' '};
    return out;
}

// "%02X-%02X-%02X-%02X-%02X-%02X"
std::string macText(std::span<const std::uint8_t> bytes) {
    std::string out;
    for (const std::uint8_t byte : bytes) {
        // A dash goes before every byte except the first, so {0x00, 0x1A} gives "00-1A".
        if (!out.empty()) out += '-';
        out += {kUpperDigits[byte >> 4], kUpperDigits[byte & 15]};
    }
    return out;
}

std::string dottedText(const Ipv4Address& address) {
    std::string out;
    for (const std::uint8_t octet : address) {
        if (!out.empty()) out += '.';
        out += std::to_string(octet);
    }
    return out;
}

// As text, or while the hex box is checked as the bytes the count says (never more than the field holds).
std::string dataText(const DeviceRecord& r, const FieldLocation& at, bool hexShown) {
    if (!hexShown) return text::gbkToUtf8(r.text(at.offset, at.width));
    // The count byte is clamped to the field's width, so a count of 200 on a 128-byte field shows
    // 128 bytes.
    const std::size_t count = std::min<std::size_t>(r.u8(at.countOffset), at.width);
    return hexText(r.field(at.offset, count));
}

// Hex while the box is checked, else the text's GBK bytes; the count beside the field says how many bytes
// hold data.
std::optional<std::string> storeData(const FieldRow& row, DeviceRecord& r, const FieldLocation& at,
                                     const std::string& typed, bool hexShown) {
    if (hexShown) {
        // parseHexText parses into the field's own bytes and reports how many it parsed. A NotHex
        // failure gets its own message, while any other failure gets the row's refusal.
        const text::HexParseResult parsed = text::parseHexText(typed, r.field(at.offset, at.width));
        if (parsed.failure == text::HexFailure::NotHex) return std::string(text::kNotHexMessage);
        if (parsed.failure) return std::string(row.refusal);
        // The count is written only after a successful parse. It records how many of the field's
        // bytes hold data.
        r.setU8(at.countOffset, static_cast<std::uint8_t>(parsed.count));
        return std::nullopt;
    }
    const std::string gbk = text::utf8ToGbk(typed);
    // The width check uses the GBK byte count, not the UTF-8 length. Two Chinese characters take 6
    // bytes in UTF-8 but 4 in GBK.
    if (gbk.size() > at.width) return std::string(row.refusal);
    r.setText(at.offset, at.width, gbk);
    r.setU8(at.countOffset, static_cast<std::uint8_t>(gbk.size()));
    return std::nullopt;
}

// A check box or bit is written only when the user changed what the record's byte shows.
void storeFlag(const FieldRow& row, DeviceRecord& r, const FieldLocation& at, bool checked) {
    // The box is compared with the value the record shows now, so an untouched box leaves the byte
    // alone. For example, a Check byte of 5 with onValue 1 shows as unchecked, and saving the
    // still-unchecked box keeps 5 instead of writing 0.
    if (checked == std::get<bool>(fieldValue(row, r, false))) return;
    if (row.kind == FieldKind::Check) {
        r.setU8(at.offset, checked ? row.onValue : 0);
        return;
    }
    // Only the row's bit is set or cleared, and the byte's other bits are kept. Checking position
    // 2 on byte 0x01 gives 0x05.
    const auto bit = static_cast<std::uint8_t>(1u << row.position);
    r.setU8(at.offset, static_cast<std::uint8_t>(checked ? r.u8(at.offset) | bit : r.u8(at.offset) & ~bit));
}

}  // namespace

FieldValue fieldValue(const FieldRow& row, const DeviceRecord& record, bool hexShown) {
    // locate turns the row's source into the offset, width and count offset that every case below
    // reads from.
    const FieldLocation at = locate(row);
    using enum FieldKind;
    switch (row.kind) {
        case Combo:
            // The stored byte minus the row's bias is the list index. A byte of 8 with a bias of 7
            // gives index 1.
            return choiceOf(row, int{record.u8(at.offset)} - row.bias);
        case TwoBitCode:
            // codeAt takes the code at the row's position in that one byte, and choiceOf rejects
            // any code past the end of the list.
            return choiceOf(row, logic::codeAt(record.field(at.offset, 1), row.position));
        case Check:
            return FieldValue{record.u8(at.offset) == row.onValue};
        case Bit:
            // Reads one bit, so position 3 reads as checked for byte 0x08.
            return FieldValue{((record.u8(at.offset) >> row.position) & 1) != 0};
        case Decimal:
        case EditableDecimal:
            // Numbers are shown unsigned, so a 4-byte 0xFFFFFFFF shows as "4294967295".
            return std::to_string(number(record, at));
        case Text:
            return text::gbkToUtf8(record.text(at.offset, at.width));
        case Ipv4: {
            Ipv4Address address{};
            // Copies exactly four bytes, whatever the row's width.
            std::ranges::copy(record.field(at.offset, address.size()), address.begin());
            return address;
        }
        case Mac:
            return macText(record.field(at.offset, at.width));
        case Data:
            return dataText(record, at, hexShown);
    }
    return {};
}

std::string shownText(const FieldRow& row, const DeviceRecord& record, bool hexShown) {
    return std::visit(Overloaded{[&](const Choice& choice) {
                                     // A Choice with no index shows as empty text. Any index
                                     // present was already bounds-checked by choiceOf when it was
                                     // read.
                                     return choice.index ? row.items[*choice.index] : std::string();
                                 },
                                 [](bool checked) { return std::string(checked ? "1" : "0"); },
                                 [](const std::string& text) { return text; },
                                 [](const Ipv4Address& address) { return dottedText(address); }},
                      fieldValue(row, record, hexShown));
}

std::optional<std::string> storeFieldValue(const FieldRow& row, DeviceRecord& record, const FieldValue& value,
                                           bool hexShown) {
    const FieldLocation at = locate(row);
    using enum FieldKind;
    switch (row.kind) {
        case Combo:
            // A Choice with no index keeps the byte. Otherwise the index plus the bias is stored,
            // which is the inverse of the read: index 1 with bias 7 stores 8.
            if (const auto index = std::get<Choice>(value).index)
                record.setU8(at.offset, static_cast<std::uint8_t>(*index + row.bias));
            break;
        case TwoBitCode:
            if (const auto index = std::get<Choice>(value).index)
                logic::setCodeAt(record.field(at.offset, 1), row.position, static_cast<std::uint8_t>(*index));
            break;
        case Check:
        case Bit:
            storeFlag(row, record, at, std::get<bool>(value));
            break;
        case Decimal:
        case EditableDecimal:
            // storeNumber truncates parseDecimal's result to the field's width.
            storeNumber(record, at, text::parseDecimal(std::get<std::string>(value)));
            break;
        case Text:
            // cutGbk trims the GBK bytes to the row's limit before setText writes them into the
            // field's width.
            record.setText(at.offset, at.width,
                           text::cutGbk(text::utf8ToGbk(std::get<std::string>(value)), row.limit));
            break;
        case Ipv4:
            // Copies the four octets to the start of the field.
            std::ranges::copy(std::get<Ipv4Address>(value), record.field(at.offset, at.width).begin());
            break;
        case Mac:  // the module's identity: shown, never written back
            break;
        case Data:
            // Data is the only case here that can return a refusal message. Every other case falls
            // through to return nothing.
            return storeData(row, record, at, std::get<std::string>(value), hexShown);
    }
    return std::nullopt;
}

}  // namespace norvane::fields
