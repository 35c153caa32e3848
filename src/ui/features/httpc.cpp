/*
 * Builds the HTTP client form: address and port on one line, mode and header below, and two
 * buttons that fill the header with sample request lines. Edits are stored into the record in
 * place through the store buttons, and the form is filled once build() has made the controls.
 */
#include "features/httpc.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/command_button.h"
#include "features/store_buttons.h"
#include "fields/httpc_fields.h"
#include "ids/httpc_ids.h"

namespace norvane::ui {
namespace {

using namespace ids::httpc;

}  // namespace

httpc::httpc(record::DeviceRecord& record, Prompter& prompter, QWidget* parent)
    : QDialog(parent), record_(record), prompter_(prompter), form_(*this, fields::httpcFields()) {
    build();
    form_.show(record_);
}

void httpc::build() {
    setWindowTitle(QStringLiteral("HTTP客户端设置"));
    const auto rows = fields::httpcFields();
    const auto field = [&](int id) { return makeFieldControl(rowOf(rows, id), this); };

    QWidget* address = field(kAddress);
    address->setMinimumWidth(320);
    QWidget* port = field(kPort);
    port->setFixedWidth(80);
    auto* server = new QHBoxLayout;
    // The address takes all the spare width of the line, while the port stays 80 pixels wide.
    server->addWidget(address, 1);
    server->addWidget(port);
    QWidget* header = field(kHeader);
    header->setMinimumWidth(420);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("服务器地址和端口"), server);
    form->addRow(QStringLiteral("POST/GET"), field(kMode));
    form->addRow(QStringLiteral("HTTP Header"), header);

    const auto demo = [&](int id, const char* label, const char* text) {
        auto* button = commandButton(id, QString::fromUtf8(label), this);
        connect(button, &QPushButton::clicked, this,
                [this, text] { findControl<QLineEdit>(*this, kHeader)->setText(QString::fromUtf8(text)); });
        return button;
    };
    auto* demos = new QHBoxLayout;
    demos->addWidget(demo(kPostDemo, "POST Demo", "POST /http-test.php"));
    demos->addWidget(demo(kGetDemo, "GET Demo", "GET /http-test.php?"));
    demos->addStretch();
    // The empty label puts the sample buttons under the field column.
    form->addRow(QString(), demos);

    QHBoxLayout* buttons = storeButtons(*this, kOk, kCancel, form_, record_, prompter_);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(form);
    whole->addLayout(buttons);
}

}  // namespace norvane::ui
