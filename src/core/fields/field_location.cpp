/*
 * Works out where a field row's value sits in the device record and refuses rows that the record
 * layout cannot hold. A row without an item tag carries its own offset and width; otherwise the
 * item table is consulted, and for segmented items the segment, entry and byte pick the place.
 * locate then checks that the row's kind can show a value of that width and byte order, and every
 * inconsistency throws std::logic_error naming the row.
 */
#include "fields/field_location.h"

#include <stdexcept>
#include <string>

#include "record/item_table.h"

namespace norvane::fields {
namespace {

using record::ItemKind;
using record::ItemRow;
using record::Segment;
using record::Wire;

[[noreturn]] void misplaced(const FieldRow& row, const char* why) {
    throw std::logic_error("field " + row.accessibleName() + ": " + why);
}

// Numbers are little-endian in the record; everything else stands as its bytes.
ByteOrder orderOf(FieldKind kind, std::size_t width) {
    // Only rows without an item come here; a one-byte number keeps InOrder because it has no byte
    // order.
    const bool number = kind == FieldKind::Decimal || kind == FieldKind::EditableDecimal ||
                        kind == FieldKind::Millionths || kind == FieldKind::Hundredths;
    return number && width > 1 ? ByteOrder::LittleEndian : ByteOrder::InOrder;
}

FieldLocation inSegment(const FieldRow& row, const ItemRow& item) {
    const FieldSource& source = row.source;
    // Both bounds are checked before indexing. Entry k starts k record strides past the segment's
    // offset: with a stride of 18, entry 2 lies 36 bytes further on.
    if (source.segment >= item.segments.size()) misplaced(row, "no such segment");
    if (source.entry >= item.repeat) misplaced(row, "no such entry");
    const Segment& segment = item.segments[source.segment];
    const std::size_t offset = segment.offset + std::size_t{source.entry} * item.recordStride;
    switch (segment.wire) {
        case Wire::Pad:
            misplaced(row, "a padding segment holds no field");
        case Wire::U16:
        case Wire::U32:
            // A 16- or 32-bit segment is always read whole and little-endian.
            if (source.byte) misplaced(row, "a number cannot be shown a byte at a time");
            return {offset, segment.wireSize, ByteOrder::LittleEndian};
        case Wire::Raw:
            break;
    }
    if (!source.byte) return {offset, segment.wireSize, ByteOrder::InOrder};
    // One byte of a raw segment narrows the width to 1 and shifts the offset: byte 1 of a segment
    // at offset 100 lies at offset 101.
    if (*source.byte >= segment.wireSize) misplaced(row, "no such byte in the segment");
    return {offset + *source.byte, 1, ByteOrder::InOrder};
}

FieldLocation place(const FieldRow& row) {
    const FieldSource& source = row.source;
    if (!source.tag) return {source.offset, source.width, orderOf(row.kind, source.width)};
    const ItemRow* item = record::findItem(*source.tag);
    if (!item) misplaced(row, "no such item");
    switch (item->kind) {
        case ItemKind::Fixed:
        case ItemKind::Strided:
        case ItemKind::FourG:
            return inSegment(row, *item);
        case ItemKind::Text:
            // Text and data items are taken whole; a data item also passes on where its byte count
            // lives.
            return {item->offset, item->width, ByteOrder::InOrder};
        case ItemKind::Data:
            return {item->offset, item->width, ByteOrder::InOrder, item->countOffset};
        case ItemKind::Script:
            break;
    }
    misplaced(row, "a script block is no field");
}

// Whether the kind can show a field of this shape.
bool fits(FieldKind kind, const FieldLocation& at) {
    using enum FieldKind;
    switch (kind) {
        case Combo:
        case Check:
        case Bit:
        case TwoBitCode:
        case CheckPair:
            return at.width == 1;
        case Millionths:
            return at.width == 4 && at.order == ByteOrder::LittleEndian;
        case Hundredths:
            return at.width == 2 && at.order == ByteOrder::LittleEndian;
        case Decimal:
        case EditableDecimal:
            return at.width == 1 || ((at.width == 2 || at.width == 4) && at.order == ByteOrder::LittleEndian);
        case Ipv4:
            return at.width == 4;
        case Mac:
            return at.width == 6;
        case Text:
            return at.width > 0;
        case Data:
            // Data also needs a count location, and a countOffset of zero means that none was
            // given.
            return at.width > 0 && at.countOffset != 0;
    }
    return false;
}

}  // namespace

FieldLocation locate(const FieldRow& row) {
    // place throws first for a missing item or piece, so only a placed row reaches the shape
    // check.
    const FieldLocation at = place(row);
    if (!fits(row.kind, at)) misplaced(row, "its kind cannot show a field of that width and byte order");
    return at;
}

}  // namespace norvane::fields
