/*
 * Binds a span of field rows to controls found by id on a window. controlValue reads a row's
 * control into a FieldValue by the row's kind, and putValue writes one back. After show, or once a
 * row is stored, remember saves a string key of the control's value in a dynamic property. changed
 * compares the current key with that saved key, so store and storeEach pass only edited rows to
 * fields::storeFieldValue. store works on a copy and commits it only when no row is refused;
 * storeEach writes into the record row by row.
 */
#include "controls/field_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "controls/control_id.h"
#include "controls/ipv4_edit.h"
#include "fields/field_value.h"

namespace norvane::ui {
namespace {

using fields::Choice;
using fields::FieldKind;
using fields::FieldRow;
using fields::FieldValue;

// The property on a row's control that holds what the control read just after it was shown.
constexpr const char* kShownProperty = "norvaneShown";

// Looks up a control by id and type; a row that names a missing control triggers the assertion in
// debug builds.
template <typename T>
T& control(const QWidget& window, int id) {
    T* found = findControl<T>(window, id);
    Q_ASSERT_X(found, "FieldForm", "a field row names a control the window does not have");
    return *found;
}

// A negative combo index, meaning no item is selected, becomes an empty Choice; indexOf maps an
// empty Choice back to -1.
Choice choiceOf(int index) {
    return index < 0 ? Choice{} : Choice{static_cast<std::size_t>(index)};
}

int indexOf(const Choice& choice) {
    return choice.index ? static_cast<int>(*choice.index) : -1;
}

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// What the row's control holds, as the core stores it.
FieldValue controlValue(const QWidget& window, const FieldRow& row) {
    using enum FieldKind;
    switch (row.kind) {
        case Combo:
        case TwoBitCode:
            return choiceOf(control<QComboBox>(window, row.id).currentIndex());
        // Two check boxes hold one three-way choice: 1 when the own box is checked, whatever the
        // partner, 2 when only the partner is checked, and 0 when neither is.
        case CheckPair: {
            const bool own = control<QCheckBox>(window, row.id).isChecked();
            const bool partner = control<QCheckBox>(window, row.partner).isChecked();
            return Choice{own ? 1u : partner ? 2u : 0u};
        }
        case Check:
        case Bit:
            return control<QCheckBox>(window, row.id).isChecked();
        case Ipv4:
            return control<Ipv4Edit>(window, row.id).address();
        case EditableDecimal:
            // An editable list is read by its text, not its index, so a typed value that is not
            // among the items is still read.
            return control<QComboBox>(window, row.id).currentText().toStdString();
        case Decimal:
        case Text:
        case Mac:
        case Data:
        case Millionths:
        case Hundredths:
            return control<QLineEdit>(window, row.id).text().toStdString();
    }
    return {};
}

void putValue(const QWidget& window, const FieldRow& row, const FieldValue& value) {
    using enum FieldKind;
    switch (row.kind) {
        case Combo:
        case TwoBitCode:
            // A value outside the list leaves no item selected.
            control<QComboBox>(window, row.id).setCurrentIndex(indexOf(std::get<Choice>(value)));
            return;
        case CheckPair: {
            const int which = indexOf(std::get<Choice>(value));
            control<QCheckBox>(window, row.id).setChecked(which == 1);
            control<QCheckBox>(window, row.partner).setChecked(which == 2);
            return;
        }
        case Check:
        case Bit:
            control<QCheckBox>(window, row.id).setChecked(std::get<bool>(value));
            return;
        case Ipv4:
            control<Ipv4Edit>(window, row.id).setAddress(std::get<fields::Ipv4Address>(value));
            return;
        case EditableDecimal:
            control<QComboBox>(window, row.id).setCurrentText(utf8(std::get<std::string>(value)));
            return;
        case Decimal:
        case Text:
        case Mac:
        case Data:
        case Millionths:
        case Hundredths:
            control<QLineEdit>(window, row.id).setText(utf8(std::get<std::string>(value)));
            // Puts the cursor at the start so a long value shows its beginning.
            control<QLineEdit>(window, row.id).setCursorPosition(0);
            return;
    }
}

// A control's value as one comparable string, with the hex box's state for data.
QString valueKey(const FieldValue& value, bool hex) {
    QString key = hex ? QStringLiteral("h") : QStringLiteral("t");
    if (const auto* choice = std::get_if<Choice>(&value)) return key + QString::number(indexOf(*choice));
    if (const auto* checked = std::get_if<bool>(&value)) return key + (*checked ? u'1' : u'0');
    if (const auto* text = std::get_if<std::string>(&value)) return key + u':' + utf8(*text);
    for (const std::uint8_t octet : std::get<fields::Ipv4Address>(value))
        key += u'.' + QString::number(octet);
    return key;
}

}  // namespace

FieldForm::FieldForm(const QWidget& window, std::span<const FieldRow> rows) : window_(window), rows_(rows) {}

bool FieldForm::shownAsHex(const FieldRow& row) const {
    // Only data rows have a hex box; for any other kind the && stops before hexBox is looked up.
    return row.kind == FieldKind::Data && control<QCheckBox>(window_, row.hexBox).isChecked();
}

void FieldForm::show(const record::DeviceRecord& record) const {
    for (const FieldRow& row : rows_) {
        const bool hex = shownAsHex(row);
        // Each row is remembered right after it is put, so changed() is false until the user edits
        // it.
        putValue(window_, row, fields::fieldValue(row, record, hex));
        remember(row);
    }
}

void FieldForm::remember(const FieldRow& row) const {
    // What the control made of the value (a list without it, an edit's own reading), and so what the record
    // holds as long as the control stays so.
    findControl(window_, row.id)
        ->setProperty(kShownProperty, valueKey(controlValue(window_, row), shownAsHex(row)));
}

bool FieldForm::changed(const FieldRow& row) const {
    // A value read in a range is read again in a range the user chose: the number typed for counts stands
    // for hundredths under another range.
    if (row.kind == fields::FieldKind::Hundredths && row.range != fields::FieldSource{}) {
        // The range row is found by its source. If the user picks another range but leaves the
        // count alone, the count row still counts as changed and is stored again under the new
        // range.
        const auto range = std::ranges::find(rows_, row.range, &FieldRow::source);
        if (range != rows_.end() && changed(*range)) return true;
    }
    const QVariant shown = findControl(window_, row.id)->property(kShownProperty);
    // A control with no saved property has never been shown, so it counts as changed.
    return !shown.isValid() || shown.toString() != valueKey(controlValue(window_, row), shownAsHex(row));
}

std::optional<QString> FieldForm::store(record::DeviceRecord& record) const {
    // Work on a copy so that a refusal midway leaves the caller's record untouched. Rows are
    // remembered only after the copy is committed, so after a refusal every edited row stays
    // marked as changed.
    record::DeviceRecord edited = record;
    std::vector<const FieldRow*> stored;
    for (const FieldRow& row : rows_) {
        if (!changed(row)) continue;
        if (const auto refusal =
                fields::storeFieldValue(row, edited, controlValue(window_, row), shownAsHex(row)))
            return utf8(*refusal);
        stored.push_back(&row);
    }
    record = edited;
    for (const FieldRow* row : stored) remember(*row);
    return std::nullopt;
}

QStringList FieldForm::storeEach(record::DeviceRecord& record) const {
    QStringList refusals;
    for (const FieldRow& row : rows_) {
        if (!changed(row)) continue;
        // A refused row is not remembered, so it stays changed and is tried again on the next
        // call. Later rows see the record as already modified by earlier rows.
        if (const auto refusal =
                fields::storeFieldValue(row, record, controlValue(window_, row), shownAsHex(row)))
            refusals << utf8(*refusal);
        else
            remember(row);
    }
    return refusals;
}

QWidget* makeFieldControl(const FieldRow& row, QWidget* parent) {
    QWidget* made = nullptr;
    using enum FieldKind;
    switch (row.kind) {
        case Combo:
        case TwoBitCode: {
            auto* list = new QComboBox(parent);
            for (const char* item : row.items) list->addItem(QString::fromUtf8(item));
            made = list;
            break;
        }
        case EditableDecimal: {
            auto* list = new QComboBox(parent);
            list->setEditable(true);
            // An editable list still gets the row's items as suggestions, but controlValue reads
            // its text.
            for (const char* item : row.items) list->addItem(QString::fromUtf8(item));
            made = list;
            break;
        }
        case Check:
        case Bit:
        case CheckPair:
            // Only the row's own box of a CheckPair is made here; the partner box is found later
            // through row.partner.
            made = new QCheckBox(QString::fromUtf8(row.label), parent);
            break;
        case Ipv4:
            made = new Ipv4Edit(parent);
            break;
        case Decimal:
        case Text:
        case Mac:
        case Data:
        case Millionths:
        case Hundredths:
            made = new QLineEdit(parent);
            break;
    }
    made->setObjectName(controlName(row.id));
    made->setAccessibleName(QString::fromStdString(row.accessibleName()));
    return made;
}

const FieldRow& rowOf(std::span<const FieldRow> rows, int id) {
    // Returns the first row whose id matches.
    const auto found = std::ranges::find(rows, id, &FieldRow::id);
    Q_ASSERT_X(found != rows.end(), "rowOf", "no row for the control");
    return *found;
}

}  // namespace norvane::ui
