/*
 * Builds the communication time-out dialog over the netbreak field table: the link check boxes and
 * seconds field, the two counter texts and one colour list per output, which form_.show fills from
 * the record once every control is placed. The three fill buttons set every list kept in outputs_
 * to one state index, and "确定" runs store, which writes the form's changed fields back into the
 * record and closes the dialog. The counter texts are read from the record once, at construction.
 */
#include "features/netbreak.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colour_combo_box.h"
#include "controls/command_button.h"
#include "controls/control_id.h"
#include "controls/ok_cancel.h"
#include "features/row_controls.h"
#include "fields/netbreak_fields.h"
#include "ids/netbreak_ids.h"

namespace norvane::ui {
namespace {

using namespace ids::netbreak;

// An output state's colour, 0 "断开" first: red, green, white.
const QColor kStateColours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 255)};
constexpr int kOutputColumns = 8;
constexpr int kRelays = 32;

// The field row that describes a control id, looked up in the same table the form was built from.
const fields::FieldRow& row(int id) {
    return rowOf(fields::netbreakFields(), id);
}

// The object name lets the label be found by its id; its text is set here only and never refreshed
// while the dialog is open.
QLabel* counterLabel(int id, const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName(controlName(id));
    return label;
}

}  // namespace

netbreak::netbreak(record::DeviceRecord& record, QWidget* parent)
    : QDialog(parent), record_(record), form_(*this, fields::netbreakFields()) {
    setWindowTitle(QStringLiteral("通讯超时"));
    auto* watch = new QHBoxLayout;
    watch->addWidget(fieldControl<QCheckBox>(row(kSerial), this));
    watch->addWidget(fieldControl<QCheckBox>(row(kNetwork), this));
    auto* timeout = fieldControl<QLineEdit>(row(kTimeout), this);
    timeout->setFixedWidth(90);
    watch->addSpacing(12);
    watch->addWidget(timeout);
    watch->addWidget(new QLabel(QStringLiteral("秒，未收到数据时复位继电器状态（0：不启用）"), this));
    watch->addStretch();

    auto* counters = new QHBoxLayout;
    counters->addWidget(counterLabel(kSerialCounter, fields::serialCounterText(record_), this));
    counters->addSpacing(24);
    counters->addWidget(counterLabel(kNetworkCounter, fields::networkCounterText(record_), this));
    counters->addStretch();

    auto* buttons = new QHBoxLayout;
    // Each button's position is the list index it selects: 0 "断开", 1 "闭合", 2 "不变", the same order
    // as kStateColours.
    const std::pair<int, const char*> fills[] = {
        {kAllOpen, "全断开"}, {kAllClose, "全闭合"}, {kAllKeep, "全不变"}};
    for (int state = 0; state < 3; ++state) {
        auto* fill = commandButton(fills[state].first, QString::fromUtf8(fills[state].second), this);
        connect(fill, &QPushButton::clicked, this, [this, state] {
            // Only the lists change here; the record takes the new states when "确定" runs store.
            for (QComboBox* output : outputs_) output->setCurrentIndex(state);
        });
        buttons->addWidget(fill);
    }
    buttons->addStretch();
    // The callback is what "确定" runs; it stores and closes.
    addOkCancel(*buttons, *this, kOk, kCancel, [this] { store(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(watch);
    layout->addLayout(counters);
    layout->addWidget(buildOutputs());
    layout->addLayout(buttons);
    form_.show(record_);
}

QWidget* netbreak::buildOutputs() {
    auto* group = new QGroupBox(QStringLiteral("继电器状态"), this);
    auto* grid = new QGridLayout(group);
    for (int s = 0; s < kOutputs; ++s) {
        const ColourList made = rowColourList(row(outputBox(s)), kStateColours, group);
        // The PWM channels take a line of their own below the relays.
        const int line = s < kRelays ? s / kOutputColumns : kRelays / kOutputColumns;
        const int column = 2 * ((s < kRelays ? s : s - kRelays) % kOutputColumns);
        grid->addWidget(made.label, line, column);
        grid->addWidget(made.list, line, column + 1);
        // Kept so that the fill buttons can reach every list.
        outputs_[static_cast<std::size_t>(s)] = made.list;
    }
    return group;
}

void netbreak::store() {
    // Numbers and lists are never refused.
    form_.store(record_);
    accept();
}

}  // namespace norvane::ui
