#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fields/field_row.h"

namespace norvane::fields {

// A typed text as its field will hold it: the GBK bytes to store, or the message that refuses it.
struct CheckedText {
    std::string gbk;
    std::optional<std::string> refusal;
};

// The one rule for every text a window stores into a field of at most `limit` bytes. A character GBK cannot
// hold is refused with a message naming the row's field, never replaced. A text over the limit is refused
// with the row's own message (`refusal`); a row without one keeps the longest whole-character prefix.
CheckedText checkText(const FieldRow& row, std::string_view utf8, std::size_t limit);

// What a text holding a character GBK cannot hold is told, naming the field.
std::string unrepresentableMessage(const FieldRow& row);

}  // namespace norvane::fields
