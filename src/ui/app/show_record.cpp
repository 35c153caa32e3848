#include "app/show_record.h"

#include <QComboBox>
#include <array>

#include "controls/control_id.h"
#include "controls/field_form.h"
#include "controls/status_text.h"
#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"
#include "readout/status_texts.h"

namespace norvane::ui {
namespace {

using namespace ids::main_window;
using record::DeviceRecord;

// The RTU address can be edited only where the module allows it.
constexpr std::size_t kRtuEditable = 251;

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

void showRecord(const QWidget& window, const DeviceRecord& record) {
    FieldForm(window, fields::mainWindowFields()).show(record);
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
