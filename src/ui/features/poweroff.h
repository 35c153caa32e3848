#pragma once

#include <QDialog>

#include "controls/field_form.h"
#include "record/device_record.h"

namespace norvane::ui {

// The power-off window: whether the module keeps its outputs' states and its counters over a power loss.
// "确定" stores what the user changed; closing the window otherwise stores nothing. Nothing is sent.
class poweroff final : public QDialog {
    Q_OBJECT
  public:
    explicit poweroff(record::DeviceRecord& record, QWidget* parent = nullptr);

  private:
    void store();

    record::DeviceRecord& record_;
    FieldForm form_;
};

}  // namespace norvane::ui
