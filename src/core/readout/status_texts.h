#pragma once

#include <span>
#include <string>

#include "record/device_record.h"

// The texts the main window writes from a record's reported status (connections, GPS, 4G) when it shows the
// record; the user never edits them.
namespace norvane::readout {

struct StatusTextRow {
    int id;              // the control that shows the text
    const char* label;   // UTF-8
    const char* prefix;  // in front of the label for its accessible name where the label repeats, or null
    bool sideLabel;      // the label is shown beside the text (the connection lines go without one)
    std::string (*format)(const record::DeviceRecord& record);  // UTF-8; empty when there is nothing to say
};

std::span<const StatusTextRow> statusTextTable();
// The row of a control, or nullptr when no status text is shown there.
const StatusTextRow* findStatusText(int id);

}  // namespace norvane::readout
