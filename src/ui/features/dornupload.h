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
// character GBK cannot hold); "取消" stores nothing. Nothing is sent. Choosing another range for an
// analogue channel shows its values in that range's units, so that what "确定" stores is what the boxes show.
class dornupload final : public QDialog {
    Q_OBJECT
  public:
    dornupload(record::DeviceRecord& record, Prompter& prompter, QWidget* parent = nullptr);

  private:
    struct Channel {
        QComboBox* range = nullptr;
        QLineEdit* value1 = nullptr;
        QLineEdit* value2 = nullptr;
        std::uint8_t shownRange = 0;  // the range the values are shown in
    };

    QWidget* buildInputs();
    QWidget* buildAnalogue();
    QWidget* buildReport();
    void setAllInputs(int code);
    void rangeChosen(Channel& channel, int range);
    void store();

    record::DeviceRecord& record_;
    Prompter& prompter_;
    FieldForm form_;
    std::array<QComboBox*, 32> inputs_{};
    std::array<Channel, 8> channels_{};
};

}  // namespace norvane::ui
