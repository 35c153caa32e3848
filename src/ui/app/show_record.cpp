#include "app/show_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "controls/control_id.h"
#include "controls/ipv4_edit.h"
#include "controls/status_text.h"
#include "fields/field_value.h"
#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"
#include "readout/status_texts.h"

namespace norvane::ui {
namespace {

using namespace ids::main_window;
using fields::FieldKind;
using fields::FieldRow;
using record::DeviceRecord;

// The RTU address can be edited only where the module allows it.
constexpr std::size_t kRtuEditable = 251;

void showField(const QWidget& window, const FieldRow& row, const DeviceRecord& r) {
    const fields::FieldValue value = fields::fieldValue(row, r, dataShownAsHex(window, row));
    switch (row.kind) {
        case FieldKind::Combo:
        case FieldKind::TwoBitCode: {
            // A value outside the list leaves no item selected.
            const auto index = std::get<fields::Choice>(value).index;
            findControl<QComboBox>(window, row.id)->setCurrentIndex(index ? static_cast<int>(*index) : -1);
            return;
        }
        case FieldKind::Check:
        case FieldKind::Bit:
            findControl<QCheckBox>(window, row.id)->setChecked(std::get<bool>(value));
            return;
        case FieldKind::Ipv4:
            findControl<Ipv4Edit>(window, row.id)->setAddress(std::get<fields::Ipv4Address>(value));
            return;
        case FieldKind::EditableDecimal:
            findControl<QComboBox>(window, row.id)
                ->setCurrentText(QString::fromStdString(std::get<std::string>(value)));
            return;
        case FieldKind::Decimal:
        case FieldKind::Text:
        case FieldKind::Mac:
        case FieldKind::Data:
        case FieldKind::Analogue:
            findControl<QLineEdit>(window, row.id)
                ->setText(QString::fromStdString(std::get<std::string>(value)));
            return;
    }
}

// The socket channels: which fields each work mode uses, and the registration data its own mode enables.
struct Channel {
    int mode;
    std::array<int, 7> fields;
    int localPort;
    int registrationMode;
    int registrationData;
};
constexpr Channel kChannels[] = {
    {kTcpAMode,
     {kTcpATarget, kTcpATargetPort, kTcpALocalPort, kTcpAHeartbeat, kTcpAInterval, kTcpARegistrationMode,
      kTcpARegistration},
     kTcpALocalPort,
     kTcpARegistrationMode,
     kTcpARegistration},
    {kTcpBMode,
     {kTcpBTarget, kTcpBTargetPort, kTcpBLocalPort, kTcpBHeartbeat, kTcpBInterval, kTcpBRegistrationMode,
      kTcpBRegistration},
     kTcpBLocalPort,
     kTcpBRegistrationMode,
     kTcpBRegistration},
};
enum WorkMode : int { kOff = 0, kTcpServer = 1, kTcpClient = 2, kUdpServer = 3, kUdpClient = 4 };

// The serial work mode: "ModbusTcp转RTU" uses the master flag and the timings, "一问一答" the timings only.
enum SerialMode : int { kModbusTcpToRtu = 1, kQuestionAnswer = 2 };

void setEnabled(const QWidget& window, int id, bool enabled) {
    findControl(window, id)->setEnabled(enabled);
}

}  // namespace

bool dataShownAsHex(const QWidget& window, const FieldRow& row) {
    return row.kind == FieldKind::Data && findControl<QCheckBox>(window, row.hexBox)->isChecked();
}

void showRecord(const QWidget& window, const DeviceRecord& record) {
    for (const FieldRow& row : fields::mainWindowFields()) showField(window, row, record);
    setEnabled(window, kRtuAddress, record.u8(kRtuEditable) == 1);
    for (const readout::StatusTextRow& row : readout::statusTextTable())
        findControl<StatusText>(window, row.id)->setShownText(QString::fromStdString(row.format(record)));
    applyEnablingRules(window);
}

void applyEnablingRules(const QWidget& window) {
    for (const Channel& channel : kChannels) {
        const int mode = findControl<QComboBox>(window, channel.mode)->currentIndex();
        const bool client = mode == kTcpClient || mode == kUdpClient;
        const bool server = mode == kTcpServer || mode == kUdpServer;
        for (const int id : channel.fields)
            setEnabled(window, id, client || (server && id == channel.localPort));
        // The registration data follows its own mode, even where a server mode has disabled that mode's list.
        setEnabled(window, channel.registrationData,
                   findControl<QComboBox>(window, channel.registrationMode)->currentIndex() != kOff);
    }
    const int serial = findControl<QComboBox>(window, kSerialMode)->currentIndex();
    const bool timings = serial == kModbusTcpToRtu || serial == kQuestionAnswer;
    setEnabled(window, kSerialMaster, serial == kModbusTcpToRtu);
    setEnabled(window, kResponseTimeout, timings);
    setEnabled(window, kCommandDelay, timings);
}

}  // namespace norvane::ui
