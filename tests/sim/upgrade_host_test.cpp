// The virtual module's upgrade port, driven without sockets by the tool's own requests.
#include "sim/upgrade_host.h"

#include <gtest/gtest.h>

#include "upgrade/upgrade_datagram.h"

namespace norvane::sim {
namespace {

using namespace std::chrono_literals;
using upgrade::Step;

// Every request is handled as coming from this peer, and ask() expects each answer to be addressed
// back to it.
const Peer kTool{0xC6336401, 40000};

// Fills declared bytes with i*13 + i/1024, cut to 8 bits, so every 1024 bytes shift the pattern.
// For example, i = 1025 gives 13325 + 1 = 13326, stored as 14.
upgrade::FirmwareImage image(std::uint32_t declared) {
    upgrade::FirmwareImage img;
    img.mark = 0x44;
    img.declaredLength = declared;
    for (std::uint32_t i = 0; i < declared; ++i)
        img.payload.push_back(static_cast<std::uint8_t>(i * 13 + i / 1024));
    return img;
}

struct Answer {
    std::uint8_t step;
    std::optional<std::uint16_t> count;
};

class UpgradePort : public testing::Test {
  protected:
    // Calls the host directly as if the datagram came from the tool; no sockets are involved.
    std::vector<Outgoing> send(const Bytes& request) { return host.handle(request, kTool); }
    // The one answer to `request`, read as the tool reads it.
    std::optional<Answer> ask(const Bytes& request) {
        // No answer gives nullopt. Otherwise there must be exactly one, sent to the tool and
        // readable as an upgrade reply.
        const auto out = send(request);
        if (out.empty()) return std::nullopt;
        EXPECT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].destination, kTool);
        const auto reply = upgrade::readUpgradeReply(out[0].datagram);
        EXPECT_TRUE(reply);
        if (!reply) return std::nullopt;
        return Answer{reply->step, reply->blocksReceived};
    }
    void begin(const upgrade::FirmwareImage& img) {
        // The start request must be answered with step 0x0E and the length with 0x0F. An ASSERT
        // failing here ends only this helper, not the test body.
        ASSERT_EQ(ask(upgrade::startRequest(img.mark))->step, 0x0E);
        ASSERT_EQ(ask(upgrade::lengthRequest(img.declaredLength))->step, 0x0F);
    }
    // The block as the tool sends it: the last with 0x11 unless the image is a single block.
    Bytes block(const upgrade::FirmwareImage& img, std::uint16_t n) {
        // For example, with blockTotal() 3, block 2 goes as LastBlock. A one-block image sends its
        // only block with the ordinary Block step.
        const bool last = n + 1u == img.blockTotal() && img.blockTotal() > 1;
        return upgrade::blockRequest(img, n, last ? Step::LastBlock : Step::Block);
    }

    UpgradeHost host;
};

class WholeImage : public UpgradePort, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(WholeImage, EveryBlockIsCountedTheLastAnsweredWith0x11AndTheImageAssembled) {
    const auto img = image(GetParam());
    begin(img);
    for (std::uint16_t n = 0; n < img.blockTotal(); ++n) {
        const auto answer = ask(block(img, n));
        ASSERT_TRUE(answer) << "block " << n;
        // Every block is answered with 0x10 and a count of n + 1, except the final one, which gets
        // 0x11.
        EXPECT_EQ(answer->step, n + 1u == img.blockTotal() ? 0x11 : 0x10) << "block " << n;
        EXPECT_EQ(answer->count, n + 1) << "block " << n;
    }
    EXPECT_TRUE(host.complete());
    EXPECT_EQ(host.assembledImage(), img.payload);
}

// Lengths from empty through exactly one block to 65536 bytes.
INSTANTIATE_TEST_SUITE_P(DeclaredLengths, WholeImage, testing::Values(0u, 100u, 1024u, 3000u, 65536u));

TEST_F(UpgradePort, BadChecksumGetsNoAnswerAndIsNotCounted) {
    const auto img = image(5000);
    begin(img);
    Bytes corrupt = block(img, 0);
    // Flips one bit at byte 10 of the block. The test expects no answer and no count, and then
    // accepts the intact block as the first.
    corrupt[10] ^= 0x01;
    EXPECT_TRUE(send(corrupt).empty());
    EXPECT_EQ(host.blocksReceived(), 0);
    EXPECT_EQ(ask(block(img, 0))->count, 1);
}

TEST_F(UpgradePort, RepeatOfTheBlockBeforeIsAnsweredAgainAndABlockOutOfOrderIsNot) {
    const auto img = image(5000);
    begin(img);
    ask(block(img, 0));
    // Then skipping from block 0 to block 2 gets silence, and block 1 still counts as the second.
    EXPECT_EQ(ask(block(img, 0))->count, 1) << "a lost answer: the repeat is counted once";
    EXPECT_TRUE(send(block(img, 2)).empty());
    EXPECT_EQ(ask(block(img, 1))->count, 2);
    EXPECT_EQ(host.blocksReceived(), 2);
}

TEST_F(UpgradePort, MalformedOrToolBoundDatagramsGetNoAnswer) {
    Bytes start = upgrade::startRequest(1);
    start.pop_back();
    EXPECT_TRUE(send(start).empty());
    // A datagram marked as coming from the module is ignored, and so is a tool start step whose
    // body is 4 bytes.
    EXPECT_TRUE(send(upgrade::upgradeDatagram(upgrade::kFromModule, 0x0E, Bytes(5, 1))).empty());
    EXPECT_TRUE(send(upgrade::upgradeDatagram(upgrade::kFromTool, 0x0E, Bytes(4, 1))).empty());
}

TEST_F(UpgradePort, FaultsDropRepeatDelayAndCountAhead) {
    const auto img = image(8000);
    begin(img);
    // With repeatAnswers, one block yields two identical answers, each carrying the 500 µs delay.
    host.faults().repeatAnswers = true;
    host.faults().delayMicroseconds = 500;
    const auto twice = send(block(img, 0));
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].datagram, twice[1].datagram);
    EXPECT_EQ(twice[0].delay, 500us);
    host.faults().repeatAnswers = false;
    // countAhead makes block 1's answer report 3 although only two blocks arrived.
    host.faults().countAhead = true;
    EXPECT_EQ(ask(block(img, 1))->count, 3);
    host.faults().countAhead = false;
    // Four answers so far (start, length, blocks 0 and 1); with every third lost, the sixth is.
    host.faults().dropEvery = 3;
    // Block 2's answer is the fifth, so it still gets through.
    EXPECT_TRUE(ask(block(img, 2)));
    EXPECT_FALSE(ask(block(img, 3))) << "the sixth answer";
    EXPECT_EQ(host.blocksReceived(), 4) << "a lost answer still counts the block";
}

TEST_F(UpgradePort, SilentAfterBlockKAnswersKAndNothingAfter) {
    const auto img = image(8000);
    // Set before begin(): blocks 0 to 2 are answered, then block 3 and even a fresh start request
    // get nothing.
    host.faults().silentAfterBlock = 2;
    begin(img);
    for (std::uint16_t n = 0; n <= 2; ++n) EXPECT_TRUE(ask(block(img, n))) << n;
    EXPECT_FALSE(ask(block(img, 3)));
    EXPECT_FALSE(ask(upgrade::startRequest(1)));
}

}  // namespace
}  // namespace norvane::sim
