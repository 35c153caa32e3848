#pragma once

#include <span>

#include "fields/field_row.h"

namespace norvane::fields {

// The MQTT window's fields, in the order its "确定" checks and stores them.
std::span<const FieldRow> mqttFields();

}  // namespace norvane::fields
