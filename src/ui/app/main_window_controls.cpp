/*
 * Builds every control of the main window from id lists plus the field, status text and command
 * tables, and lays them out in three columns. `make` creates the widget for an id, gives it an
 * accessible name and the object name for that id, and reports any side label. `group` places a
 * `Group`'s rows in a grid, and `line` places ids in a horizontal row. Colours and starting states
 * are applied last by finding controls by their object names, so the whole tree must exist first.
 */
#include "app/main_window_controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <span>

#include "app/command_table.h"
#include "app/device_list_view.h"
#include "controls/control_id.h"
#include "controls/ipv4_edit.h"
#include "controls/link_button.h"
#include "controls/status_text.h"
#include "fields/main_window_fields.h"
#include "readout/status_texts.h"

namespace norvane::ui {
namespace {

using namespace ids::main_window;
using fields::FieldKind;
using fields::FieldRow;

// One row of a group: the first control takes the label column when it has a side label; the others follow
// on the same line.
using LayoutRow = std::array<int, 3>;

// A titled group box whose rows are split into `columns` sections of equal height, filled top to
// bottom and then left to right.
struct Group {
    const char* title;
    int columns;
    std::span<const LayoutRow> rows;
};

// Unused slots of a `LayoutRow` are zero, and `group` stops a row at the first zero after the
// first slot.
constexpr LayoutRow kNetworkRows[] = {{kIpType},    {kIpAddress}, {kSubnetMask}, {kGateway},
                                      {kDns},       {kMac},       {kUserName},   {kPassword, kShowPassword},
                                      {kAccessLock}};
constexpr LayoutRow kSerialRows[] = {{kBaudRate},        {kParity},       {kDataBits},
                                     {kStopBits},        {kPackingTime},  {kSerialMode, kSerialMaster},
                                     {kResponseTimeout}, {kCommandDelay}, {kRtuAddress}};
constexpr LayoutRow kTcpARows[] = {{kTcpAMode},
                                   {kTcpATarget},
                                   {kTcpATargetPort},
                                   {kTcpALocalPort},
                                   {kTcpAHeartbeat, kTcpAHeartbeatHex},
                                   {kTcpAInterval},
                                   {kTcpARegistrationMode},
                                   {kTcpARegistration, kTcpARegistrationHex},
                                   {kTcpAStatus}};
constexpr LayoutRow kTcpBRows[] = {{kTcpBMode},
                                   {kTcpBTarget},
                                   {kTcpBTargetPort},
                                   {kTcpBLocalPort},
                                   {kTcpBHeartbeat, kTcpBHeartbeatHex},
                                   {kTcpBInterval},
                                   {kTcpBRegistrationMode},
                                   {kTcpBRegistration, kTcpBRegistrationHex},
                                   {kTcpBStatus}};
constexpr LayoutRow kAdvancedRows[] = {{kMqtt, kMqttSettings, kMqttStatus},
                                       {kHttpClient, kHttpSettings, kHttpStatus},
                                       {kTimerControl, kTimerSettings},
                                       {kLinkage, kLinkageSettings},
                                       {kPwmPresets, kPwmSettings},
                                       {kAutoUpload, kAutoUploadSettings},
                                       {kCommTimeout, kCommTimeoutSettings},
                                       {kPowerOffDetection, kPowerOffSettings},
                                       {kOutputFeedback, kOutputFeedbackSettings},
                                       {kStrobe, kStrobeSettings},
                                       {kSequenceControl, kSequenceSettings},
                                       {kMotorControl, kMotorSettings},
                                       {kUserCode, kUserCodeVersion},
                                       {kDebugMode, kDebugMonitor},
                                       {kCan, kCanBaudRate},
                                       {kDebounce},
                                       {kNetworkTest}};
constexpr LayoutRow kFourGRows[] = {
    {kFourGSignal}, {kFourGRegistration}, {kIccid},       {kImei},
    {kFourGIp},     {kMappedIp},          {kNetworkMode}, {kApn, kApnSettings, kTraffic}};
constexpr LayoutRow kGpsRows[] = {{kGpsSatellites}, {kLongitude}, {kLatitude}, {kGpsSettings}};

constexpr Group kNetwork{"网络设置", 1, kNetworkRows};
constexpr Group kSerial{"串口设置", 1, kSerialRows};
constexpr Group kTcpA{"TCP A", 1, kTcpARows};
constexpr Group kTcpB{"TCP B", 1, kTcpBRows};
// `kAdvanced` is the only group with two columns: its 17 rows split into 9 and 8.
constexpr Group kAdvanced{"高级功能", 2, kAdvancedRows};
constexpr Group kFourG{"4G设置", 1, kFourGRows};
constexpr Group kGps{"GPS", 1, kGpsRows};

// The controls that draw their text in green (red 0, green 0x80, blue 0).
constexpr int kGreenText[] = {
    kTcpAStatus,      kTcpBStatus,       kCalibrate,        kStatusLine,         kMqttSettings,
    kTimerSettings,   kLinkageSettings,  kPwmSettings,      kAutoUploadSettings, kCommTimeoutSettings,
    kUserCodeVersion, kDebugMonitor,     kPowerOffSettings, kMotorSettings,      kOutputFeedbackSettings,
    kStrobeSettings,  kSequenceSettings, kNetworkTest,      kHttpSettings,       kCrossRouterSettings,
    kLockPassword,    kMqttStatus,       kHttpStatus,       kApnSettings,        kTraffic,
    kGpsSettings};
// The drop-down lists that start with their first item; the others show nothing until a module is shown.
constexpr int kFirstItemAtStart[] = {kBaudRate, kParity, kDataBits};

constexpr int kCardListWidth = 400;

// The table texts are UTF-8.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString accessibleName(const char* label, const char* prefix) {
    return prefix ? utf8(prefix) + QLatin1Char(' ') + utf8(label) : utf8(label);
}

QComboBox* comboWith(std::span<const char* const> items, bool editable) {
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    for (const char* item : items) combo->addItem(utf8(item));
    // Starts with no item selected (index -1), so the box shows nothing until a value is set.
    combo->setCurrentIndex(-1);
    // Long items need not widen the window: the list that drops down shows them whole.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(6);
    // The dropped list is at least as wide as its widest item plus 24 pixels, while the closed box
    // stays about six characters wide.
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
    return combo;
}

// Item lists become combo boxes, editable only for `EditableDecimal`. The check kinds become check
// boxes carrying their label, and addresses become an `Ipv4Edit`. The number and free-text kinds
// become plain line edits.
QWidget* fieldControl(const FieldRow& row) {
    using enum FieldKind;
    switch (row.kind) {
        case Combo:
        case TwoBitCode:
            return comboWith(row.items, false);
        case EditableDecimal:
            return comboWith(row.items, true);
        case Check:
        case Bit:
        case CheckPair:
            return new QCheckBox(utf8(row.label));
        case Ipv4:
            return new Ipv4Edit;
        case Mac: {
            // The module's identity is shown, never edited.
            auto* edit = new QLineEdit;
            edit->setReadOnly(true);
            // Wide enough for a MAC in dashed form, plus 16 pixels of margin.
            edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00-00-00-00")) +
                                  16);
            return edit;
        }
        case Decimal:
        case Text:
        case Data:
        case Millionths:
        case Hundredths:
            return new QLineEdit;
    }
    // Reached only if `kind` holds a value outside the listed enumerators.
    return nullptr;
}

QWidget* commandControl(const CommandRow& row) {
    switch (row.kind) {
        case CommandKind::Button:
            return new QPushButton(utf8(row.label));
        case CommandKind::Link:
            return new LinkButton(utf8(row.label));
        case CommandKind::Check:
            return new QCheckBox(utf8(row.label));
        case CommandKind::List:
            // A `List` row gets a combo box with no items.
            return new QComboBox;
    }
    return nullptr;
}

// A control made once, with what the group needs to place it.
struct Made {
    QWidget* widget = nullptr;
    QString sideLabel;  // empty: the control carries its own text, or goes without a label
};

// The tables are searched in order: fields, status texts, commands. An id found in an earlier
// table is never looked up in a later one.
Made make(int id) {
    Made made;
    if (const FieldRow* field = fields::findField(id)) {
        made.widget = fieldControl(*field);
        made.widget->setAccessibleName(QString::fromStdString(field->accessibleName()));
        // `Check` and `Bit` controls carry their own text; `CheckPair` is a check box too, but it
        // still gets a side label.
        if (field->kind != FieldKind::Check && field->kind != FieldKind::Bit)
            made.sideLabel = utf8(field->label);
    } else if (const readout::StatusTextRow* status = readout::findStatusText(id)) {
        auto* text = new StatusText(accessibleName(status->label, status->prefix), {});
        // A status text with a side label gets a sunken frame and widens with its column; one
        // without a side label shows as bare text.
        if (status->sideLabel) {
            text->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            made.sideLabel = utf8(status->label);
        }
        made.widget = text;
    } else if (const CommandRow* command = findCommand(id)) {
        made.widget = commandControl(*command);
        made.widget->setAccessibleName(accessibleName(command->label, command->prefix));
        // Hidden controls are still made, named and placed, so a lookup by id finds them.
        if (command->hidden) made.widget->hide();
    }
    // Every id a layout names must be in one of the three tables.
    Q_ASSERT_X(made.widget, "make", "a layout names a control that no table holds");
    // `findControl` later locates the control by this name, in `colourGreen` and
    // `setStartingState`.
    made.widget->setObjectName(controlName(id));
    return made;
}

void place(QLayout& layout, int id) {
    layout.addWidget(make(id).widget);
}

// Each grid section is four columns wide: label, control and two more controls beside it.
QGroupBox* group(const Group& shape) {
    auto* box = new QGroupBox(utf8(shape.title));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(6);
    constexpr int kGridColumns = 4;  // label, control, two more beside it
    // `perColumn` rounds up. With 17 rows over 2 columns it gives 9, so row i goes on line i % 9
    // of section i / 9, and section 1 starts at grid column 4.
    const std::size_t perColumn = (shape.rows.size() + static_cast<std::size_t>(shape.columns) - 1) /
                                  static_cast<std::size_t>(shape.columns);
    for (std::size_t i = 0; i < shape.rows.size(); ++i) {
        const int line = static_cast<int>(i % perColumn);
        const int base = static_cast<int>(i / perColumn) * kGridColumns;
        const LayoutRow& row = shape.rows[i];
        const Made first = make(row[0]);
        int column = base;
        // A labelled control takes the label column and the next; a check box or a link the first only.
        if (!first.sideLabel.isEmpty()) {
            auto* label = new QLabel(first.sideLabel);
            label->setBuddy(first.widget);
            grid->addWidget(label, line, column++);
        }
        grid->addWidget(first.widget, line, column++);
        // Further controls take the next grid columns; a zero id ends the row early.
        for (std::size_t k = 1; k < row.size() && row[k] != 0; ++k)
            grid->addWidget(make(row[k]).widget, line, column++);
    }
    return box;
}

// Places the ids left to right; the trailing stretch keeps them packed to the left.
QHBoxLayout* line(std::initializer_list<int> ids) {
    auto* layout = new QHBoxLayout;
    for (const int id : ids) place(*layout, id);
    layout->addStretch();
    return layout;
}

// Sets green for window text, button text and edit text in the active and inactive states, which
// covers labels, buttons and edits; the disabled state keeps its default colours.
void colourGreen(QWidget& central) {
    const QColor green(0x00, 0x80, 0x00);
    for (const int id : kGreenText) {
        QWidget* widget = findControl(central, id);
        QPalette colours = widget->palette();
        for (const auto state : {QPalette::Active, QPalette::Inactive})
            for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                colours.setColor(state, role, green);
        widget->setPalette(colours);
    }
}

void setStartingState(QWidget& central) {
    for (const int id : kFirstItemAtStart) findControl<QComboBox>(central, id)->setCurrentIndex(0);
    auto* password = findControl<QLineEdit>(central, kPassword);
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // '*'
    // The card list's dropped list is at least `kCardListWidth` pixels wide, while the closed box
    // takes the stretch of the search row.
    findControl<QComboBox>(central, kCardList)->view()->setMinimumWidth(kCardListWidth);
}

}  // namespace

// The left column holds search, router and lock options, the device list, TCP A and B, the command
// buttons and the status line. The middle column holds network and serial, and the right holds
// advanced, 4G and GPS. Only the left column takes spare width.
void buildMainWindowControls(QWidget& central) {
    auto* left = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    place(*search, kSearch);
    // The card list is made directly rather than through `place`, so that it can get stretch
    // factor 1.
    search->addWidget(make(kCardList).widget, 1);
    left->addLayout(search);
    left->addLayout(line({kCrossRouter, kCrossRouterSettings, kSearchWithLock, kLockHelp, kLockPassword}));

    // The device list is in no table, so it is made and named here.
    auto* list = new DeviceListView;
    list->setObjectName(controlName(kDeviceList));
    list->setAccessibleName(QStringLiteral("设备列表"));
    left->addWidget(list, 1);

    auto* channels = new QHBoxLayout;
    channels->addWidget(group(kTcpA));
    channels->addWidget(group(kTcpB));
    left->addLayout(channels);
    left->addLayout(
        line({kSave, kReboot, kFactoryReset, kFirmwareUpgrade, kDeviceInfo, kControlPanel,
              kOneKeyConfiguration, kPrintLabel, kPrintLabelWithoutLogo, kLabelModel, kAddToCloud}));

    auto* status = new QHBoxLayout;
    // The status line and clock are made here with their own accessible names and starting texts,
    // rather than from the status text table.
    auto* statusLine = new StatusText(QStringLiteral("状态"), QStringLiteral("状态:"));
    statusLine->setObjectName(controlName(kStatusLine));
    status->addWidget(statusLine, 1);
    auto* clock = new StatusText(QStringLiteral("设备时钟"), QStringLiteral("2015-05-23 12:05:30 星期"));
    clock->setObjectName(controlName(kClockText));
    status->addWidget(clock);
    place(*status, kCalibrate);
    left->addLayout(status);

    auto* middle = new QVBoxLayout;
    middle->addWidget(group(kNetwork));
    middle->addWidget(group(kSerial));
    middle->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(group(kAdvanced));
    right->addWidget(group(kFourG));
    right->addWidget(group(kGps));
    right->addStretch();

    auto* columns = new QHBoxLayout(&central);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->addLayout(left, 1);
    columns->addLayout(middle);
    columns->addLayout(right);

    // Colours and starting states come last because both find controls by name in the finished
    // tree.
    colourGreen(central);
    setStartingState(central);
}

}  // namespace norvane::ui
