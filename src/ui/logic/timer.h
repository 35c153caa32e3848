#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "logic/timer_table.h"
#include "prompts/prompter.h"
#include "record/device_record.h"

class QCheckBox;
class QLineEdit;

namespace norvane::ui {

class CellRow;

// The timer window ("定时控制"): the module's 32 timer entries T0–T31, one row each, with the entry's
// switch, its time of day, its weekdays and the colours of its 32 outputs; "设置动作" opens the action
// window on the row's entry. "确定" stores the switches and times only when every row's time is sound.
// Edits the record in place; nothing is sent. Its controls carry the identifiers of ids/timer_ids.h and
// the object names "T5.enabled", "T5.time", "T5.days" and "T5.outputs".
class timer final : public QDialog {
    Q_OBJECT
  public:
    // A refused time is told through the prompter.
    timer(record::DeviceRecord& record, Prompter& prompter, QWidget* parent = nullptr);
    ~timer() override;

  private:
    struct Row {
        QCheckBox* enabled;
        QLineEdit* time;
        QString shownTime;  // as loaded: an untouched edit keeps the stored seconds
        CellRow* days;
        CellRow* outputs;
    };

    void build();
    void loadCells();
    void openActions(std::size_t entry);
    void store();

    Prompter& prompter_;
    record::DeviceRecord& record_;
    std::array<Row, logic::kTimerEntries> rows_{};
};

}  // namespace norvane::ui
