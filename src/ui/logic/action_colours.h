#pragma once

#include <QColor>
#include <QString>

#include "logic/action_code.h"
#include "logic/cell_row.h"

namespace norvane::ui {

inline QColor actionQColor(logic::ActionCode code) {
    const logic::Rgb rgb = logic::actionColour(code);
    return {rgb.red, rgb.green, rgb.blue};
}

inline QString actionText(logic::ActionCode code) {
    return QString::fromUtf8(logic::actionWord(code));
}

// The cell of one output or channel: its number on the code's colour, read out as "Y5 闭合".
inline Cell actionCell(int number, const QString& name, logic::ActionCode code) {
    return {QString::number(number), name + QLatin1Char(' ') + actionText(code), actionQColor(code)};
}

}  // namespace norvane::ui
