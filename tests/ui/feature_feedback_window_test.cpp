// The output feedback window: its fields on a record with known values over a patterned record, and its
// "刷新ADC" against a virtual module whose readings move, over real UDP in the test's namespace.
#include "feature_window_support.h"
#include "features/feedback.h"
#include "features/module_query.h"
#include "ids/feedback_ids.h"
#include "live/live_frames.h"
#include "live_fixture.h"
#include "sim/live_motion.h"

namespace norvane::ui::test {
namespace {

using namespace ids::feedback;
using namespace std::chrono_literals;

TEST(FeedbackWindow, ShowsAndStoresChannelsAndThresholds) {
    session::Session session;
    record::DeviceRecord record;
    fillWithPattern(record);
    for (std::size_t k = 0; k < 8; ++k) {
        record.setU8(3483 + k, k == 2 ? 1 : 0);
        record.setU16(3492 + 2 * k, static_cast<std::uint16_t>(1000 + k));
    }
    record.setU8(3490, 2);  // a byte the box cannot show
    *session.devices().findOrAdd(record.mac()).record = record;
    const record::DeviceRecord before = record;
    const record::DeviceRecord& stored = session.devices()[0];

    {
        feedback window(session, 0);
        const std::pair<int, const char*> cases[] = {
            {kChannel[0], "0"},      {kChannel[2], "1"},      {kChannel[7], "0"},
            {kThreshold[0], "1000"}, {kThreshold[7], "1007"}, {kReading[0], ""},
        };
        for (const auto& [id, text] : cases) EXPECT_EQ(shown(window, id), text) << id;
        EXPECT_EQ(findControl<QCheckBox>(window, kChannel[4])->text(), QStringLiteral("反馈5"));
        press(window, kAll);
        type(window, kThreshold[3], "70000");  // the low 16 bits: 4464
        type(window, kThreshold[5], "x");
        press(window, kCancel);
        expectOnly(before, stored, {});
    }

    feedback window(session, 0);
    press(window, kAll);
    type(window, kThreshold[3], "70000");
    type(window, kThreshold[5], "x");
    press(window, kOk);
    record::DeviceRecord expected = before;
    for (std::size_t k = 0; k < 8; ++k) expected.setU8(3483 + k, 1);
    expected.setU16(3492 + 6, 4464);
    expected.setU16(3492 + 10, 0);
    expectOnly(expected, stored, {});

    feedback again(session, 0);
    press(again, kNone);
    press(again, kOk);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(stored.u8(3483 + k), 0) << k;
}

// One virtual module whose readings move only when the test moves its time.
class FeedbackRefresh : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(modules.start());
        ASSERT_TRUE(modules.search());
        window = std::make_unique<feedback>(*modules.session, 0);
        window->show();
    }

    // What the window shows for each channel once the module has answered at `step`.
    static std::vector<std::string> readingsAt(std::int64_t step) {
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < 8; ++k)
            texts.push_back(std::to_string(sim::readingAt(k, step) * 20000 / 2027));
        return texts;
    }
    std::vector<std::string> shownReadings() const {
        std::vector<std::string> texts;
        for (const int id : kReading) texts.push_back(shown(*window, id));
        return texts;
    }
    bool notAnswered() const {
        const auto* note = window->findChild<QLabel*>(QStringLiteral("notAnswered"));
        return note && note->isVisible() && note->text() == QString::fromUtf8(kModuleDidNotAnswer);
    }
    bool showsReadingsAt(std::int64_t step) {
        return live_test::waitFor([&] { return shownReadings() == readingsAt(step); }, 3000);
    }

    live_test::LiveModules modules{1, true};
    std::unique_ptr<feedback> window;
};

TEST_F(FeedbackRefresh, FollowsTheModulesMovingReadings) {
    modules.advance(1000ms);  // step 10
    press(*window, kRefresh);
    ASSERT_TRUE(showsReadingsAt(10)) << shownReadings()[0];
    modules.advance(1500ms);  // step 25: every channel has moved
    ASSERT_NE(readingsAt(25), readingsAt(10));
    press(*window, kRefresh);
    ASSERT_TRUE(showsReadingsAt(25)) << shownReadings()[0];
    EXPECT_FALSE(notAnswered());
}

TEST_F(FeedbackRefresh, ASilentModuleLeavesTheReadingsAndSaysSoAndALateAnswerStillShows) {
    // Never answered: the record's readings from the search are not shown as fresh ones.
    modules.host->faults().setSilent(true);
    press(*window, kRefresh);
    EXPECT_TRUE(live_test::waitFor([&] { return notAnswered(); }, 2000));
    EXPECT_EQ(shownReadings(), std::vector<std::string>(8));

    modules.host->faults().setSilent(false);
    modules.advance(1000ms);
    press(*window, kRefresh);
    ASSERT_TRUE(showsReadingsAt(10));
    EXPECT_FALSE(notAnswered());

    modules.host->faults().setSilent(true);
    modules.advance(1500ms);
    press(*window, kRefresh);
    EXPECT_TRUE(live_test::waitFor([&] { return notAnswered(); }, 2000));
    QTest::qWait(300);
    EXPECT_EQ(shownReadings(), readingsAt(10)) << "the readings shown stay as they were";

    // The module comes back and answers a read: the window shows it, and the note goes.
    modules.host->faults().setSilent(false);
    const record::DeviceRecord& record = modules.session->devices()[0];
    modules.session->send(0, live::statePoll(record.mac()));
    ASSERT_TRUE(showsReadingsAt(25));
    EXPECT_TRUE(live_test::waitFor([&] { return !notAnswered(); }, 1000));
}

}  // namespace
}  // namespace norvane::ui::test
