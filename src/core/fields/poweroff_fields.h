#pragma once

#include <span>

#include "fields/field_row.h"

namespace norvane::fields {

// The power-off window's fields (offsets 3461 and 3462): keep the outputs' states, keep the counters.
std::span<const FieldRow> poweroffFields();

}  // namespace norvane::fields
