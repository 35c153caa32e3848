/*
 * Turns a device record into the main window's fields as text for the command line. It walks the
 * main window's field table in its order and masks the password unless `showPassword` asks for it.
 */
#include "shown_fields.h"

#include "fields/field_value.h"
#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"

namespace norvane::cli {

std::vector<ShownField> shownFields(const record::DeviceRecord& record, bool showPassword) {
    std::vector<ShownField> shown;
    for (const fields::FieldRow& row : fields::mainWindowFields()) {
        const bool hidden = row.id == ids::main_window::kPassword && !showPassword;
        shown.push_back({row.id, QString::fromStdString(row.accessibleName()),
                         hidden ? QStringLiteral("******")
                                : QString::fromStdString(fields::shownText(row, record, false))});
    }
    return shown;
}

}  // namespace norvane::cli
