#pragma once

#include <span>

#include "fields/field_row.h"

namespace norvane::fields {

// The auto-upload window's fields (offsets 3285 to 3429): the input conditions X0–X31, the eight analogue
// conditions, timed upload, format, content, ID and range. Each analogue range stands before its two values,
// so that storing the rows in order reads a value in the range chosen with it.
std::span<const FieldRow> dornuploadFields();

// The texts of an input's four conditions, code 0 first; its list items read "X5" followed by one of them.
std::span<const char* const> inputConditionTexts();

// The ID field's limit in GBK bytes and what a longer text is told.
inline constexpr std::uint8_t kUploadIdLimit = 64;
inline constexpr const char* kUploadIdTooLong = "ID不能超过 64 个字节";

}  // namespace norvane::fields
