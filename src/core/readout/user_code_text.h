#pragma once

#include <string>

#include "record/device_record.h"

namespace norvane::readout {

// The version of the user code the module runs: "user code version:V%04u".
std::string userCodeVersionText(const record::DeviceRecord& record);

}  // namespace norvane::readout
