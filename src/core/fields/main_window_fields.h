#pragma once

#include <span>

#include "fields/field_row.h"

namespace norvane::fields {

// Every field row: the main window's fields first, then the fields that only the command line shows (the
// address the module answered from, the GPS preset).
std::span<const FieldRow> fieldTable();
// The rows with a control in the main window: what showing a record and reading the controls back walk.
std::span<const FieldRow> mainWindowFields();
// The row of a main-window control, or nullptr when the control holds no record field.
const FieldRow* findField(int id);

}  // namespace norvane::fields
