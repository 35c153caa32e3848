// The main window's controls as built: identifiers, labels, accessible names, fixed lists, colours.
#include "app/main_window_controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QValidator>
#include <map>
#include <set>

#include "app/command_table.h"
#include "controls/control_id.h"
#include "controls/ipv4_edit.h"
#include "controls/status_text.h"
#include "fields/main_window_fields.h"
#include "ids/main_window_ids.h"
#include "readout/status_texts.h"

namespace norvane::ui {
namespace {

using namespace ids::main_window;
using fields::FieldKind;
using fields::FieldRow;

class Controls : public testing::Test {
  protected:
    // Builds the controls into a plain widget that is never shown, so the tests look at the
    // controls as constructed.
    Controls() { buildMainWindowControls(window); }

    // Collects the widgets whose object names start with 'c'. These are the ones named after a
    // control number.
    std::vector<QWidget*> identified() const {
        std::vector<QWidget*> out;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1Char('c'))) out.push_back(w);
        return out;
    }

    QWidget window;
};

// Each row of the field table must produce exactly one widget with its control name, of the kind
// that row needs. Kinds not listed in the switch must be line edits.
TEST_F(Controls, EveryTableRowHasOneControlOfItsKind) {
    for (const FieldRow& row : fields::mainWindowFields()) {
        const auto found = window.findChildren<QWidget*>(controlName(row.id));
        ASSERT_EQ(found.size(), 1) << row.id;
        QWidget* w = found.front();
        switch (row.kind) {
            case FieldKind::Combo:
            case FieldKind::TwoBitCode:
            case FieldKind::EditableDecimal:
                EXPECT_TRUE(qobject_cast<QComboBox*>(w)) << row.id;
                break;
            case FieldKind::Check:
            case FieldKind::Bit:
                EXPECT_TRUE(qobject_cast<QCheckBox*>(w)) << row.id;
                break;
            case FieldKind::Ipv4:
                EXPECT_TRUE(qobject_cast<Ipv4Edit*>(w)) << row.id;
                break;
            default:
                EXPECT_TRUE(qobject_cast<QLineEdit*>(w)) << row.id;
        }
    }
    // The status texts, the commands and the four special controls must each exist as well.
    for (const readout::StatusTextRow& row : readout::statusTextTable())
        EXPECT_EQ(window.findChildren<StatusText*>(controlName(row.id)).size(), 1) << row.id;
    for (const CommandRow& row : commandTable())
        EXPECT_EQ(window.findChildren<QWidget*>(controlName(row.id)).size(), 1) << row.id;
    for (const int id : {kStatusLine, kClockText, kDeviceList, kCardList})
        EXPECT_TRUE(findControl(window, id)) << id;
}

TEST_F(Controls, EveryControlHasAnAccessibleNameOfItsOwn) {
    std::map<QString, QString> owners;
    for (QWidget* w : identified()) {
        const QString name = w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << qPrintable(w->objectName());
        // Maps each accessible name to the first control that used it. A second control with the
        // same name fails and names both.
        const auto [it, fresh] = owners.emplace(name, w->objectName());
        EXPECT_TRUE(fresh) << qPrintable(name) << " names " << qPrintable(it->second) << " and "
                           << qPrintable(w->objectName());
    }
}

struct Named {
    int id;
    const char* accessibleName;
};
class AccessibleNames : public Controls, public testing::WithParamInterface<Named> {};

TEST_P(AccessibleNames, RepeatedLabelsArePrefixed) {
    EXPECT_EQ(findControl(window, GetParam().id)->accessibleName(),
              QString::fromUtf8(GetParam().accessibleName));
}

// Test names are built from the control number, because the Chinese names cannot be used as
// parameter names.
INSTANTIATE_TEST_SUITE_P(
    Labels, AccessibleNames,
    testing::Values(Named{kSearch, "搜索设备"}, Named{kSave, "保存"},
                    Named{kTcpATargetPort, "TCP A 目标端口"}, Named{kTcpBTargetPort, "TCP B 目标端口"},
                    Named{kTcpAMode, "TCP A 工作模式"}, Named{kSerialMode, "串口设置 工作模式"},
                    Named{kMqttSettings, "mqtt 设置"}, Named{kTimerSettings, "定时控制 设置"},
                    Named{kCrossRouterSettings, "跨路由器搜 设置"},
                    Named{kTcpAHeartbeatHex, "TCP A 心跳包数据 HEX"}, Named{kIpAddress, "IP地址"},
                    Named{kDebugMode, "调试(重启丢失)"}),
    [](const auto& tested) { return std::to_string(tested.param.id); });

TEST_F(Controls, SideLabelsShowTheLabelAndLeadToTheirControl) {
    const std::map<int, QString> labels{
        {kIpType, QStringLiteral("IP类型")},        {kSubnetMask, QStringLiteral("子网掩码")},
        {kPackingTime, QStringLiteral("打包时间")}, {kTcpARegistration, QStringLiteral("注册包数据")},
        {kFourGSignal, QStringLiteral("信号")},     {kMappedIp, QStringLiteral("映射 IP")}};
    int found = 0;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->buddy()) continue;
        // The buddy's number is read from its object name after the first letter.
        const int id = label->buddy()->objectName().mid(1).toInt();
        if (!labels.contains(id)) continue;
        EXPECT_EQ(label->text(), labels.at(id)) << id;
        ++found;
    }
    // Only listed controls are counted. The total proves that each of the six has a labelled buddy
    // and that none has two.
    EXPECT_EQ(found, static_cast<int>(labels.size()));
}

TEST_F(Controls, ChangingTextsCarryTheirTextAsDescription) {
    auto* status = findControl<StatusText>(window, kStatusLine);
    EXPECT_EQ(status->text(), QStringLiteral("状态:"));
    // The clock starts with a fixed placeholder text.
    EXPECT_EQ(findControl<StatusText>(window, kClockText)->text(),
              QStringLiteral("2015-05-23 12:05:30 星期"));
    status->setShownText(QStringLiteral("请选择一个设备"));
    // setShownText also puts the text into the accessible description. The accessible name stays
    // the fixed label.
    EXPECT_EQ(status->accessibleDescription(), QStringLiteral("请选择一个设备"));
    EXPECT_EQ(status->accessibleName(), QStringLiteral("状态"));
    // A module's text is shown as it is, never as markup.
    status->setShownText(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
}

struct ListCase {
    int id;
    std::vector<const char*> items;
};
class FixedLists : public Controls, public testing::WithParamInterface<ListCase> {};

TEST_P(FixedLists, HoldTheirItemsInOrder) {
    auto* combo = findControl<QComboBox>(window, GetParam().id);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    QStringList expected;
    for (const char* item : GetParam().items) expected << QString::fromUtf8(item);
    EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FixedLists,
    testing::Values(
        ListCase{kIpType, {"静态", "动态"}},
        ListCase{kBaudRate,
                 {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200",
                  "128000", "230400", "256000", "460800"}},
        ListCase{kParity, {"NONE", "EVEN", "ODD"}}, ListCase{kDataBits, {"7", "8", "9"}},
        ListCase{kStopBits, {"1", "1.5", "2"}},
        ListCase{kTcpAMode, {"不启用", "TCP_SERVER", "TCP_CLIENT", "UDP_SERVER", "UDP_CLIENT"}},
        ListCase{kTcpBMode, {"不启用", "TCP_SERVER", "TCP_CLIENT", "UDP_SERVER", "UDP_CLIENT"}},
        ListCase{kTcpARegistrationMode,
                 {"不启用", "连接上服务器时，发送一次", "在每个数据包前都加上", "同时支持以上两者"}},
        ListCase{kTcpBRegistrationMode,
                 {"不启用", "连接上服务器时，发送一次", "在每个数据包前都加上", "同时支持以上两者"}},
        ListCase{kSerialMode, {"透传", "ModbusTcp转RTU", "一问一答", "敬请期待", "更多模式，欢迎定制"}},
        ListCase{kCanBaudRate,
                 {"10000", "15000", "20000", "25000", "40000", "50000", "80000", "125000", "200000", "250000",
                  "400000", "500000", "666000", "800000", "1000000"}},
        ListCase{kNetworkMode, {"网口联网", "4G做WAN,网口做LAN"}}),
    [](const auto& tested) { return std::to_string(tested.param.id); });

// Among Combo rows, only baud rate, parity and data bits start on their first item. Every other
// Combo starts with nothing selected.
TEST_F(Controls, OnlyBaudRateParityAndDataBitsStartSelected) {
    for (const FieldRow& row : fields::mainWindowFields()) {
        if (row.kind != FieldKind::Combo) continue;
        const bool first = row.id == kBaudRate || row.id == kParity || row.id == kDataBits;
        EXPECT_EQ(findControl<QComboBox>(window, row.id)->currentIndex(), first ? 0 : -1) << row.id;
    }
    // The CAN baud rate list is checked by its text, which starts empty.
    EXPECT_EQ(findControl<QComboBox>(window, kCanBaudRate)->currentText(), QString());
}

TEST_F(Controls, TheListedTextsAreGreenAndNoOtherIs) {
    // The controls the window is known to draw in green, by the numbers it is known by: the connection
    // lines, the status line and the links beside the settings.
    const std::set<int> greenTexts{1066, 1067, 1071, 1072, 1073, 1074, 1075, 1077, 1078,
                                   1080, 1082, 1084, 1085, 1086, 1087, 1088, 1089, 1090,
                                   1092, 1101, 1102, 1227, 1229, 1303, 1304, 1305};
    // The green used is 0, 128, 0.
    const QColor green(0, 0x80, 0);
    int greenFound = 0;
    for (QWidget* w : identified()) {
        const int id = w->objectName().mid(1).toInt();
        const QPalette& colours = w->palette();
        // A button draws its text in the button text colour, every other control in the window text colour.
        const QPalette::ColorRole role =
            qobject_cast<QPushButton*>(w) ? QPalette::ButtonText : QPalette::WindowText;
        if (greenTexts.contains(id)) {
            // Listed controls must be green in both the Active and Inactive groups.
            EXPECT_EQ(colours.color(QPalette::Active, role), green) << id;
            EXPECT_EQ(colours.color(QPalette::Inactive, role), green) << id;
            ++greenFound;
        } else {
            // Unlisted controls must not be green in any of the three text roles of the Active
            // group.
            for (const auto other : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                EXPECT_NE(colours.color(QPalette::Active, other), green) << id;
        }
    }
    // The count shows that every listed number belongs to an identified control.
    EXPECT_EQ(greenFound, static_cast<int>(greenTexts.size()));
}

TEST_F(Controls, TheDeviceListSelectsWholeRowsInItsOwnBlue) {
    auto* list = findControl<QTableView>(window, kDeviceList);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(list->showGrid());
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // Both the Active and Inactive highlight are the same blue, so the selection keeps its
        // colour when the list loses focus.
        EXPECT_EQ(list->palette().color(group, QPalette::Highlight), QColor(0x33, 0x99, 0xFF));
        // The text keeps its colour on the selected row.
        EXPECT_EQ(list->palette().color(group, QPalette::HighlightedText),
                  list->palette().color(group, QPalette::Text));
    }
}

TEST_F(Controls, TheProductionAndOneKeyControlsStayHidden) {
    // isHidden() reports an explicit hide even though the parent is never shown. The visible 保存
    // button checks that this test can tell the two states apart.
    for (const int id : {kPrintLabel, kPrintLabelWithoutLogo, kLabelModel, kAddToCloud, kOneKeyConfiguration})
        EXPECT_TRUE(findControl(window, id)->isHidden()) << id;
    EXPECT_FALSE(findControl(window, kSave)->isHidden());
}

TEST_F(Controls, ThePasswordShowsStars) {
    auto* password = findControl<QLineEdit>(window, kPassword);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(findControl<QLineEdit>(window, kMac)->isReadOnly());
}

TEST(Ipv4EditTest, TakesFourOctetsOfAtMost255) {
    Ipv4Edit edit;
    edit.setAddress({198, 51, 100, 7});
    EXPECT_EQ(edit.text(), QStringLiteral("198.51.100.7"));
    EXPECT_EQ(edit.address(), (Ipv4Edit::Octets{198, 51, 100, 7}));
    const auto state = [&](const char* text) {
        QString input = QString::fromLatin1(text);
        int position = 0;
        return edit.validator()->validate(input, position);
    };
    EXPECT_EQ(state("203.0.113.255"), QValidator::Acceptable);
    // A partly typed address is Intermediate. A fifth octet, a value above 255 or a letter is
    // Invalid.
    EXPECT_EQ(state("203.0."), QValidator::Intermediate);
    EXPECT_EQ(state("203.0.113.256"), QValidator::Invalid);
    EXPECT_EQ(state("1.2.3.4.5"), QValidator::Invalid);
    EXPECT_EQ(state("1.2.x.4"), QValidator::Invalid);
    edit.setText(QStringLiteral("10..3"));
    // Empty octets read as 0, and octets that are missing at the end are also 0, so "10..3" gives
    // 10, 0, 3, 0.
    EXPECT_EQ(edit.address(), (Ipv4Edit::Octets{10, 0, 3, 0}));
}

}  // namespace
}  // namespace norvane::ui
