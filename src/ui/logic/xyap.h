#pragma once

#include <QDialog>
#include <array>

#include "logic/linkage.h"
#include "record/device_record.h"

class QComboBox;
class QLineEdit;

namespace norvane::ui {

class CellRow;

// The linkage window ("联动"): one rule row per input, X0–X31 with their trigger modes and ADC0–ADC7, each
// with the colours of its 36 actions and a "设置动作" button; below them the eight analogue conditions.
// The one-to-one presets and the action window change the rules in the record at once; "确定" stores the
// trigger modes and conditions. A stored choice the lists do not offer shows no selection and stays as it
// is unless the user picks one. Nothing is sent. Its controls carry the identifiers of ids/xyap_ids.h and
// the object names "X5.trigger", "X5.actions", "ADC2.range", "ADC2.value1", "ADC2.value2",
// "ADC2.comparison".
class xyap final : public QDialog {
    Q_OBJECT
  public:
    explicit xyap(record::DeviceRecord& record, QWidget* parent = nullptr);

    // Reloads every rule's cells from the record and repaints them.
    void loadRules();

  private:
    struct Analogue {
        QComboBox* range;
        QLineEdit* value1;
        QLineEdit* value2;
        QComboBox* comparison;
    };

    QWidget* buildRules();
    QWidget* buildAnalogue();
    void openActions(std::size_t rule);
    void applyPreset(logic::ActionCode code);
    void store();

    record::DeviceRecord& record_;
    std::array<QComboBox*, logic::kDigitalInputs> triggers_{};
    std::array<CellRow*, logic::kLinkageRules> rules_{};
    std::array<Analogue, logic::kAnalogueInputs> analogue_{};
};

}  // namespace norvane::ui
