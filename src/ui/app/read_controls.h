#pragma once

#include <QWidget>

#include "record/device_record.h"

namespace norvane::ui {

class Prompter;

// Copies the main window's configuration controls into a record: the inverse of showing it. Only what the
// user changed since the record was shown is read. A value that cannot be stored (hex that is not hex, more
// data than its field holds, a character GBK cannot hold) is told to the user and keeps its field (and a data
// field its byte count); texts longer than their field are cut at its limit; a drop-down list with nothing
// chosen keeps its field; everything else is read.
void readControlsIntoRecord(QWidget& window, record::DeviceRecord& record, Prompter& prompter);

}  // namespace norvane::ui
