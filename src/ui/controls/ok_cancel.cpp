/*
 * Makes a window's two closing buttons and appends them to its row. The first runs the given
 * callback and leaves closing to it; the second rejects the window. Both connections use the
 * window as context, so they end when it is destroyed.
 */
#include "controls/ok_cancel.h"

#include "controls/command_button.h"

namespace norvane::ui {

QPushButton* addOkCancel(QBoxLayout& row, QDialog& window, int okId, int cancelId, std::function<void()> ok) {
    auto* okButton = commandButton(okId, QStringLiteral("确定"), &window);
    auto* cancel = commandButton(cancelId, QStringLiteral("取消"), &window);
    QObject::connect(okButton, &QPushButton::clicked, &window, std::move(ok));
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    row.addWidget(okButton);
    row.addWidget(cancel);
    return okButton;
}

}  // namespace norvane::ui
