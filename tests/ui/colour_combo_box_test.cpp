// The colour combo box: each item on its own colour, in the list and in the closed box, with legible text.
#include "controls/colour_combo_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace norvane::ui::test {
namespace {

class ColourCombo : public testing::Test {
  protected:
    void SetUp() override {
        box.addColourItem(QStringLiteral("Y5断开"), QColor(255, 0, 0));
        box.addColourItem(QStringLiteral("Y5闭合"), QColor(0, 255, 0));
        box.addColourItem(QStringLiteral("Y5不变"), QColor(Qt::white));
        box.resize(160, 28);
    }
    // The pixel a little inside the box's text field, left of the text.
    QColor fieldColour() {
        const QImage image = box.grab().toImage();
        return image.pixelColor(3 + 1, image.height() / 2);
    }

    QWidget holder;
    ColourComboBox& box = *new ColourComboBox(&holder);
};

TEST_F(ColourCombo, TheClosedBoxIsDrawnOnTheChosenItemsColour) {
    box.setCurrentIndex(0);
    EXPECT_EQ(fieldColour(), QColor(255, 0, 0));
    box.setCurrentIndex(1);
    EXPECT_EQ(fieldColour(), QColor(0, 255, 0));
    box.setCurrentIndex(2);
    EXPECT_EQ(fieldColour(), QColor(Qt::white));
    EXPECT_EQ(box.itemColour(1), QColor(0, 255, 0));
    EXPECT_FALSE(box.itemColour(-1).isValid());
}

TEST_F(ColourCombo, TheListDrawsEachItemOnItsColour) {
    holder.show();
    box.showPopup();
    QAbstractItemView& list = *box.view();
    const QImage image = list.grab().toImage();
    for (int row = 0; row < 3; ++row) {
        const QRect item = list.visualRect(box.model()->index(row, 0));
        EXPECT_EQ(image.pixelColor(item.right() - 4, item.center().y()), box.itemColour(row)) << row;
    }
}

TEST_F(ColourCombo, TextStandsOutOnEveryColour) {
    EXPECT_EQ(legibleTextOn(QColor(255, 0, 0)), QColor(Qt::white));
    EXPECT_EQ(legibleTextOn(QColor(136, 136, 136)), QColor(Qt::white));
    EXPECT_EQ(legibleTextOn(QColor(0, 255, 0)), QColor(Qt::black));
    EXPECT_EQ(legibleTextOn(QColor(255, 255, 0)), QColor(Qt::black));
    EXPECT_EQ(legibleTextOn(QColor(Qt::white)), QColor(Qt::black));
}

TEST_F(ColourCombo, KeysChooseAsInAnyListAndTheBuddyNamesIt) {
    QLabel label(QStringLiteral("Y5"), &holder);
    label.setBuddy(&box);
    box.setCurrentIndex(0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentIndex(), 1);
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(box.currentText(), QStringLiteral("Y5不变"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(spoken, nullptr);
    // Qt names a combo box by its current text; the buddy label is tied to it as its label.
    const auto labels = spoken->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), &label);
}

}  // namespace
}  // namespace norvane::ui::test
