/*
 * Makes the labelled colour lists of 2-bit code rows and the buddy labels that name them.
 */
#include "features/row_controls.h"

#include <QLabel>

#include "controls/colour_combo_box.h"
#include "controls/control_id.h"

namespace norvane::ui {

ColourList rowColourList(const fields::FieldRow& row, std::span<const QColor> colours, QWidget* parent) {
    auto* list = new ColourComboBox(parent);
    list->setObjectName(controlName(row.id));
    const QString point = QString::fromUtf8(row.label);
    // The row's label prefixes each item: label "X5" and item "变高" make "X5变高".
    for (std::size_t code = 0; code < row.items.size(); ++code)
        list->addColourItem(point + QString::fromUtf8(row.items[code]), colours[code]);
    // No selection until the form shows the stored code.
    list->setCurrentIndex(-1);
    return {buddyLabel(point, list, parent), list};
}

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace norvane::ui
