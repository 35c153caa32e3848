#include "app/read_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/show_record.h"
#include "controls/control_id.h"
#include "controls/ipv4_edit.h"
#include "fields/field_value.h"
#include "fields/main_window_fields.h"
#include "prompts/prompter.h"

namespace norvane::ui {
namespace {

using fields::FieldKind;
using fields::FieldRow;
using fields::FieldValue;

FieldValue textOf(const QString& text) {
    return text.toStdString();
}

// What the row's control holds, as the core stores it.
FieldValue controlValue(const QWidget& window, const FieldRow& row) {
    switch (row.kind) {
        case FieldKind::Combo:
        case FieldKind::TwoBitCode: {
            const int index = findControl<QComboBox>(window, row.id)->currentIndex();
            if (index < 0) return fields::Choice{};
            return fields::Choice{static_cast<std::size_t>(index)};
        }
        case FieldKind::Check:
        case FieldKind::Bit:
            return findControl<QCheckBox>(window, row.id)->isChecked();
        case FieldKind::Ipv4:
            return findControl<Ipv4Edit>(window, row.id)->address();
        case FieldKind::EditableDecimal:
            return textOf(findControl<QComboBox>(window, row.id)->currentText());
        case FieldKind::Decimal:
        case FieldKind::Text:
        case FieldKind::Mac:
        case FieldKind::Data:
        case FieldKind::Analogue:
            return textOf(findControl<QLineEdit>(window, row.id)->text());
    }
    return {};
}

}  // namespace

void readControlsIntoRecord(QWidget& window, record::DeviceRecord& record, Prompter& prompter) {
    for (const FieldRow& row : fields::mainWindowFields()) {
        const FieldValue value = controlValue(window, row);
        if (const auto refusal = fields::storeFieldValue(row, record, value, dataShownAsHex(window, row)))
            prompter.inform(&window, QString::fromStdString(*refusal));
    }
}

}  // namespace norvane::ui
