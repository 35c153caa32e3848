#pragma once

#include <span>

#include "fields/field_row.h"

namespace norvane::fields {

// The strobe window's fields (offsets 11780 to 12163): for each output Y0–Y31 whether it strobes, its on-time
// and its off-time in units of 100 ms, row by row.
std::span<const FieldRow> flashFields();

}  // namespace norvane::fields
