/*
 * Stores each changed main-window control into the record through FieldForm::storeEach, and tells
 * the user each refused row's message, in row order.
 */
#include "app/read_controls.h"

#include "controls/field_form.h"
#include "fields/main_window_fields.h"
#include "prompts/prompter.h"

namespace norvane::ui {

void readControlsIntoRecord(QWidget& window, record::DeviceRecord& record, Prompter& prompter) {
    for (const QString& refusal : FieldForm(window, fields::mainWindowFields()).storeEach(record))
        prompter.inform(&window, refusal);
}

}  // namespace norvane::ui
