#pragma once

#include <QColor>
#include <QString>
#include <span>

#include "fields/field_row.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace norvane::ui {

class ColourComboBox;

// The feature windows' controls for their field rows: each carries its row's id and accessible name and
// shows nothing until a FieldForm shows the record.

// The row of a control in a window's table (the table must hold it).
const fields::FieldRow& rowOf(std::span<const fields::FieldRow> rows, int id);

QCheckBox* rowCheck(const fields::FieldRow& row, QWidget* parent);
QComboBox* rowList(const fields::FieldRow& row, QWidget* parent);
QLineEdit* rowEdit(const fields::FieldRow& row, QWidget* parent);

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
