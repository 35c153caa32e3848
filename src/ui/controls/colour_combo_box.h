#pragma once

#include <QComboBox>

namespace norvane::ui {

// A drop-down list whose items are each drawn on a colour of their own, in the list and in the closed box,
// with black or white text, whichever reads better on the colour. The item's text says what it means, so
// the colour is never the only sign. Keys work as in any drop-down list; give it a buddy label
// (QLabel::setBuddy) for its accessible name.
class ColourComboBox final : public QComboBox {
    Q_OBJECT
  public:
    explicit ColourComboBox(QWidget* parent = nullptr);

    void addColourItem(const QString& text, const QColor& colour);
    // The colour of an item, or an invalid colour for an index without one.
    QColor itemColour(int index) const;

    // Room for the text's margins on the colour as well.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Black or white, whichever stands out more on the background.
QColor legibleTextOn(const QColor& background);

}  // namespace norvane::ui
