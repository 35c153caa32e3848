/*
 * Shows one row per timer entry of the record: an enable box, a time edit, the weekdays and output
 * actions as cell rows, and a button opening the timeraction window for that entry. loadCells
 * redraws the cell rows from the record after each actions window. The enable boxes and times are
 * written only by store, when "确定" is pressed. Each row remembers the time text it showed, so an
 * untouched time keeps the exact seconds the record holds.
 */
#include "logic/timer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/command_button.h"
#include "controls/ok_cancel.h"
#include "ids/timer_ids.h"
#include "logic/action_colours.h"
#include "logic/cell_row.h"
#include "logic/time_text.h"
#include "logic/timeraction.h"

namespace norvane::ui {
namespace {

using namespace ids::timer;

const char* const kDayNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

QLabel* centred(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

timer::timer(record::DeviceRecord& record, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), record_(record) {
    build();
}

timer::~timer() = default;

void timer::build() {
    setWindowTitle(QStringLiteral("定时控制"));
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const int line = static_cast<int>(k);
        const QString name = QStringLiteral("T%1").arg(k);
        Row& row = rows_[k];
        row.enabled = new QCheckBox(content);
        // Object names follow T<entry>.<part>, as "T3.time"; the actions buttons take consecutive
        // identifiers from kFirstSetActions.
        row.enabled->setObjectName(name + QStringLiteral(".enabled"));
        row.enabled->setAccessibleName(name + QStringLiteral(" 启用"));
        row.time = new QLineEdit(content);
        row.time->setObjectName(name + QStringLiteral(".time"));
        row.time->setAccessibleName(name + QStringLiteral(" 时间"));
        row.time->setFixedWidth(80);
        auto* timeLabel = centred(QStringLiteral("时间"), content);
        timeLabel->setBuddy(row.time);
        row.days = new CellRow(name + QStringLiteral(" 循环"), content);
        row.days->setObjectName(name + QStringLiteral(".days"));
        row.outputs = new CellRow(name + QStringLiteral(" 动作"), content);
        row.outputs->setObjectName(name + QStringLiteral(".outputs"));
        auto* actions = commandButton(kFirstSetActions + line, QStringLiteral("设置动作"), content);
        actions->setAccessibleName(name + QStringLiteral(" 设置动作"));
        connect(actions, &QPushButton::clicked, this, [this, k] { openActions(k); });

        grid->addWidget(centred(name, content), line, 0);
        grid->addWidget(row.enabled, line, 1);
        grid->addWidget(timeLabel, line, 2);
        grid->addWidget(row.time, line, 3);
        grid->addWidget(centred(QStringLiteral("循环"), content), line, 4);
        grid->addWidget(row.days, line, 5);
        grid->addWidget(centred(QStringLiteral("动作"), content), line, 6);
        grid->addWidget(row.outputs, line, 7);
        grid->addWidget(actions, line, 8);

        const logic::TimerEntry entry = logic::timerEntry(record_, k);
        row.enabled->setChecked(entry.enabled != 0);
        // Kept so that store can tell whether the user edited the time.
        row.shownTime = QString::fromStdString(logic::timeText(entry.seconds));
        row.time->setText(row.shownTime);
    }
    // An empty column takes any spare width, so the rows stay left-aligned.
    grid->setColumnStretch(9, 1);
    loadCells();

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // store calls accept only when every time parses, so a refused time keeps the window open.
    addOkCancel(*buttons, *this, kOk, kCancel, [this] { store(); })->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(buttons);
    resize(content->sizeHint().width() + 40, 700);
}

void timer::loadCells() {
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const logic::TimerEntry entry = logic::timerEntry(record_, k);
        QList<Cell> days;
        for (std::size_t d = 0; d < logic::kWeekdays; ++d)
            days.append(entry.onDay(d) ? Cell{QString::number(d + 1), QString::fromUtf8(kDayNames[d]), {}}
                                       : Cell{});
        rows_[k].days->setCells(std::move(days));
        QList<Cell> outputs;
        for (std::size_t n = 0; n < logic::kTimerOutputs; ++n)
            outputs.append(actionCell(static_cast<int>(n), QStringLiteral("Y%1").arg(n),
                                      logic::shownTimerCode(entry.output(n))));
        rows_[k].outputs->setCells(std::move(outputs));
    }
}

void timer::openActions(std::size_t entry) {
    // The actions window edits the record directly. Only the cell rows are reloaded, so unsaved
    // typed times and ticks survive.
    timeraction actions(record_, entry, this);
    actions.exec();
    loadCells();
}

void timer::store() {
    // Every row is checked before any is stored, so a refused time leaves the record as it was.
    std::array<std::uint32_t, logic::kTimerEntries> seconds{};
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const Row& row = rows_[k];
        const QString typed = row.time->text();
        // Unchanged text takes the stored seconds rather than a re-parse, so a value the text form
        // cannot give back exactly is not altered.
        if (typed == row.shownTime) {
            seconds[k] = logic::timerEntry(record_, k).seconds;
        } else if (const auto parsed = logic::parseTime(typed.toStdString())) {
            seconds[k] = *parsed;
        } else {
            // The first refused row stops the store with its message and takes focus.
            prompter_.inform(this, QStringLiteral("T%1  时间格式错误").arg(k));
            row.time->setFocus();
            return;
        }
    }
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        // Read back whole, so the entry's other fields, such as its actions, are written back
        // unchanged.
        logic::TimerEntry entry = logic::timerEntry(record_, k);
        // A switch byte the user did not change stays as the module sent it.
        if (rows_[k].enabled->isChecked() != (entry.enabled != 0))
            entry.enabled = rows_[k].enabled->isChecked() ? 1 : 0;
        // Seconds are written for every row, changed or not.
        entry.seconds = seconds[k];
        logic::setTimerEntry(record_, k, entry);
    }
    accept();
}

}  // namespace norvane::ui
