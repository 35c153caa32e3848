/*
 * Builds the action window for one timer entry: seven weekday check boxes with a select-all
 * button, one colour list per output laid out in a grid, and fill buttons that set every list at
 * once. The constructor reads the entry once to preset the controls. On OK, store reads the entry
 * again, rebuilds only its weekday bits and output actions from the controls, writes it back with
 * setTimerEntry and closes the window. Other fields of the entry keep their stored values.
 */
#include "logic/timeraction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/colour_combo_box.h"
#include "controls/command_button.h"
#include "controls/control_id.h"
#include "controls/ok_cancel.h"
#include "ids/timeraction_ids.h"
#include "logic/action_colours.h"

namespace norvane::ui {
namespace {

using namespace ids::timeraction;
using logic::ActionCode;

// Index d names weekday bit d both when loading (onDay) and when storing, so the first name is bit
// 0 and the last is bit 6.
const char* const kDayNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
// The list's items in order; a stored toggle, which the tool never writes, shows as "不变".
constexpr ActionCode kItems[] = {ActionCode::Open, ActionCode::Close, ActionCode::Unchanged};
// Each output takes two grid columns, label then list, four outputs to a line.
constexpr int kColumns = 4;

// Anything other than Open or Close, a stored toggle included, selects the third item. Storing
// then writes Unchanged in its place.
int itemOf(ActionCode stored) {
    return stored == ActionCode::Open ? 0 : stored == ActionCode::Close ? 1 : 2;
}

}  // namespace

timeraction::timeraction(record::DeviceRecord& record, std::size_t entry, QWidget* parent)
    : QDialog(parent), record_(record), entry_(entry) {
    setWindowTitle(QStringLiteral("T%1 动作").arg(entry));
    const logic::TimerEntry stored = logic::timerEntry(record_, entry_);

    auto* dayRow = new QHBoxLayout;
    for (std::size_t d = 0; d < days_.size(); ++d) {
        days_[d] = new QCheckBox(QString::fromUtf8(kDayNames[d]), this);
        days_[d]->setObjectName(controlName(kDays[d]));
        days_[d]->setChecked(stored.onDay(d));
        dayRow->addWidget(days_[d]);
    }
    auto* allDays = commandButton(kAllDays, QStringLiteral("全选"), this);
    connect(allDays, &QPushButton::clicked, this, [this] {
        for (QCheckBox* day : days_) day->setChecked(true);
    });
    dayRow->addWidget(allDays);
    dayRow->addStretch();

    auto* grid = new QGridLayout;
    for (std::size_t n = 0; n < outputs_.size(); ++n) {
        const QString name = QStringLiteral("Y%1").arg(n);
        auto* box = new ColourComboBox(this);
        box->setObjectName(controlName(outputBox(static_cast<int>(n))));
        for (const ActionCode code : kItems) box->addColourItem(name + actionText(code), actionQColor(code));
        // The index comes from itemOf, so it always falls on one of the three items.
        box->setCurrentIndex(itemOf(stored.output(n)));
        auto* label = new QLabel(name, this);
        label->setBuddy(box);
        const int line = static_cast<int>(n) / kColumns, column = 2 * (static_cast<int>(n) % kColumns);
        grid->addWidget(label, line, column);
        grid->addWidget(box, line, column + 1);
        outputs_[n] = box;
    }

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> fills[] = {
        {kAllOpen, "全断开"}, {kAllClose, "全闭合"}, {kAllKeep, "全不变"}};
    // The fill button's index is used directly as a list index. The order of fills must therefore
    // stay aligned with kItems.
    for (int item = 0; item < 3; ++item) {
        auto* fill = commandButton(fills[item].first, QString::fromUtf8(fills[item].second), this);
        connect(fill, &QPushButton::clicked, this, [this, item] { selectAll(item); });
        buttons->addWidget(fill);
    }
    buttons->addStretch();
    addOkCancel(*buttons, *this, kOk, kCancel, [this] { store(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dayRow);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void timeraction::selectAll(int item) {
    for (ColourComboBox* box : outputs_) box->setCurrentIndex(item);
}

void timeraction::store() {
    logic::TimerEntry entry = logic::timerEntry(record_, entry_);
    // The seven boxes alone rebuild the day bits.
    entry.weekdays = 0;  // bit 7 stays clear
    for (std::size_t d = 0; d < days_.size(); ++d)
        if (days_[d]->isChecked()) entry.weekdays = static_cast<std::uint8_t>(entry.weekdays | 1u << d);
    for (std::size_t n = 0; n < outputs_.size(); ++n)
        entry.setOutput(n, kItems[std::max(outputs_[n]->currentIndex(), 0)]);
    logic::setTimerEntry(record_, entry_, entry);
    // The record is already written when the window is accepted.
    accept();
}

}  // namespace norvane::ui
