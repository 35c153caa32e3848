#pragma once

#include <cstddef>
#include <cstdint>

#include "fields/field_row.h"

namespace norvane::fields {

enum class ByteOrder : std::uint8_t {
    InOrder,       // bytes as they stand: a single byte, an address, a text, raw data
    LittleEndian,  // a number of two or four bytes, as the record stores numbers
};

// Where a row's value lives in the device record.
struct FieldLocation {
    std::size_t offset;
    std::size_t width;
    ByteOrder order;
    std::size_t countOffset = 0;  // Data: where the number of data bytes lives

    bool operator==(const FieldLocation&) const = default;
};

// The row's place, read from the item table for a field a frame carries. Throws std::logic_error when the row
// names an item, entry, segment or byte the item table does not have.
FieldLocation locate(const FieldRow& row);

}  // namespace norvane::fields
