#pragma once

#include <QDialog>
#include <array>

#include "controls/field_form.h"
#include "record/device_record.h"

class QComboBox;
class QLineEdit;

namespace norvane::ui {

class Prompter;

// The auto-upload window ("Upload"): when the module reports on its own (on input changes, on analogue
// conditions, at an interval), in which format and with what content. Edits the record in place on "确定",
// which checks every changed field first and stores nothing when one is refused (the ID over 64 bytes, a
// character GBK cannot hold); "取消" stores nothing. Nothing is sent. An analogue channel's values are read
// in the range chosen when "确定" is pressed: typed as counts, they become hundredths under another range.
class dornupload final : public QDialog {
    Q_OBJECT
  public:
    dornupload(record::DeviceRecord& record, Prompter& prompter, QWidget* parent = nullptr);

  private:
    QWidget* buildInputs();
    QWidget* buildAnalogue();
    QWidget* buildReport();
    void setAllInputs(int code);

    record::DeviceRecord& record_;
    Prompter& prompter_;
    FieldForm form_;
    std::array<QComboBox*, 32> inputs_{};
};

}  // namespace norvane::ui
