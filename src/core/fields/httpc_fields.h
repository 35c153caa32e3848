#pragma once

#include <span>

#include "fields/field_row.h"

namespace norvane::fields {

// The HTTP client window's fields, in the order its "确定" checks and stores them.
std::span<const FieldRow> httpcFields();

}  // namespace norvane::fields
