/*
 * Builds the action window for one linkage rule: a colour list per target, eight to a line, each
 * offering the four action codes in code order. Because of that order, a list index equals a code
 * value. Fill buttons set every list to the same index. On OK, store builds a rule from the lists,
 * writes it with setLinkageRule and closes the window.
 */
#include "logic/xyapaction.h"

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
#include "ids/xyapaction_ids.h"
#include "logic/action_colours.h"

namespace norvane::ui {
namespace {

using namespace ids::xyapaction;
using logic::ActionCode;

constexpr int kColumns = 8;

}  // namespace

xyapaction::xyapaction(record::DeviceRecord& record, std::size_t rule, QWidget* parent)
    : QDialog(parent), record_(record), rule_(rule) {
    setWindowTitle(QString::fromStdString(logic::ruleSourceName(rule)) + QStringLiteral(" 联动动作"));
    const logic::LinkageRule stored = logic::linkageRule(record_, rule_);
    auto* grid = new QGridLayout;
    for (std::size_t t = 0; t < targets_.size(); ++t) {
        const QString name = QString::fromStdString(logic::targetName(t));
        auto* box = new ColourComboBox(this);
        box->setObjectName(controlName(targetBox(static_cast<int>(t))));
        // Items are added in code order, so the stored code can be used directly as the index
        // below.
        for (int code = 0; code < 4; ++code)
            box->addColourItem(name + actionText(static_cast<ActionCode>(code)),
                               actionQColor(static_cast<ActionCode>(code)));
        box->setCurrentIndex(static_cast<int>(stored.target(t)));
        auto* label = new QLabel(name, this);
        label->setBuddy(box);
        const int line = static_cast<int>(t) / kColumns, column = 2 * (static_cast<int>(t) % kColumns);
        grid->addWidget(label, line, column);
        grid->addWidget(box, line, column + 1);
        targets_[t] = box;
    }

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> fills[] = {
        {kAllOpen, "全断开"}, {kAllClose, "全闭合"}, {kAllToggle, "全翻转"}, {kAllKeep, "全不变"}};
    // Button index item is used as the list index, so it selects the code of the same value. The
    // fills array must keep that order.
    for (int item = 0; item < 4; ++item) {
        auto* fill = commandButton(fills[item].first, QString::fromUtf8(fills[item].second), this);
        connect(fill, &QPushButton::clicked, this, [this, item] {
            for (ColourComboBox* box : targets_) box->setCurrentIndex(item);
        });
        buttons->addWidget(fill);
    }
    buttons->addStretch();
    addOkCancel(*buttons, *this, kOk, kCancel, [this] { store(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void xyapaction::store() {
    // The rule is built from scratch rather than read from the record. Every target is then set
    // from its list.
    logic::LinkageRule rule;
    for (std::size_t t = 0; t < targets_.size(); ++t)
        rule.setTarget(t, static_cast<ActionCode>(std::max(targets_[t]->currentIndex(), 0)));
    logic::setLinkageRule(record_, rule_, rule);
    accept();
}

}  // namespace norvane::ui
