#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace norvane::ui {

// One painted cell: its short text, what it says to a screen reader ("Y5 闭合"), and its background (none
// when invalid).
struct Cell {
    QString text;
    QString spoken;
    QColor colour;
};

// A row of small cells painted by one widget, so that a window of 40 rows of 36 cells stays light. Its
// accessible description lists the cells' spoken texts separated by "，".
class CellRow final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kCellWidth = 17;
    static constexpr int kCellStep = 19;
    static constexpr int kCellHeight = 20;

    CellRow(const QString& accessibleName, QWidget* parent = nullptr);

    void setCells(QList<Cell> cells);
    const QList<Cell>& cells() const { return cells_; }
    // A label drawn before cell `before`, in a gap of its own ("PWM:" before the PWM channels).
    void setSeparator(int before, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int cellLeft(int index) const;

    QList<Cell> cells_;
    int separatorBefore_ = -1;
    QString separator_;
    int separatorWidth_ = 0;
};

}  // namespace norvane::ui
