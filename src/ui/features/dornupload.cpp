/*
 * Builds the auto-upload window from three stacked sections: input triggers, analogue triggers and
 * report settings. It then adds the store buttons and fills the controls from the record. Each
 * section makes its controls from field rows by identifier. The form, built over the same field
 * list, reads them back on "确定". The input lists are also kept in inputs_ so the four fill buttons
 * can set them all at once.
 */
#include "features/dornupload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colour_combo_box.h"
#include "controls/command_button.h"
#include "features/row_controls.h"
#include "features/store_buttons.h"
#include "fields/dornupload_fields.h"
#include "ids/dornupload_ids.h"

namespace norvane::ui {
namespace {

using namespace ids::dornupload;

// An input condition's colour, code 0 "变低" first: red, green, yellow, white.
const QColor kConditionColours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0),
                                    QColor(255, 255, 255)};
constexpr int kInputColumns = 8;
constexpr int kValueWidth = 70;

// Looks up an identifier's row in this window's field list; every control below is made from the
// row of its own identifier.
const fields::FieldRow& row(int id) {
    return rowOf(fields::dornuploadFields(), id);
}

}  // namespace

dornupload::dornupload(record::DeviceRecord& record, Prompter& prompter, QWidget* parent)
    : QDialog(parent), record_(record), prompter_(prompter), form_(*this, fields::dornuploadFields()) {
    setWindowTitle(QStringLiteral("Upload"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildInputs());
    layout->addWidget(buildAnalogue());
    layout->addWidget(buildReport());

    // The buttons get the same form and record_ itself, so "确定" writes into the caller's record,
    // not into a copy.
    layout->addLayout(storeButtons(*this, kOk, kCancel, form_, record_, prompter_));

    form_.show(record_);
}

QWidget* dornupload::buildInputs() {
    auto* group = new QGroupBox(QStringLiteral("输入触发"), this);
    auto* grid = new QGridLayout;
    for (int b = 0; b < kInputs; ++b) {
        const ColourList made = rowColourList(row(inputBox(b)), kConditionColours, group);
        const int line = b / kInputColumns, column = 2 * (b % kInputColumns);
        grid->addWidget(made.label, line, column);
        grid->addWidget(made.list, line, column + 1);
        // Kept for setAllInputs(); inputs_ has 32 slots, so kInputs must not exceed 32.
        inputs_[static_cast<std::size_t>(b)] = made.list;
    }

    auto* top = new QHBoxLayout;
    top->addWidget(fieldControl<QCheckBox>(row(kInputUpload), group));
    top->addStretch();
    const std::pair<int, const char*> fills[] = {
        {kAllLow, "全变低"}, {kAllHigh, "全变高"}, {kAllChange, "全变化"}, {kAllIgnore, "全不变"}};
    // The loop index is the code the button sets, so the fills must stay in the lists' code order.
    for (int code = 0; code < 4; ++code) {
        auto* fill = commandButton(fills[code].first, QString::fromUtf8(fills[code].second), group);
        connect(fill, &QPushButton::clicked, this, [this, code] { setAllInputs(code); });
        top->addWidget(fill);
    }
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(top);
    layout->addLayout(grid);
    return group;
}

QWidget* dornupload::buildAnalogue() {
    auto* group = new QGroupBox(QStringLiteral("ADC触发"), this);
    auto* grid = new QGridLayout(group);
    const char* headings[] = {"档位", "值1", "值2", "上传条件"};
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(QString::fromUtf8(headings[c]), group), 0, c + 1);
    // One line per channel, counted by kAdcRange; the other per-channel identifier arrays are
    // indexed with the same k, so none may be shorter.
    for (std::size_t k = 0; k < kAdcRange.size(); ++k) {
        auto* value1 = fieldControl<QLineEdit>(row(kAdcValue1[k]), group);
        auto* value2 = fieldControl<QLineEdit>(row(kAdcValue2[k]), group);
        value1->setFixedWidth(kValueWidth);
        value2->setFixedWidth(kValueWidth);
        const int line = static_cast<int>(k) + 1;
        grid->addWidget(fieldControl<QCheckBox>(row(kAdcEnabled[k]), group), line, 0);
        grid->addWidget(fieldControl<QComboBox>(row(kAdcRange[k]), group), line, 1);
        grid->addWidget(value1, line, 2);
        grid->addWidget(value2, line, 3);
        grid->addWidget(fieldControl<QComboBox>(row(kAdcCondition[k]), group), line, 4);
    }
    // The empty column 5 takes the spare width, keeping the five used columns packed on the left.
    grid->setColumnStretch(5, 1);
    return group;
}

QWidget* dornupload::buildReport() {
    auto* section = new QWidget(this);
    auto* grid = new QGridLayout(section);
    // This plain widget sits directly in the dialog's layout, so its own margins are removed to
    // add no padding beyond the dialog's.
    grid->setContentsMargins(0, 0, 0, 0);
    auto* interval = fieldControl<QLineEdit>(row(kInterval), section);
    interval->setFixedWidth(kValueWidth);
    auto* timed = new QHBoxLayout;
    timed->addWidget(fieldControl<QCheckBox>(row(kTimedUpload), section));
    timed->addSpacing(12);
    timed->addWidget(buddyLabel(QStringLiteral("上传间隔"), interval, section));
    timed->addWidget(interval);
    timed->addWidget(new QLabel(QStringLiteral("s"), section));
    timed->addStretch();
    // The timed-upload line spans both columns; the rows below pair a label in column 0 with its
    // control in column 1.
    grid->addLayout(timed, 0, 0, 1, 2);

    auto* format = fieldControl<QComboBox>(row(kFormat), section);
    grid->addWidget(buddyLabel(QStringLiteral("上传格式"), format, section), 1, 0);
    grid->addWidget(format, 1, 1, Qt::AlignLeft);

    auto* content = new QHBoxLayout;
    for (const int id : kContent) content->addWidget(fieldControl<QCheckBox>(row(id), section));
    content->addWidget(fieldControl<QComboBox>(row(kRange), section));
    content->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("上传内容"), section), 2, 0);
    grid->addLayout(content, 2, 1);

    auto* id = fieldControl<QLineEdit>(row(kId), section);
    grid->addWidget(buddyLabel(QStringLiteral("ID"), id, section), 3, 0);
    grid->addWidget(id, 3, 1);
    grid->setColumnStretch(1, 1);
    return section;
}

void dornupload::setAllInputs(int code) {
    // Only the lists change; the record gets the codes on "确定", like any other edit.
    for (QComboBox* input : inputs_) input->setCurrentIndex(code);
}

}  // namespace norvane::ui
