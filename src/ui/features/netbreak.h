#pragma once

#include <QDialog>
#include <array>

#include "controls/field_form.h"
#include "record/device_record.h"

class QComboBox;

namespace norvane::ui {

// The communication time-out window: which links the module watches, after how many seconds without data
// it resets its outputs, and the state each of Y0–Y31 and PWM0–PWM3 then takes; beside them the two counters
// the module last reported. "确定" stores what the user changed, "取消" nothing; a stored state the lists do
// not offer (3) shows no selection and stays as it is unless the user picks one. Nothing is sent.
class netbreak final : public QDialog {
    Q_OBJECT
  public:
    explicit netbreak(record::DeviceRecord& record, QWidget* parent = nullptr);

  private:
    QWidget* buildOutputs();
    void store();

    record::DeviceRecord& record_;
    FieldForm form_;
    std::array<QComboBox*, 36> outputs_{};
};

}  // namespace norvane::ui
