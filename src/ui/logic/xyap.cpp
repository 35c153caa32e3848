/*
 * Builds the linkage window inside a scroll area. It has one grid line per rule: a trigger list
 * for digital inputs, a cell row painting the rule's target actions, and a button that opens
 * xyapaction for that rule. Below that, each analogue condition gets a range, two values and a
 * comparison. Rule actions are written to the record by applyOneToOne or by the action window's
 * own OK, and loadRules repaints the cells after each. store writes only the analogue conditions
 * and trigger modes before accepting, so rule changes never wait for this window's OK.
 */
#include "logic/xyap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/command_button.h"
#include "controls/ok_cancel.h"
#include "ids/xyap_ids.h"
#include "logic/action_colours.h"
#include "logic/analogue_text.h"
#include "logic/cell_row.h"
#include "logic/xyapaction.h"

namespace norvane::ui {
namespace {

using namespace ids::xyap;
using logic::ActionCode;

// An item's index is the byte it stands for. A stored byte past the end, such as 5 in a three-item
// list, shows index -1.
QComboBox* listOf(std::span<const char* const> texts, int stored, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const char* text : texts) box->addItem(QString::fromUtf8(text));
    // A byte the list does not offer shows no selection.
    box->setCurrentIndex(stored < box->count() ? stored : -1);
    return box;
}

// The byte a list stands for: the chosen item, or the stored byte while none is chosen.
std::uint8_t chosen(const QComboBox& box, std::uint8_t stored) {
    // Because an unselected list returns the stored byte, a value the list does not offer survives
    // store unchanged.
    return box.currentIndex() < 0 ? stored : static_cast<std::uint8_t>(box.currentIndex());
}

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

xyap::xyap(record::DeviceRecord& record, QWidget* parent) : QDialog(parent), record_(record) {
    setWindowTitle(QStringLiteral("联动"));
    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->addWidget(buildRules());
    sections->addWidget(buildAnalogue());
    sections->addStretch();
    // Must follow buildRules, which creates the cell rows that loadRules fills.
    loadRules();

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> presets[] = {{kOneToOneOpen, "输入输出一对一断开联动"},
                                                   {kOneToOneClose, "输入输出一对一闭合联动"},
                                                   {kOneToOneToggle, "输入输出一对一翻转联动"}};
    // The button's index c is cast straight to ActionCode. The buttons' order must therefore
    // follow the order of the first three codes.
    for (std::size_t c = 0; c < std::size(presets); ++c) {
        auto* preset = commandButton(presets[c].first, QString::fromUtf8(presets[c].second), this);
        connect(preset, &QPushButton::clicked, this, [this, c] { applyPreset(static_cast<ActionCode>(c)); });
        buttons->addWidget(preset);
    }
    buttons->addStretch();
    // OK is made the default button, so Enter stores.
    addOkCancel(*buttons, *this, kOk, kCancel, [this] { store(); })->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(buttons);
    // The width fits the content plus room for the scroll bar. The height is fixed at 700 and the
    // scroll area handles the rest.
    resize(content->sizeHint().width() + 40, 700);
}

QWidget* xyap::buildRules() {
    auto* rules = new QWidget;
    auto* grid = new QGridLayout(rules);
    grid->setVerticalSpacing(4);
    // Every rule gets a line, but only the first kDigitalInputs get a trigger list. This keeps
    // triggers_[r] in range, and the later lines leave column 1 empty.
    for (std::size_t r = 0; r < logic::kLinkageRules; ++r) {
        const int line = static_cast<int>(r);
        const QString name = QString::fromStdString(logic::ruleSourceName(r));
        auto* source = new QLabel(name, rules);
        grid->addWidget(source, line, 0);
        if (r < logic::kDigitalInputs) {
            auto* trigger = listOf(logic::triggerModeTexts(), logic::triggerMode(record_, r), rules);
            trigger->setObjectName(name + QStringLiteral(".trigger"));
            source->setBuddy(trigger);
            grid->addWidget(trigger, line, 1);
            triggers_[r] = trigger;
        }
        grid->addWidget(new QLabel(QStringLiteral("Y:"), rules), line, 2);
        auto* cells = new CellRow(name + QStringLiteral(" 动作"), rules);
        cells->setObjectName(name + QStringLiteral(".actions"));
        // A divider is drawn after the relay cells, before the cells that follow them.
        cells->setSeparator(static_cast<int>(logic::kRelayTargets), QStringLiteral("PWM:"));
        grid->addWidget(cells, line, 3);
        rules_[r] = cells;
        // Button identifiers run consecutively from kFirstSetActions, one per rule line.
        auto* actions = commandButton(kFirstSetActions + line, QStringLiteral("设置动作"), rules);
        actions->setAccessibleName(name + QStringLiteral(" 设置动作"));
        connect(actions, &QPushButton::clicked, this, [this, r] { openActions(r); });
        grid->addWidget(actions, line, 4);
    }
    grid->setColumnStretch(5, 1);
    return rules;
}

QWidget* xyap::buildAnalogue() {
    auto* section = new QWidget;
    auto* grid = new QGridLayout(section);
    for (std::size_t k = 0; k < analogue_.size(); ++k) {
        const int line = static_cast<int>(k);
        const QString name = QStringLiteral("ADC%1").arg(k);
        const logic::AdcCondition stored = logic::adcCondition(record_, k);
        Analogue& row = analogue_[k];
        // Each list shows the stored byte when it offers it. Otherwise listOf leaves it
        // unselected.
        row.range = listOf(logic::adcRangeTexts(), stored.range, section);
        row.range->setObjectName(name + QStringLiteral(".range"));
        row.comparison = listOf(logic::adcComparisonTexts(), stored.comparison, section);
        row.comparison->setObjectName(name + QStringLiteral(".comparison"));
        // Values are shown formatted for the stored range.
        row.value1 =
            new QLineEdit(QString::fromStdString(logic::analogueText(stored.value1, stored.range)), section);
        row.value2 =
            new QLineEdit(QString::fromStdString(logic::analogueText(stored.value2, stored.range)), section);
        row.value1->setObjectName(name + QStringLiteral(".value1"));
        row.value2->setObjectName(name + QStringLiteral(".value2"));
        row.value1->setAccessibleName(name + QStringLiteral(" 值1"));
        row.value2->setAccessibleName(name + QStringLiteral(" 值2"));
        row.value1->setFixedWidth(70);
        row.value2->setFixedWidth(70);

        grid->addWidget(buddyLabel(name, row.range, section), line, 0);
        grid->addWidget(row.range, line, 1);
        grid->addWidget(buddyLabel(QStringLiteral("值1"), row.value1, section), line, 2);
        grid->addWidget(row.value1, line, 3);
        grid->addWidget(buddyLabel(QStringLiteral("值2"), row.value2, section), line, 4);
        grid->addWidget(row.value2, line, 5);
        grid->addWidget(buddyLabel(QStringLiteral("触发条件"), row.comparison, section), line, 6);
        grid->addWidget(row.comparison, line, 7);
    }
    grid->setColumnStretch(8, 1);
    return section;
}

void xyap::loadRules() {
    for (std::size_t r = 0; r < rules_.size(); ++r) {
        const logic::LinkageRule rule = logic::linkageRule(record_, r);
        QList<Cell> cells;
        for (std::size_t t = 0; t < logic::kLinkageTargets; ++t) {
            // Relay targets keep their index as their number, and later targets restart at 0. With
            // 32 relay targets, for example, t = 33 shows as 1.
            const int number = static_cast<int>(t < logic::kRelayTargets ? t : t - logic::kRelayTargets);
            cells.append(actionCell(number, QString::fromStdString(logic::targetName(t)), rule.target(t)));
        }
        rules_[r]->setCells(std::move(cells));
    }
}

// exec blocks until the action window closes. The cells are reloaded whether it was accepted or
// not, since only its OK writes to the record.
void xyap::openActions(std::size_t rule) {
    xyapaction actions(record_, rule, this);
    actions.exec();
    loadRules();
}

// applyOneToOne changes the rules in the record directly, so the cells are reloaded at once.
void xyap::applyPreset(ActionCode code) {
    logic::applyOneToOne(record_, code);
    loadRules();
}

void xyap::store() {
    for (std::size_t k = 0; k < analogue_.size(); ++k) {
        const Analogue& row = analogue_[k];
        logic::AdcCondition condition = logic::adcCondition(record_, k);
        // The range is settled first. The value texts below are then parsed in the units of the
        // range being stored, not the one they were shown in.
        condition.range = chosen(*row.range, condition.range);
        condition.comparison = chosen(*row.comparison, condition.comparison);
        condition.value1 = logic::parseAnalogue(row.value1->text().toStdString(), condition.range);
        condition.value2 = logic::parseAnalogue(row.value2->text().toStdString(), condition.range);
        logic::setAdcCondition(record_, k, condition);
    }
    for (std::size_t j = 0; j < triggers_.size(); ++j)
        logic::setTriggerMode(record_, j, chosen(*triggers_[j], logic::triggerMode(record_, j)));
    accept();
}

}  // namespace norvane::ui
