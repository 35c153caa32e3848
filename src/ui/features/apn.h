#pragma once

#include <QDialog>

#include "controls/field_form.h"
#include "prompts/prompter.h"
#include "record/device_record.h"

namespace norvane::ui {

// The 4G APN window ("设置" beside "APN"): the authentication, APN name, user and password. It works on its
// own copy of the record's 102-byte APN block and copies the block back when it closes, however it closes;
// "确定" puts every changed field into the copy or, at the first refused text, none, and "取消" nothing, so
// the record changes only by a successful "确定". Sent with the next "保存". Controls carry the identifiers
// of ids/apn_ids.h.
class apn final : public QDialog {
    Q_OBJECT
  public:
    apn(record::DeviceRecord& record, Prompter& prompter, QWidget* parent = nullptr);
    ~apn() override;

  private:
    void build();

    record::DeviceRecord& record_;
    Prompter& prompter_;
    // The APN block at its own offsets; the rest of this copy is unused.
    record::DeviceRecord copy_;
    FieldForm form_;
};

}  // namespace norvane::ui
