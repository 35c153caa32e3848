#pragma once

#include <array>
#include <string>

#include "record/device_record.h"

namespace norvane::readout {

// The MQTT window's state lines from the record's last report: the connection, then subscribe topics 1 to 4
// (one subscription byte stands for all four). All empty while MQTT is off in the record.
std::array<std::string, 5> mqttStateTexts(const record::DeviceRecord& record);

}  // namespace norvane::readout
