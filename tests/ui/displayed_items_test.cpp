// Reply items that show a message at once, from a module the test plays over real UDP.
#include <QAbstractButton>

#include "controls/status_text.h"
#include "ids/main_window_ids.h"
#include "probe_module.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

// The one module that answers the opening search; the traffic test's answering modules differ from
// it only in the last byte.
constexpr MacAddress kMacA{0x02, 0x4E, 0x56, 0x30, 0x00, 0x01};

// Packs two counters as eight bytes, each most significant byte first. For example, u32s(1000, 0)
// gives 00 00 03 E8 00 00 00 00, the layout item 0xB7 carries.
Bytes u32s(std::uint32_t a, std::uint32_t b) {
    Bytes out;
    for (const std::uint32_t v : {a, b})
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    return out;
}

class DisplayedItems : public WindowFixture {
  protected:
    void SetUp() override {
        openWindow(probe.port());
        // Takes the first datagram that is not a poll, the search the window sends on opening, so
        // that each test's own query is the next one read.
        ASSERT_TRUE(probe.nextNotPoll().has_value()) << "no search";
    }
    ProbeModule probe;
};

TEST_F(DisplayedItems, TheTrafficQueryWantsAModuleFirst) {
    QTest::mouseClick(control<QAbstractButton>(kTraffic), Qt::LeftButton);
    EXPECT_EQ(control<StatusText>(kStatusLine)->text(), QStringLiteral("请选择一个设备"));
    // Without a selected module the button only sets the status line and sends nothing.
    EXPECT_FALSE(probe.nextNotPoll(500).has_value()) << "nothing is sent without a module";
}

TEST_F(DisplayedItems, TheTrafficQueryGivesOneBoxPerAnsweringModule) {
    // Answering the search lists kMacA; the window selecting row 0 is what lets the traffic button
    // send its query.
    probe.reply(0x81, kMacA, items({{0x16, bytesOf(kMacA)}}));
    ASSERT_TRUE(waitFor([&] { return window->selectedIndex() == 0; }));
    QTest::mouseClick(control<QAbstractButton>(kTraffic), Qt::LeftButton);
    const auto query = probe.nextNotPoll();
    ASSERT_TRUE(query.has_value());
    // A search frame that asks for item 0xB7 alone, to no MAC in particular.
    EXPECT_EQ(bytesOf(*query),
              (Bytes{0x88, 0x3A, 0x00, 0x01, 0x00, 0x01, 0xB7, 0, 0, 0, 0, 0, 0, 0x45, 0x2E}));
    // The query is broadcast rather than sent to the selected module, so modules other than the
    // selected one can answer it too.
    EXPECT_EQ(query->destinationAddress(), QHostAddress(QHostAddress::Broadcast));

    // Megabytes are the counter divided by 1048576 with the remainder dropped: 3145728 gives 3,
    // 1000 gives 0, and 0xFFFFFFFF gives 4095 rather than 4096.
    const struct {
        std::uint32_t received, sent;
        const char* shown;
    } answers[] = {
        {3145728, 1000, "此数据掉电丢失！！！\r\n接收:3145728 (3 MB) \r\n发送:1000 (0 MB) "},
        {0, 0, "此数据掉电丢失！！！\r\n接收:0 (0 MB) \r\n发送:0 (0 MB) "},
        // Past 2 GB the counter still reads as the module counted it.
        {0x80000000u, 0xFFFFFFFFu,
         "此数据掉电丢失！！！\r\n接收:2147483648 (2048 MB) \r\n发送:4294967295 (4095 MB) "},
    };
    for (std::size_t i = 0; i < std::size(answers); ++i) {
        // Each message is expected before its reply is sent, so that the box the reply raises is
        // matched.
        prompter.expect(QString::fromUtf8(answers[i].shown));
        MacAddress mac = kMacA;
        // Last bytes 2, 3 and 4 keep the answering modules apart from kMacA, whose last byte is 1,
        // and from each other, which is why four rows follow.
        mac[5] = static_cast<std::uint8_t>(i + 2);
        probe.reply(0x81, mac, items({{0xB7, u32s(answers[i].received, answers[i].sent)}}));
    }
    ASSERT_TRUE(waitFor([&] { return prompter.satisfied(); }));
    // The answers are search replies: their modules are listed.
    EXPECT_TRUE(waitFor([&] { return rows() == 4; }));
}

// Kept at namespace scope so the pointer from c_str stored in the NetworkTestResult case stays
// valid; 511 is the most the window shows of the 600 bytes sent.
const std::string kLongestResult(511, 'a');

struct ItemCase {
    const char* name;
    std::uint8_t tag;
    Bytes value;
    const char* shown;  // null: no message
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case runs the whole DisplayedItems set-up, the opening search included.
class ShownItems : public DisplayedItems, public testing::WithParamInterface<ItemCase> {};

TEST_P(ShownItems, ShowTheirMessageOnceHandled) {
    // Item 0x1B answers the search so the module is listed before the 0x83 reply with the case's
    // item arrives.
    probe.reply(0x81, kMacA, items({{0x1B, Bytes{0x41, 0x31}}}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    // A case with a null message sets no expectation.
    if (GetParam().shown) prompter.expect(QString::fromUtf8(GetParam().shown));
    probe.reply(0x83, kMacA, items({{GetParam().tag, GetParam().value}}));
    settle();
    EXPECT_TRUE(prompter.satisfied());
}

TEST_F(DisplayedItems, ANetworkTestAnswerThatRunsPastItsDatagramSaysNothing) {
    probe.reply(0x81, kMacA, items({{0x1B, Bytes{0x41, 0x31}}}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    // Item 0xB5 declares 100 bytes and carries 2.
    probe.reply(0x83, kMacA, Bytes{0xB5, 0x00, 0x64, 'o', 'k'});
    // The bytes above are tag 0xB5, a two-byte length 0x0064 sent high byte first, then the value;
    // settling gives the window time to take the reply before the check.
    settle();
    EXPECT_TRUE(prompter.satisfied()) << "no message, not even 测试失败";
}

// Each case's name becomes its test name, so names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Items, ShownItems,
    testing::Values(ItemCase{"CalibrationStatus",
                             0xB3,
                             {0x00, 0xFF, 0xFF, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                             "校准状态(失败 5 0 0 0 0 0 0)"},
                    ItemCase{"CalibrationValues",
                             0xB4,
                             {0, 1, 0, 2, 0, 3, 0, 4, 0xFF, 0xFF, 0x01, 0x00, 0, 7, 0, 8},
                             "(1 2 3 4 65535 256 7 8)"},
                    ItemCase{"EmptyCalibrationStatus", 0xB3, {}, nullptr},
                    ItemCase{"EmptyCalibrationValues", 0xB4, {}, nullptr},
                    ItemCase{"ShortTrafficCounters", 0xB7, {0, 0, 0, 1, 0, 0, 0}, nullptr},
                    // The network test's result, with or without its waiting box: at most 511 bytes shown.
                    ItemCase{"NetworkTestResult", 0xB5, Bytes(600, 'a'), kLongestResult.c_str()},
                    ItemCase{"NetworkTestFailed", 0xB5, {}, "测试失败"}),
    [](const testing::TestParamInfo<ItemCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace norvane::ui::test
