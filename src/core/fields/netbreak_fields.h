#pragma once

#include <span>
#include <string>

#include "fields/field_row.h"
#include "record/device_record.h"

namespace norvane::fields {

// The communication time-out window's fields (offsets 3433 to 3448): which link it watches, the time-out and
// the state each of the 36 outputs (Y0–Y31, PWM0–PWM3) takes when it runs out.
std::span<const FieldRow> netbreakFields();

// The counters the module last reported (item 0xB2): "串口:%d" and "网络:%d".
std::string serialCounterText(const record::DeviceRecord& record);
std::string networkCounterText(const record::DeviceRecord& record);

}  // namespace norvane::fields
