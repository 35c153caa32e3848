#include "features/row_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "controls/colour_combo_box.h"
#include "controls/control_id.h"

namespace norvane::ui {
namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

template <typename Control>
Control* named(Control* control, const fields::FieldRow& row) {
    control->setObjectName(controlName(row.id));
    control->setAccessibleName(QString::fromStdString(row.accessibleName()));
    return control;
}

}  // namespace

const fields::FieldRow& rowOf(std::span<const fields::FieldRow> rows, int id) {
    const auto it = std::ranges::find(rows, id, &fields::FieldRow::id);
    Q_ASSERT_X(it != rows.end(), "rowOf", "a window places a control its table does not hold");
    return *it;
}

QCheckBox* rowCheck(const fields::FieldRow& row, QWidget* parent) {
    return named(new QCheckBox(utf8(row.label), parent), row);
}

QComboBox* rowList(const fields::FieldRow& row, QWidget* parent) {
    auto* list = named(new QComboBox(parent), row);
    for (const char* item : row.items) list->addItem(utf8(item));
    list->setCurrentIndex(-1);
    return list;
}

QLineEdit* rowEdit(const fields::FieldRow& row, QWidget* parent) {
    return named(new QLineEdit(parent), row);
}

ColourList rowColourList(const fields::FieldRow& row, std::span<const QColor> colours, QWidget* parent) {
    auto* list = new ColourComboBox(parent);
    list->setObjectName(controlName(row.id));
    const QString point = utf8(row.label);
    for (std::size_t code = 0; code < row.items.size(); ++code)
        list->addColourItem(point + utf8(row.items[code]), colours[code]);
    list->setCurrentIndex(-1);
    return {buddyLabel(point, list, parent), list};
}

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace norvane::ui
