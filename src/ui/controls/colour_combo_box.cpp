/*
 * Draws a combo box whose items carry a colour in Qt::BackgroundRole. A delegate fills each list
 * entry with its colour, and paintEvent fills the closed box's edit field the same way. Both
 * choose black or white text with legibleTextOn, and items without a valid colour fall back to the
 * standard drawing.
 */
#include "controls/colour_combo_box.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace norvane::ui {
namespace {

// Draws each list item on its colour; the item under the keyboard or pointer gets a frame instead of the
// highlight colour, so its own colour stays visible.
class ColourItemDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QColor colour = index.data(Qt::BackgroundRole).value<QColor>();
        if (!colour.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        painter->fillRect(option.rect, colour);
        // Selection and hover are shown by a 2-pixel dotted frame in the text colour, inset inside
        // the rect, instead of the highlight fill.
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            painter->setPen(QPen(legibleTextOn(colour), 2, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        painter->setPen(legibleTextOn(colour));
        painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

}  // namespace

QColor legibleTextOn(const QColor& background) {
    // Weighted brightness on a 0 to 255 scale; above 140 gives black text, otherwise white. Yellow
    // (255,255,0) gives about 225.9, so black; pure blue (0,0,255) gives about 29.1, so white.
    const double luminance =
        0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    return luminance > 140 ? QColor(Qt::black) : QColor(Qt::white);
}

ColourComboBox::ColourComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ColourItemDelegate(this));
}

void ColourComboBox::addColourItem(const QString& text, const QColor& colour) {
    addItem(text);
    setItemData(count() - 1, colour, Qt::BackgroundRole);
}

QColor ColourComboBox::itemColour(int index) const {
    // A negative index, which currentIndex returns for an empty box, yields an invalid colour, so
    // paintEvent falls back to the plain label.
    return index < 0 ? QColor() : itemData(index, Qt::BackgroundRole).value<QColor>();
}

// Twelve extra pixels of width make room for the inset text margins on the colour.
QSize ColourComboBox::sizeHint() const {
    return QComboBox::sizeHint() + QSize(12, 0);
}

void ColourComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the frame and arrow first; only the label area is painted over when the
    // current item has a colour.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QColor colour = itemColour(currentIndex());
    if (!colour.isValid()) {
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return;
    }
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, colour);
    if (hasFocus()) {
        painter.setPen(QPen(legibleTextOn(colour), 1, Qt::DotLine));
        painter.drawRect(field.adjusted(1, 1, -2, -2));
    }
    painter.setPen(legibleTextOn(colour));
    painter.drawText(field.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, currentText());
}

}  // namespace norvane::ui
