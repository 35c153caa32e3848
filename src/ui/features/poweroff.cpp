/*
 * Builds the power-off dialog: one check box per field id, a lone "确定" button wired to store, and
 * form_.show to tick the boxes from the record. store writes the form's changed fields back and
 * accepts; the record is written nowhere else, so closing the dialog any other way leaves it
 * untouched.
 */
#include "features/poweroff.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/command_button.h"
#include "features/row_controls.h"
#include "fields/poweroff_fields.h"
#include "ids/poweroff_ids.h"

namespace norvane::ui {
namespace {

using namespace ids::poweroff;

}  // namespace

poweroff::poweroff(record::DeviceRecord& record, QWidget* parent)
    : QDialog(parent), record_(record), form_(*this, fields::poweroffFields()) {
    setWindowTitle(QStringLiteral("掉电检测"));
    auto* layout = new QVBoxLayout(this);
    // Both ids come from the table the form was built from, so the form shows and stores these
    // boxes.
    for (const int id : {kKeepOutputs, kKeepCounters})
        layout->addWidget(fieldControl<QCheckBox>(rowOf(fields::poweroffFields(), id), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = commandButton(kOk, QStringLiteral("确定"), this);
    connect(ok, &QPushButton::clicked, this, &poweroff::store);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    form_.show(record_);
}

void poweroff::store() {
    // Check boxes are never refused.
    form_.store(record_);
    accept();
}

}  // namespace norvane::ui
