#pragma once

#include <QDialog>

#include "controls/field_form.h"
#include "prompts/prompter.h"
#include "record/device_record.h"

namespace norvane::ui {

// The GPS preset window ("设置" in "GPS"): a longitude and latitude for a module without a GPS receiver, in
// millionths of a degree, kept in the record and in configuration files. No frame carries them, and the
// window says so. "确定" stores the changed values, "取消" nothing. Controls carry the identifiers of
// ids/gps_ids.h.
class gps final : public QDialog {
    Q_OBJECT
  public:
    gps(record::DeviceRecord& record, Prompter& prompter, QWidget* parent = nullptr);

  private:
    void build();

    record::DeviceRecord& record_;
    Prompter& prompter_;
    FieldForm form_;
};

// What the window says about "保存".
inline constexpr const char* kPresetNotSent =
    "注意：预设值只保存在本软件的设备记录和配置文件中，点击“保存”不会把它发送给设备。";

}  // namespace norvane::ui
