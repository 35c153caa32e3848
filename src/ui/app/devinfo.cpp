/*
 * A dialog showing one module's record: one selectable label for each row of the device info
 * table, then an editable device name. The labels are filled once at construction, so they do not
 * follow later changes to the record. Accepting writes the edited name back into the same record
 * before the dialog closes; cancelling leaves the record untouched.
 */
#include "app/devinfo.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/gbk_qstring.h"
#include "controls/control_id.h"
#include "ids/devinfo_ids.h"
#include "readout/device_info_texts.h"
#include "record/layout.h"
#include "text/gbk.h"

namespace norvane::ui {
namespace {

using namespace ids::devinfo;
using record::DeviceRecord;

}  // namespace

devinfo::devinfo(DeviceRecord& record, QWidget* parent) : QDialog(parent), record_(record) {
    setWindowTitle(QStringLiteral("Device Info"));
    auto* layout = new QVBoxLayout(this);
    for (const readout::DeviceInfoRow& row : readout::deviceInfoTable()) {
        auto* label = new QLabel(QString::fromStdString(row.text(record)), this);
        // Each label gets its row's control name, so it can be found by id like any other control.
        label->setObjectName(controlName(row.id));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    auto* group = new QGroupBox(QStringLiteral("设备名称"), this);
    auto* groupLayout = new QVBoxLayout(group);
    // The edit starts with the record's GBK name converted for display.
    name_ = new QLineEdit(fromGbk(record.name()), group);
    name_->setObjectName(controlName(kName));
    groupLayout->addWidget(name_);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(controlName(kOk));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(controlName(kCancel));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // `rename` runs before `accept`, so the record already holds the new name when `finished`
        // is emitted.
        rename();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(360);
}

void devinfo::rename() {
    // The edit's UTF-8 text is converted to GBK and cut to `kNameLimit` bytes by `cutGbk`. It is
    // then written at the device name's offset into a field `kTextWidth` wide.
    const std::string gbk = text::utf8ToGbk(name_->text().toStdString());
    record_.setText(record::offset::kDeviceName, record::offset::kTextWidth, text::cutGbk(gbk, kNameLimit));
}

}  // namespace norvane::ui
