// The cross-router ranges window on its own, driven by control id.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/route.h"
#include "controls/control_id.h"
#include "controls/ipv4_edit.h"
#include "ids/route_ids.h"
#include "scripted_prompter.h"
#include "settings/address_ranges.h"

namespace norvane::ui::test {
namespace {

using namespace ids::route;
using settings::AddressRange;

// The message box text the tests expect when Add refuses a range that touches a stored one or runs
// backwards.
const QString kRefused = QString::fromUtf8(settings::kRangeRefused);

// Each test seeds `ranges` before `open()`, then reads the same vector back, because the window
// edits it in place as buttons are pressed.
class RangesWindow : public testing::Test {
  protected:
    // Must come after `ranges` is seeded: the rows checked straight after opening come from the
    // ranges present at construction.
    void open() { window = std::make_unique<route>(ranges, prompter); }

    template <typename T = QWidget>
    T* control(int id) const {
        T* found = findControl<T>(*window, id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    void type(const QString& start, const QString& end) {
        control<QLineEdit>(kStart)->setText(start);
        control<QLineEdit>(kEnd)->setText(end);
    }
    void press(int id) { QTest::mouseClick(control<QPushButton>(id), Qt::LeftButton); }
    // Adds a range, expecting the message box when `refusal` is given.
    void add(const QString& start, const QString& end, const QString& refusal = {}) {
        type(start, end);
        // The expectation is set before the click because the box opens during it; `satisfied()`
        // then tells whether the scripted prompt was met.
        if (!refusal.isEmpty()) prompter.expect(refusal);
        press(kAdd);
        EXPECT_TRUE(prompter.satisfied()) << qPrintable(start) << "-" << qPrintable(end);
    }
    QTableWidget& list() const { return *control<QTableWidget>(kRangeList); }
    QStringList row(int r) const {
        QStringList cells;
        // Columns 0 to 2 are start, end and the address count.
        for (int c = 0; c < 3; ++c) cells << list().item(r, c)->text();
        return cells;
    }
    // The selection is cleared first so rows from an earlier call stay unselected; `Rows` selects
    // whole rows, as the window's buttons read them.
    void select(std::initializer_list<int> rows) {
        list().clearSelection();
        for (const int r : rows)
            list().selectionModel()->select(list().model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString typedCount() const { return control<QLabel>(kCount)->text(); }

    std::vector<AddressRange> ranges;
    ScriptedPrompter prompter;
    std::unique_ptr<route> window;
};

TEST_F(RangesWindow, AddRefusesARangeTouchingAStoredOneAndTakesOneEnclosingIt) {
    open();
    add(QStringLiteral("192.168.2.1"), QStringLiteral("192.168.2.10"));
    add(QStringLiteral("192.168.2.10"), QStringLiteral("192.168.2.20"), kRefused);
    add(QStringLiteral("192.168.1.250"), QStringLiteral("192.168.2.1"), kRefused);
    add(QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.6"));
    add(QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9"));
    add(QStringLiteral("10.1.0.9"), QStringLiteral("10.1.0.1"), kRefused);  // reversed
    add(QStringLiteral("0.0.0.0"), QStringLiteral("10.2.0.1"));             // a field left empty: nothing
    const std::vector<AddressRange> expected{{{192, 168, 2, 1}, {192, 168, 2, 10}},
                                             {{10, 0, 0, 5}, {10, 0, 0, 6}},
                                             {{10, 0, 0, 1}, {10, 0, 0, 9}}};
    EXPECT_EQ(ranges, expected);
    ASSERT_EQ(list().rowCount(), 3);
    EXPECT_EQ(row(2),
              (QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9"), QStringLiteral("9")}));
}

TEST_F(RangesWindow, CountsEveryAddressOfTheWholeSpace) {
    ranges = {{{1, 0, 0, 0}, {255, 255, 255, 255}}};
    open();
    EXPECT_EQ(row(0).at(2), QStringLiteral("4278190080"));
    type(QStringLiteral("0.0.0.0"), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(typedCount(), QStringLiteral("4294967296"));
    type(QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(typedCount(), QStringLiteral("0")) << "the end lies before the start";
}

TEST_F(RangesWindow, ModifyStoresEvenAReversedRangeInTheFirstSelectedRow) {
    ranges = {{{10, 0, 0, 1}, {10, 0, 0, 2}}, {{10, 0, 1, 1}, {10, 0, 1, 2}}, {{10, 0, 2, 1}, {10, 0, 2, 2}}};
    open();
    press(kModify);  // nothing selected: nothing happens
    // Rows are selected as 2 then 1, yet Modify changes row 1, the first in row order.
    select({2, 1});
    type(QStringLiteral("200.0.0.1"), QStringLiteral("10.0.0.1"));
    press(kModify);
    EXPECT_EQ(ranges[1], (AddressRange{{200, 0, 0, 1}, {10, 0, 0, 1}}));
    EXPECT_EQ(ranges[2], (AddressRange{{10, 0, 2, 1}, {10, 0, 2, 2}}));
    // A reversed range is stored as typed, and its count shows 0.
    EXPECT_EQ(row(1),
              (QStringList{QStringLiteral("200.0.0.1"), QStringLiteral("10.0.0.1"), QStringLiteral("0")}));
}

// Deleting rows 1 and 3 leaves the ranges of rows 0 and 2, in that order.
TEST_F(RangesWindow, DeletingRowsOneAndThreeOfFourKeepsTheOthersInOrder) {
    for (std::uint8_t i = 0; i < 4; ++i) ranges.push_back({{10, i, 0, 1}, {10, i, 0, 2}});
    const std::vector<AddressRange> kept{ranges[0], ranges[2]};
    open();
    select({1, 3});
    press(kDeleteSelected);
    EXPECT_EQ(ranges, kept);
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(row(1).at(0), QStringLiteral("10.2.0.1"));
}

// Each seeded range is the single address 10.i.0.1, so none of them touches another.
TEST_F(RangesWindow, AFullListRefusesTheNextRangeAndStaysAsItWas) {
    for (std::size_t i = 0; i < settings::kMaxRanges; ++i)
        ranges.push_back(
            {{10, static_cast<std::uint8_t>(i), 0, 1}, {10, static_cast<std::uint8_t>(i), 0, 1}});
    const std::vector<AddressRange> full = ranges;
    open();
    add(QStringLiteral("172.16.0.1"), QStringLiteral("172.16.0.9"),
        QString::fromUtf8(settings::kRangeListFull));
    EXPECT_EQ(ranges, full);
    // The table keeps its 256 rows after the refusal.
    EXPECT_EQ(list().rowCount(), 256);
}

}  // namespace
}  // namespace norvane::ui::test
