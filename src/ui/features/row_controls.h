#pragma once

#include <QColor>
#include <QString>
#include <span>

#include "controls/field_form.h"
#include "fields/field_row.h"

class QLabel;
class QWidget;

namespace norvane::ui {

class ColourComboBox;

// The control FieldForm reads for a row (makeFieldControl), as the type the window places and uses.
template <typename Control>
Control* fieldControl(const fields::FieldRow& row, QWidget* parent) {
    auto* made = qobject_cast<Control*>(makeFieldControl(row, parent));
    Q_ASSERT_X(made, "fieldControl", "the row's kind makes another control");
    return made;
}

// A 2-bit code's list: each item says the point and its state ("X5变高"), drawn on the state's colour. Its
// accessible name comes from the label named "X5" that returns as its buddy, placed beside it by the window.
struct ColourList {
    QLabel* label;
    ColourComboBox* list;
};
ColourList rowColourList(const fields::FieldRow& row, std::span<const QColor> colours, QWidget* parent);

// A label that names `buddy` for screen readers and moves the focus to it by its mnemonic.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

}  // namespace norvane::ui
