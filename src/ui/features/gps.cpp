/*
 * Builds a form of two coordinate fields, a read-only example of a request and its reply, and a
 * red note about saving. Edits go into the record in place through the store buttons. The form is
 * filled after build() has made the fields.
 */
#include "features/gps.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/control_id.h"
#include "features/store_buttons.h"
#include "fields/gps_fields.h"
#include "ids/gps_ids.h"

namespace norvane::ui {
namespace {

using namespace ids::gps;

// Two lines, a read request and a reply, separated by CRLF and shown as text only.
constexpr const char* kExampleText =
    "读取：{\"cmd\":\"get\",\"data\":[\"gps\"]}\r\n返回:{\"cmd\":\"ret\",\"gps\":[113.838871,22.742772]}";

}  // namespace

gps::gps(record::DeviceRecord& record, Prompter& prompter, QWidget* parent)
    : QDialog(parent), record_(record), prompter_(prompter), form_(*this, fields::gpsFields()) {
    build();
    form_.show(record_);
}

void gps::build() {
    setWindowTitle(QStringLiteral("GPS预设"));
    const auto rows = fields::gpsFields();
    // Every field is at least 200 pixels wide; the lambda is used only inside build(), where rows
    // lives.
    const auto field = [&](int id) {
        QWidget* control = makeFieldControl(rowOf(rows, id), this);
        control->setMinimumWidth(200);
        return control;
    };
    auto* heading = new QLabel(QStringLiteral("如果设备不带GPS，可以预设一个值"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("经度"), field(kLongitude));
    form->addRow(QStringLiteral("纬度"), field(kLatitude));

    auto* example = new QPlainTextEdit(QString::fromUtf8(kExampleText), this);
    example->setObjectName(controlName(kExample));
    example->setAccessibleName(QStringLiteral("示例"));
    example->setReadOnly(true);
    // Four line heights leave room for the example's two lines plus the editor's frame and
    // margins.
    example->setFixedHeight(example->fontMetrics().lineSpacing() * 4);

    auto* note = new QLabel(QString::fromUtf8(kPresetNotSent), this);
    note->setObjectName(QStringLiteral("presetNotSent"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #b00000"));

    QHBoxLayout* buttons = storeButtons(*this, kOk, kCancel, form_, record_, prompter_);

    auto* whole = new QVBoxLayout(this);
    whole->addWidget(heading);
    whole->addLayout(form);
    whole->addWidget(example);
    whole->addWidget(note);
    whole->addLayout(buttons);
    setMinimumWidth(460);
}

}  // namespace norvane::ui
