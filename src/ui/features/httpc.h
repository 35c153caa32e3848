#pragma once

#include <QDialog>

#include "controls/field_form.h"
#include "prompts/prompter.h"
#include "record/device_record.h"

namespace norvane::ui {

// The HTTP client window ("设置" beside "httpc"): the server address and port the module posts to, the
// request mode and the header line, edited in the module's record and sent with the next "保存". "POST Demo"
// and "GET Demo" fill the header. "确定" stores every changed field or, at the first refused text, none;
// "取消" stores nothing. Controls carry the identifiers of ids/httpc_ids.h.
class httpc final : public QDialog {
    Q_OBJECT
  public:
    httpc(record::DeviceRecord& record, Prompter& prompter, QWidget* parent = nullptr);

  private:
    void build();

    record::DeviceRecord& record_;
    Prompter& prompter_;
    FieldForm form_;
};

}  // namespace norvane::ui
