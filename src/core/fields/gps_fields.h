#pragma once

#include <span>

#include "fields/field_row.h"

namespace norvane::fields {

// The GPS preset window's fields: longitude, then latitude, in millionths of a degree. No frame carries them.
std::span<const FieldRow> gpsFields();

}  // namespace norvane::fields
