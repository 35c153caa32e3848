/*
 * Declares two fixed rows: longitude and latitude as 4-byte millionths at record offsets 12372 and
 * 12376, read without any item.
 */
#include "fields/gps_fields.h"

#include "ids/gps_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::gps;

constexpr FieldRow kRows[] = {
    {.id = kLongitude,
     .label = "经度",
     .prefix = nullptr,
     .kind = FieldKind::Millionths,
     .source = noItem(12372, 4)},
    {.id = kLatitude,
     .label = "纬度",
     .prefix = nullptr,
     .kind = FieldKind::Millionths,
     .source = noItem(12376, 4)},
};

}  // namespace

std::span<const FieldRow> gpsFields() {
    return kRows;
}

}  // namespace norvane::fields
