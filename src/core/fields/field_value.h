#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "fields/field_row.h"
#include "record/device_record.h"

namespace norvane::fields {

// An item of a row's list, or none (a value outside the list, a list with nothing chosen).
struct Choice {
    std::optional<std::size_t> index;
    bool operator==(const Choice&) const = default;
};
using Ipv4Address = std::array<std::uint8_t, 4>;

// What a row's control holds: Combo and TwoBitCode a Choice; CheckPair a Choice of 0 (neither box), 1 (its
// own box) or 2 (its partner); Check and Bit whether it is checked; Ipv4 the octets; every other kind its
// text in UTF-8 (a number in decimal, millionths "%d.%06d" signed, hundredths "%d.%02d", the MAC
// "AA-BB-...", data as text or, while its hex box is checked, "%02x " bytes).
using FieldValue = std::variant<Choice, bool, std::string, Ipv4Address>;

// The value the record gives the row's control. `hexShown` says whether a data row's hex box is checked
// (other rows ignore it). The record is not changed.
FieldValue fieldValue(const FieldRow& row, const record::DeviceRecord& record, bool hexShown);

// The same value as one line of UTF-8 text: a Choice as its list item (empty outside the list), a check box
// as "1" when checked and "0" when clear, an address as "a.b.c.d", any text as it stands.
std::string shownText(const FieldRow& row, const record::DeviceRecord& record, bool hexShown);

// Stores what the row's control holds into the record: the inverse of fieldValue. A Choice of none keeps
// the field; a check box or bit whose state is what the record already shows keeps its byte as it is (a flag
// byte the box cannot show survives a save); a number keeps the low-order bits that fit its field; a
// fraction is rounded to the nearest millionth or hundredth; the MAC is never written. A text goes through
// checkText (text_check.h). A refused value (a text checkText refuses, data that is not hex or does not fit
// its field) leaves the record as it was and the message for the user is returned. Throws
// std::bad_variant_access when the value is not of the row's kind. An analogue value is read in the
// range its record holds at that moment, so a window stores the range before the values.
std::optional<std::string> storeFieldValue(const FieldRow& row, record::DeviceRecord& record,
                                           const FieldValue& value, bool hexShown);

}  // namespace norvane::fields
