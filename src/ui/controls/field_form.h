#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <span>

#include "fields/field_row.h"
#include "record/device_record.h"

namespace norvane::ui {

// One binding of field rows to a window's controls (found by id): the main window and every feature window
// show and read their fields through it. A control remembers what it was shown (or last stored), so a field
// the user left alone is neither checked nor rewritten: a text the module sent longer than its window allows,
// or a byte its list or box cannot show, goes back as it came.
class FieldForm final {
  public:
    FieldForm(const QWidget& window, std::span<const fields::FieldRow> rows);

    // Puts every row's field into its control.
    void show(const record::DeviceRecord& record) const;

    // Checks every row whose control the user changed since show() or the last store, in row order. At the
    // first refusal (a text over its limit, a character GBK cannot hold, data that is not hex) returns that
    // message and stores nothing; otherwise stores every changed row and returns nothing.
    std::optional<QString> store(record::DeviceRecord& record) const;

    // The main window's rule: every changed row on its own. A refused row keeps its field and its message is
    // returned, in row order; the other rows are stored.
    QStringList storeEach(record::DeviceRecord& record) const;

    // Whether a data row's hex box is checked, so that its data shows and is read as "%02x " bytes.
    bool shownAsHex(const fields::FieldRow& row) const;

  private:
    bool changed(const fields::FieldRow& row) const;
    // The control's value is what the record holds: shown, or stored.
    void remember(const fields::FieldRow& row) const;

    const QWidget& window_;
    std::span<const fields::FieldRow> rows_;
};

// A control for a row, of the kind FieldForm reads: a line edit, a list of the row's items (no free text),
// or a check box with the row's label; it carries the row's id and its accessible name. The second box of a
// CheckPair is the window's own.
QWidget* makeFieldControl(const fields::FieldRow& row, QWidget* parent = nullptr);

// The row of a control in a table (the table must hold it).
const fields::FieldRow& rowOf(std::span<const fields::FieldRow> rows, int id);

}  // namespace norvane::ui
