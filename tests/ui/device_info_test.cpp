// "Device Info": the module's information from its record, and renaming it, alone and from the main window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/devinfo.h"
#include "ids/devinfo_ids.h"
#include "ids/main_window_ids.h"
#include "record/layout.h"
#include "text/gbk.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::devinfo;
using record::DeviceRecord;

DeviceRecord informedRecord() {
    DeviceRecord r = sim::plausibleRecord(0);
    // The window shows memory in whole kilobytes, dropping any remainder. Total 64 << 20 =
    // 67108864 bytes shows as 65536 kb. Free 3000 * 1024 + 1023 = 3073023 bytes shows as 3000 kb,
    // not 3001.
    r.setU32(13024, 64u << 20);                           // total memory
    r.setU32(13028, 3000u * 1024 + 1023);                 // free memory
    // This is 284759 seconds, which the window must show as " up 3days 07:05": days first, then
    // zero-padded hours and minutes, with the 59 seconds dropped.
    r.setU32(13044, 3 * 86400 + 7 * 3600 + 5 * 60 + 59);  // uptime
    r.setText(13048, 32, "3.10");
    r.setText(13080, 32, "R2.1");
    // A leading zero byte and a high byte (0xF0) check that every byte prints as exactly two
    // lowercase hex digits, giving "001a2b3c4d5e6ff0".
    const std::uint8_t id[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0xF0};
    std::ranges::copy(id, r.field(13004, 8).begin());
    r.setU8(13130, 12);
    // The record holds the name as GBK bytes; the window must decode it back to the Chinese text
    // in the table below.
    r.setText(record::offset::kDeviceName, 64, text::utf8ToGbk("一号车间"));
    return r;
}

// Reads whichever of a label or a line edit carries the id. A missing control yields a readable
// placeholder, so the EXPECT fails with a message instead of dereferencing null.
QString shown(const QWidget& window, int id) {
    if (auto* label = findControl<QLabel>(window, id)) return label->text();
    if (auto* edit = findControl<QLineEdit>(window, id)) return edit->text();
    return QStringLiteral("<no control %1>").arg(id);
}

TEST(DeviceInfo, ShowsEveryTextFromTheRecord) {
    DeviceRecord r = informedRecord();
    devinfo window(r);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Device Info"));
    const struct {
        int id;
        const char* text;
    } rows[] = {
        {kUptime, " up 3days 07:05"},
        {kMemory, "Total Memery:65536 kb Free Memery:3000 kb"},
        {kCoreVersion, "Version Core:3.10"},
        {kRamfsVersion, "Version Ramfs:R2.1"},
        {kDeviceId, "Device ID:001a2b3c4d5e6ff0"},
        {kRestarts, "error:restart number 12"},
        {kName, "一号车间"},
    };
    // Streaming row.id names the control whose text differs.
    for (const auto& row : rows) EXPECT_EQ(shown(window, row.id), QString::fromUtf8(row.text)) << row.id;
    // A screenshot is saved only when NORVANE_PICTURES names a directory; otherwise the test
    // checks text alone.
    if (const QString dir = qEnvironmentVariable("NORVANE_PICTURES"); !dir.isEmpty()) {
        window.show();
        window.grab().save(dir + QStringLiteral("/device-info.png"));
    }
}

// Each case is named by name for PrintTo and the test suffix. button is the id clicked, typed is
// what goes into the name field, and stored is the GBK name the record must hold afterwards.
struct RenameCase {
    const char* name;
    int button;
    QString typed;
    std::string stored;  // GBK
};

void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << c.name;
}

class Rename : public testing::TestWithParam<RenameCase> {};

// Either button must hide the window. Only kOk may write the typed name into the record, so the
// Cancel case expects the original name.
TEST_P(Rename, StoresTheNameOnlyOnOk) {
    DeviceRecord r = informedRecord();
    const DeviceRecord before = r;
    devinfo window(r);
    window.show();
    findControl<QLineEdit>(window, kName)->setText(GetParam().typed);
    QTest::mouseClick(findControl<QPushButton>(window, GetParam().button), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(r.name(), GetParam().stored);
    // Nothing but the name changes.
    DeviceRecord renamedBack = r;
    // Writing the old name back and comparing whole records proves that the 64-byte name field is
    // the only part either button touched.
    renamedBack.setText(record::offset::kDeviceName, 64, before.name());
    EXPECT_EQ(renamedBack, before);
}

// Builds what is typed as a QString, while repeatedGbk builds the matching GBK bytes expected in
// the record.
QString repeated(const char* utf8, int times) {
    QString out;
    for (int i = 0; i < times; ++i) out += QString::fromUtf8(utf8);
    return out;
}

std::string repeatedGbk(const char* utf8, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text::utf8ToGbk(utf8);
    return out;
}

// Seventy ASCII characters are cut to 63 bytes, and an empty name clears the field to an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rename,
    testing::Values(
        RenameCase{"Ok", kOk, QStringLiteral("二号泵房"), text::utf8ToGbk("二号泵房")},
        RenameCase{"Cancel", kCancel, QStringLiteral("二号泵房"), text::utf8ToGbk("一号车间")},
        RenameCase{"Empty", kOk, QString(), ""},
        // 63 bytes at most, on a character boundary: 31 two-byte characters, the 32nd left out whole.
        RenameCase{"LongChinese", kOk, repeated("泵", 40), repeatedGbk("泵", 31)},
        RenameCase{"LongAscii", kOk, QString(70, QLatin1Char('n')), std::string(63, 'n')}),
    [](const testing::TestParamInfo<RenameCase>& param) { return std::string(param.param.name); });

class DeviceInfoWindow : public WindowFixture {};

// Cancel runs first, so the row still shows its original name for comparison; then Ok renames the
// module and both the list cell and the stored record must follow.
TEST_F(DeviceInfoWindow, TheRowShowsTheNameAfterTheWindowCloses) {
    openWindowOnModules(3);
    clickRow(0);
    const QString original = cell(0, 4);
    for (const auto& [button, expected] :
         {std::pair{kCancel, original}, std::pair{kOk, QStringLiteral("三号仓库")}}) {
        QTest::mouseClick(control<QPushButton>(ids::main_window::kDeviceInfo), Qt::LeftButton);
        auto* info = window->findChild<devinfo*>();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isModal());
        findControl<QLineEdit>(*info, kName)->setText(QStringLiteral("三号仓库"));
        QTest::mouseClick(findControl<QPushButton>(*info, button), Qt::LeftButton);
        // Waiting until no devinfo child is left shows the dialog is destroyed, not merely hidden,
        // before the row is read.
        ASSERT_TRUE(waitFor([&] { return window->findChild<devinfo*>() == nullptr; })) << "still open";
        EXPECT_EQ(cell(0, 4), expected) << button;
        // The stored name is GBK, so it is decoded before being compared with the cell.
        EXPECT_EQ(text::gbkToUtf8(devices()[0].name()), expected.toStdString());
    }
}

}  // namespace
}  // namespace norvane::ui::test
