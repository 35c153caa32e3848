/*
 * Paints a row of fixed-size cells in one widget, one cell every kCellStep pixels, with an
 * optional text label in its own gap before one cell. cellLeft gives each cell's x for both sizing
 * and painting.
 */
#include "logic/cell_row.h"

#include <QPainter>
#include <QStringList>

#include "controls/colour_combo_box.h"

namespace norvane::ui {

CellRow::CellRow(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CellRow::setCells(QList<Cell> cells) {
    // Compared before the move: only a change in count changes the size hint, so geometry is
    // redone only then.
    const bool resized = cells.size() != cells_.size();
    cells_ = std::move(cells);
    QStringList spoken;
    for (const Cell& cell : cells_)
        if (!cell.spoken.isEmpty()) spoken << cell.spoken;
    setAccessibleDescription(spoken.join(QStringLiteral("，")));
    if (resized) updateGeometry();
    update();
}

void CellRow::setSeparator(int before, const QString& text) {
    separatorBefore_ = before;
    separator_ = text;
    // The label gets 10 px of margin on top of its width; the hint grows, hence updateGeometry.
    separatorWidth_ = fontMetrics().horizontalAdvance(text) + 10;
    updateGeometry();
}

int CellRow::cellLeft(int index) const {
    // For example, with the separator before cell 16 and 40 px wide, cell 15 starts at 285 and
    // cell 16 at 16*19+40 = 344.
    return index * kCellStep + (separatorBefore_ >= 0 && index >= separatorBefore_ ? separatorWidth_ : 0);
}

QSize CellRow::sizeHint() const {
    return {cellLeft(static_cast<int>(cells_.size())), kCellHeight};
}

void CellRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    if (separatorBefore_ >= 0) {
        painter.setPen(text);
        painter.drawText(QRect(cellLeft(separatorBefore_) - separatorWidth_, 0, separatorWidth_, kCellHeight),
                         Qt::AlignCenter, separator_);
    }
    for (int i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        const QRect box(cellLeft(i), 0, kCellWidth, kCellHeight);
        // A cell with an invalid colour gets no fill and is written in the window text colour.
        if (cell.colour.isValid()) painter.fillRect(box, cell.colour);
        painter.setPen(cell.colour.isValid() ? legibleTextOn(cell.colour) : text);
        painter.drawText(box, Qt::AlignCenter, cell.text);
    }
}

}  // namespace norvane::ui
