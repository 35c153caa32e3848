#pragma once

#include <QDialog>
#include <array>

#include "logic/linkage.h"
#include "record/device_record.h"

namespace norvane::ui {

class ColourComboBox;

// The linkage action window ("联动动作"): what one rule does to Y0–Y31 and PWM0–PWM3, "断开", "闭合",
// "翻转" or "不变", each drawn on its colour. "确定" stores the rule in the record at once. Its controls
// carry the identifiers of ids/xyapaction_ids.h.
class xyapaction final : public QDialog {
    Q_OBJECT
  public:
    xyapaction(record::DeviceRecord& record, std::size_t rule, QWidget* parent = nullptr);

  private:
    void store();

    record::DeviceRecord& record_;
    std::size_t rule_;
    std::array<ColourComboBox*, logic::kLinkageTargets> targets_{};
};

}  // namespace norvane::ui
