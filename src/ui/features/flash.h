#pragma once

#include <QDialog>
#include <array>

#include "controls/field_form.h"
#include "record/device_record.h"

class QCheckBox;
class QLineEdit;

namespace norvane::ui {

// The strobe window: for each output Y0–Y31 whether it strobes, and its on-time and off-time in units of
// 100 ms. "克隆Y0" copies row Y0 to every row in the window only; "确定" stores what the user changed,
// "取消" nothing. Nothing is sent.
class flash final : public QDialog {
    Q_OBJECT
  public:
    explicit flash(record::DeviceRecord& record, QWidget* parent = nullptr);

  private:
    struct Row {
        QCheckBox* strobes;
        QLineEdit* onTime;
        QLineEdit* offTime;
    };

    void cloneFirstRow();
    void store();

    record::DeviceRecord& record_;
    FieldForm form_;
    std::array<Row, 32> rows_{};
};

}  // namespace norvane::ui
