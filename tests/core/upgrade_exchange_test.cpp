/*
 * Drives UpgradeExchange with no network or timer. Each call to start, reply or tick returns an
 * ExchangeStep: the datagrams to send plus a TimerCommand that starts the timer with a period,
 * stops it, or, default-constructed, leaves it alone. The Exchange fixture keeps one exchange and
 * the last step it returned. untilBlocks walks the handshake (start answer 0x0E, the tick that
 * ends the pause, length answer 0x0F), which leaves block 0 sent. Tests then feed module answers
 * and ticks in a set order and check status text, progress, phase and whether a new start is
 * allowed. The image helper gives every block distinct bytes, so a resend of one block can be told
 * from another.
 */
#include "upgrade/upgrade_exchange.h"

#include <gtest/gtest.h>

#include "upgrade/upgrade_datagram.h"

namespace norvane::upgrade {
namespace {

using namespace std::chrono_literals;
using Phase = UpgradeExchange::Phase;
using Kind = TimerCommand::Kind;

FirmwareImage image(std::uint32_t declared) {
    // Block k is filled with the byte k + 1; offset 1500, for example, lies in block 1 and holds
    // 2. The mark 0x21 reappears in the start request.
    FirmwareImage img;
    img.mark = 0x21;
    img.declaredLength = declared;
    img.payload.resize(declared);
    for (std::size_t i = 0; i < declared; ++i)
        img.payload[i] = static_cast<std::uint8_t>(i / kBlockBytes + 1);
    return img;
}

// Builds a module-direction answer. The count, when given, is a big-endian 16-bit payload, which
// readUpgradeReply reads back as blocksReceived.
Bytes answer(std::uint8_t step, std::optional<std::uint16_t> count = std::nullopt) {
    Bytes payload;
    if (count) appendBe16(payload, *count);
    return upgradeDatagram(kFromModule, step, payload);
}

// The command the exchange returns to (re)start its timer with period p.
constexpr TimerCommand started(std::chrono::milliseconds period) {
    return {Kind::Start, period};
}
constexpr TimerCommand kStopped{Kind::Stop, {}};
// A default TimerCommand. The tests expect it whenever the running timer is to be left as it is.
constexpr TimerCommand kKept{};

// An exchange on an image of `declared` bytes, driven as far as `phase`.
class Exchange : public testing::Test {
  protected:
    // Keeps the step that start returns: the start request and its first timer.
    void startOn(std::uint32_t declared) { sent = x.start(image(declared)); }
    // Only the last step is kept: the one answering 0x0F, which sends block 0.
    void untilBlocks(std::uint32_t declared) {
        startOn(declared);
        x.reply(answer(0x0E));
        x.tick();
        sent = x.reply(answer(0x0F));
    }
    // at() throws on a datagram shorter than six bytes instead of reading past it.
    static std::uint8_t stepOf(const Bytes& datagram) { return datagram.at(5); }
    // The block index sits big-endian in bytes 8 and 9.
    static std::uint16_t blockOf(const Bytes& datagram) { return readBe16(datagram.data() + 8); }

    UpgradeExchange x;
    ExchangeStep sent;
};

TEST_F(Exchange, SendsEveryBlockOnceEachIsCountedAndEndsOnTheModulesLastAnswer) {
    startOn(2500);  // blocks 0 and 1 whole, block 2 with 452 bytes
    ASSERT_EQ(sent.send, std::vector<Bytes>{startRequest(0x21)});
    EXPECT_EQ(sent.timer, started(2000ms));
    // While an upgrade runs, canStart is false. progressMaximum is the block count: 2500 / 1024 +
    // 1 = 3.
    EXPECT_FALSE(x.canStart());
    EXPECT_EQ(x.progressMaximum(), 3);

    sent = x.reply(answer(0x0E));
    EXPECT_TRUE(sent.send.empty()) << "the length waits out the pause";
    // After the start answer the exchange pauses 800 ms. The length request leaves only on the
    // tick that ends the pause.
    EXPECT_EQ(sent.timer, started(800ms));
    sent = x.tick();
    ASSERT_EQ(sent.send, std::vector<Bytes>{lengthRequest(2500)});
    EXPECT_EQ(sent.timer, started(2000ms));

    sent = x.reply(answer(0x0F));
    ASSERT_EQ(sent.send, std::vector<Bytes>{blockRequest(image(2500), 0, Step::Block)});
    // The first block gets a 3000 ms timer, later blocks 2000 ms. Status counts the blocks sent
    // against the total.
    EXPECT_EQ(sent.timer, started(3000ms));
    EXPECT_EQ(x.status(), "1/3");
    EXPECT_EQ(x.progress(), 1);

    // A count of 1 says the module has block 0, so block 1 goes out with the ordinary step.
    sent = x.reply(answer(0x10, 1));
    ASSERT_EQ(sent.send.size(), 1u);
    EXPECT_EQ(stepOf(sent.send[0]), 0x10);
    EXPECT_EQ(blockOf(sent.send[0]), 1);
    EXPECT_EQ(sent.timer, started(2000ms));
    EXPECT_EQ(x.status(), "2/3");

    sent = x.reply(answer(0x10, 2));
    // With count 2, block index 2 is the last one and goes out with Step::LastBlock. Progress
    // reaches the maximum of 3.
    ASSERT_EQ(sent.send, std::vector<Bytes>{blockRequest(image(2500), 2, Step::LastBlock)});
    EXPECT_EQ(x.progress(), 3);
    EXPECT_EQ(x.status(), "2/3") << "the count of the last block is not shown";
    EXPECT_FALSE(x.canStart());

    // Success needs answer 0x11 after the last block. It stops the timer and allows a new start.
    sent = x.reply(answer(0x11, 3));
    EXPECT_TRUE(sent.send.empty());
    EXPECT_EQ(sent.timer, kStopped);
    EXPECT_EQ(x.status(), "升级成功");
    EXPECT_TRUE(x.canStart());
}

// Where the module falls silent, and how the repeats of the datagram last sent are timed and reported.
struct SilenceCase {
    const char* name;
    int answersBeforeSilence;  // of 0x0E, then the tick, 0x0F, 0x10 count 1
    // The timer period started with the last datagram before the silence. It is 3000 ms only after
    // block 0.
    std::chrono::milliseconds period;
    // The status shown once the repeats run out: code 0x00 while starting or sending the length,
    // 0x04 while sending blocks.
    const char* failure;
};

class RepeatsUntilFailure : public Exchange, public testing::WithParamInterface<SilenceCase> {};

TEST_P(RepeatsUntilFailure, LastDatagramGoesOutOnceAndFiveTimesMoreThenTheFailureShows) {
    const SilenceCase c = GetParam();
    startOn(5000);
    // The answers in the order the exchange awaits them. Running the first answersBeforeSilence of
    // them leaves that stage's last datagram unanswered; with 0, that is the start request.
    const std::function<ExchangeStep()> script[] = {
        [&] { return x.reply(answer(0x0E)); }, [&] { return x.tick(); },
        [&] { return x.reply(answer(0x0F)); }, [&] { return x.reply(answer(0x10, 1)); }};
    for (int i = 0; i < c.answersBeforeSilence; ++i) sent = script[i]();
    ASSERT_EQ(sent.send.size(), 1u);
    const Bytes last = sent.send[0];
    EXPECT_EQ(sent.timer, started(c.period));
    const std::string shown = x.status();
    // Each tick before the last resends the same datagram and keeps the timer and status
    // unchanged. Counting the final tick, there are kRepeats resends in all.
    for (int repeat = 1; repeat < UpgradeExchange::kRepeats; ++repeat) {
        sent = x.tick();
        ASSERT_EQ(sent.send, std::vector<Bytes>{last}) << "repeat " << repeat;
        EXPECT_EQ(sent.timer, kKept);
        EXPECT_EQ(x.status(), shown);
        EXPECT_FALSE(x.canStart());
    }
    // The final tick still sends the datagram once more, and in the same step stops the timer and
    // shows the failure.
    sent = x.tick();
    EXPECT_EQ(sent.send, std::vector<Bytes>{last}) << "the fifth repeat leaves with the failure";
    EXPECT_EQ(sent.timer, kStopped);
    EXPECT_EQ(x.status(), c.failure);
    EXPECT_TRUE(x.canStart());
    EXPECT_TRUE(x.tick().send.empty()) << "nothing is sent after the failure";
    // A late answer to the given-up request changes nothing.
    EXPECT_TRUE(x.reply(answer(0x10, 2)).send.empty());
    EXPECT_TRUE(x.reply(answer(0x11, 2)).send.empty());
    EXPECT_EQ(x.status(), c.failure);
}

// 5000 bytes make 5 blocks, so every silence point falls before the last block.
INSTANTIATE_TEST_SUITE_P(Silences, RepeatsUntilFailure,
                         testing::Values(SilenceCase{"StartUnanswered", 0, 2000ms, "升级失败(0x00)"},
                                         SilenceCase{"LengthUnanswered", 2, 2000ms, "升级失败(0x00)"},
                                         SilenceCase{"FirstBlockUnanswered", 3, 3000ms, "升级失败(0x04)"},
                                         SilenceCase{"LaterBlockUnanswered", 4, 2000ms, "升级失败(0x04)"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Exchange, ImageUnderOneBlockSendsBlockZeroOnlyAndWaitsForTheModulesLastAnswer) {
    // 700 bytes make one block, and it goes out with the ordinary step 0x10, not the last-block
    // step.
    untilBlocks(700);
    ASSERT_EQ(sent.send.size(), 1u);
    EXPECT_EQ(stepOf(sent.send[0]), 0x10);
    EXPECT_EQ(x.progress(), 1);
    EXPECT_EQ(x.status(), "") << "no count once every block is out";
    // A count for the one block sends nothing more and waits for 0x11, repeating the block meanwhile.
    sent = x.reply(answer(0x10, 1));
    EXPECT_TRUE(sent.send.empty());
    EXPECT_EQ(sent.timer, started(2000ms));
    EXPECT_EQ(x.tick().send.size(), 1u);
    x.reply(answer(0x11, 1));
    EXPECT_EQ(x.status(), "升级成功");
}

TEST_F(Exchange, CountAheadHaltsForGoodWithStartDisabled) {
    untilBlocks(5000);
    // Only block 0 has gone out, so a count of 2 claims a block that was never sent.
    sent = x.reply(answer(0x10, 2));
    EXPECT_TRUE(sent.send.empty());
    EXPECT_EQ(sent.timer, kStopped);
    EXPECT_EQ(x.status(), "升级失败 bad number");
    // Unlike a failure, Halted leaves canStart false, so no new upgrade can begin, and progress
    // stays at 1.
    EXPECT_EQ(x.phase(), Phase::Halted);
    EXPECT_FALSE(x.canStart());
    EXPECT_EQ(x.progress(), 1);
    EXPECT_TRUE(x.tick().send.empty());
    // Once Halted, every later answer, even a plausible one, sends nothing and leaves the status
    // as it is.
    EXPECT_TRUE(x.reply(answer(0x10, 1)).send.empty());
    x.reply(answer(0x11, 5));
    EXPECT_EQ(x.status(), "升级失败 bad number");
}

TEST_F(Exchange, LateDuplicateCountIsIgnoredAndTheRepeatTimerGoesOn) {
    untilBlocks(5000);
    x.reply(answer(0x10, 1));         // block 1 out
    sent = x.reply(answer(0x10, 1));  // the answer to block 0's repeat, crossing block 1
    EXPECT_TRUE(sent.send.empty());
    // A count equal to the one already acted on sends nothing, keeps the timer and leaves the
    // status at 2/5.
    EXPECT_EQ(sent.timer, kKept);
    EXPECT_EQ(x.status(), "2/5");
    EXPECT_EQ(blockOf(x.tick().send.at(0)), 1) << "the repeat timer still runs for block 1";
    sent = x.reply(answer(0x10, 2));
    ASSERT_EQ(sent.send.size(), 1u);
    EXPECT_EQ(blockOf(sent.send[0]), 2);
}

TEST_F(Exchange, CountTwoBehindHalts) {
    untilBlocks(5000);
    x.reply(answer(0x10, 1));
    x.reply(answer(0x10, 2));
    // Three blocks are out. A count of 1, lower than the count 2 already acted on, halts, whereas
    // repeating the same count was ignored.
    x.reply(answer(0x10, 1));
    EXPECT_EQ(x.phase(), Phase::Halted);
}

TEST_F(Exchange, UnknownStepEndsTheUpgradeWithItsCode) {
    untilBlocks(5000);
    // An unrecognised step stops the timer and shows its own code. Unlike Halted, it lets canStart
    // turn true again.
    sent = x.reply(answer(0x42));
    EXPECT_EQ(sent.timer, kStopped);
    EXPECT_TRUE(sent.send.empty());
    EXPECT_EQ(x.status(), "升级失败(0x42)");
    EXPECT_TRUE(x.canStart());
    EXPECT_TRUE(x.tick().send.empty());
}

TEST_F(Exchange, AnswersToStepsNotAwaitedAreIgnored) {
    startOn(5000);
    // While awaiting the start answer, answers for later steps send nothing and keep the timer.
    for (const Bytes& early : {answer(0x0F), answer(0x10, 0), answer(0x11, 0)}) {
        sent = x.reply(early);
        EXPECT_TRUE(sent.send.empty());
        EXPECT_EQ(sent.timer, kKept);
    }
    EXPECT_EQ(x.phase(), Phase::AwaitingStart);
    x.reply(answer(0x0E));
    EXPECT_EQ(x.reply(answer(0x0E)).timer, kKept) << "a repeated start answer does not stretch the pause";
    EXPECT_EQ(x.phase(), Phase::Pausing);
    // An answer to the last block before every block is out is no success.
    x.tick();
    x.reply(answer(0x0F));
    x.reply(answer(0x11, 1));
    EXPECT_EQ(x.phase(), Phase::SendingBlocks);
}

TEST_F(Exchange, NoSecondStartWhileOneRuns) {
    startOn(5000);
    // A start during a run sends nothing and keeps the first image's 5000 / 1024 + 1 = 5 blocks,
    // not the 1 block of a 10-byte image.
    EXPECT_TRUE(x.start(image(10)).send.empty());
    EXPECT_EQ(x.progressMaximum(), 5);
}

}  // namespace
}  // namespace norvane::upgrade
