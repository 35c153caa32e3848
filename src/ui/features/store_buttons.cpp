/*
 * Makes the "确定" and "取消" row that stores a form into a record.
 */
#include "features/store_buttons.h"

#include "controls/ok_cancel.h"
#include "prompts/prompter.h"

namespace norvane::ui {

QHBoxLayout* storeButtons(QDialog& window, int okId, int cancelId, const FieldForm& form,
                          record::DeviceRecord& record, Prompter& prompter) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The callback holds references, so the window, form, record and prompter must outlive these
    // buttons.
    addOkCancel(*row, window, okId, cancelId, [&window, &form, &record, &prompter] {
        if (const auto refusal = form.store(record)) {
            prompter.inform(&window, *refusal);
            return;
        }
        window.accept();
    });
    return row;
}

}  // namespace norvane::ui
