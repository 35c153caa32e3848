#include "features/store_buttons.h"

#include "controls/command_button.h"
#include "prompts/prompter.h"

namespace norvane::ui {

QHBoxLayout* storeButtons(QDialog& window, int okId, int cancelId, const FieldForm& form,
                          record::DeviceRecord& record, Prompter& prompter) {
    auto* ok = commandButton(okId, QStringLiteral("确定"), &window);
    auto* cancel = commandButton(cancelId, QStringLiteral("取消"), &window);
    QObject::connect(ok, &QPushButton::clicked, &window, [&window, &form, &record, &prompter] {
        if (const auto refusal = form.store(record)) {
            prompter.inform(&window, *refusal);
            return;
        }
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace norvane::ui
