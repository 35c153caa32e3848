#pragma once

#include <span>
#include <string>

#include "record/device_record.h"

// What "Device Info" shows of the module's own report (item 0xB2): uptime, memory, versions, device ID and
// restarts, from the record, without asking the module.
namespace norvane::readout {

struct DeviceInfoRow {
    int id;                                                   // the control that shows the text
    std::string (*text)(const record::DeviceRecord& record);  // UTF-8
};

// In the order the window lists them.
std::span<const DeviceInfoRow> deviceInfoTable();

}  // namespace norvane::readout
