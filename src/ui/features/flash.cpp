/*
 * Builds a 32-row strobe grid whose check boxes and time fields come from field rows. It keeps
 * each output's three controls in rows_ and fills them from the record. "克隆Y0" works only on those
 * widgets; "确定" stores the form into the record and accepts.
 */
#include "features/flash.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/command_button.h"
#include "controls/ok_cancel.h"
#include "features/row_controls.h"
#include "fields/flash_fields.h"
#include "ids/flash_ids.h"

namespace norvane::ui {
namespace {

using namespace ids::flash;

// The rows stand in two blocks side by side, Y0–Y15 and Y16–Y31, so that all 32 fit the screen.
constexpr int kRowsPerBlock = 16;
constexpr int kColumnsPerBlock = 4;  // check box, on-time, off-time, a gap
constexpr int kTimeWidth = 80;

const fields::FieldRow& row(int id) {
    return rowOf(fields::flashFields(), id);
}

}  // namespace

flash::flash(record::DeviceRecord& record, QWidget* parent)
    : QDialog(parent), record_(record), form_(*this, fields::flashFields()) {
    setWindowTitle(QStringLiteral("频闪"));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    for (int block = 0; block < 2; ++block) {
        const int left = block * kColumnsPerBlock;
        grid->addWidget(new QLabel(QStringLiteral("闭合时间"), this), 0, left + 1);
        grid->addWidget(new QLabel(QStringLiteral("断开时间"), this), 0, left + 2);
    }
    for (int s = 0; s < kOutputs; ++s) {
        Row& r = rows_[static_cast<std::size_t>(s)];
        r.strobes = fieldControl<QCheckBox>(row(strobeBox(s)), this);
        r.onTime = fieldControl<QLineEdit>(row(onTimeBox(s)), this);
        r.offTime = fieldControl<QLineEdit>(row(offTimeBox(s)), this);
        r.onTime->setFixedWidth(kTimeWidth);
        r.offTime->setFixedWidth(kTimeWidth);
        const int line = 1 + s % kRowsPerBlock, left = (s / kRowsPerBlock) * kColumnsPerBlock;
        grid->addWidget(r.strobes, line, left);
        grid->addWidget(r.onTime, line, left + 1);
        grid->addWidget(r.offTime, line, left + 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("(精度100单位ms)"), this), 1, kColumnsPerBlock - 1);
    grid->setColumnMinimumWidth(kColumnsPerBlock - 1, 40);
    // Only the last gap column, 7, stretches, so extra width collects at the right.
    grid->setColumnStretch(2 * kColumnsPerBlock - 1, 1);

    auto* buttons = new QHBoxLayout;
    auto* clone = commandButton(kClone, QStringLiteral("克隆Y0"), this);
    connect(clone, &QPushButton::clicked, this, &flash::cloneFirstRow);
    buttons->addWidget(clone);
    buttons->addStretch();
    addOkCancel(*buttons, *this, kOk, kCancel, [this] { store(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    form_.show(record_);
}

void flash::cloneFirstRow() {
    const Row& first = rows_.front();
    // Row Y0 is included and copied onto itself, which changes nothing; every other row takes its
    // check state and both texts as they stand.
    for (Row& r : rows_) {
        r.strobes->setChecked(first.strobes->isChecked());
        r.onTime->setText(first.onTime->text());
        r.offTime->setText(first.offTime->text());
    }
}

void flash::store() {
    // Check boxes and numbers are never refused.
    form_.store(record_);
    accept();
}

}  // namespace norvane::ui
