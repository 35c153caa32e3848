#pragma once

#include <QString>
#include <vector>

#include "record/device_record.h"

namespace norvane::cli {

// One field of the main window as it shows it: the control's id, its name ("TCP A 目标端口") and its value.
struct ShownField {
    int id;
    QString name;
    QString value;
};

// Every field of the main window's field table, in its order, as the window shows the record; the module
// password as "******" unless `showPassword`.
std::vector<ShownField> shownFields(const record::DeviceRecord& record, bool showPassword);

}  // namespace norvane::cli
