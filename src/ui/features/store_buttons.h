#pragma once

#include <QDialog>
#include <QHBoxLayout>

#include "controls/field_form.h"
#include "record/device_record.h"

namespace norvane::ui {

class Prompter;

// "确定" and "取消" of a window that edits record fields through a form, in a row of their own at the right:
// "确定" stores every changed field into `record` and closes the window, or tells the first refusal and keeps
// the window open with nothing stored; "取消" closes it, storing nothing.
QHBoxLayout* storeButtons(QDialog& window, int okId, int cancelId, const FieldForm& form,
                          record::DeviceRecord& record, Prompter& prompter);

}  // namespace norvane::ui
