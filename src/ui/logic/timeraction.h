#pragma once

#include <QDialog>
#include <array>

#include "logic/timer_table.h"
#include "record/device_record.h"

class QCheckBox;

namespace norvane::ui {

class ColourComboBox;

// The timer action window ("定时动作"): one entry's weekdays and what it does to each of the 32 outputs,
// "断开", "闭合" or "不变", each drawn on its colour. "确定" stores them in the record at once. Its controls
// carry the identifiers of ids/timeraction_ids.h.
class timeraction final : public QDialog {
    Q_OBJECT
  public:
    timeraction(record::DeviceRecord& record, std::size_t entry, QWidget* parent = nullptr);

  private:
    void selectAll(int item);
    void store();

    record::DeviceRecord& record_;
    std::size_t entry_;
    std::array<QCheckBox*, logic::kWeekdays> days_{};
    std::array<ColourComboBox*, logic::kTimerOutputs> outputs_{};
};

}  // namespace norvane::ui
