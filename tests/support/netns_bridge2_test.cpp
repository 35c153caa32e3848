// The bridge2 topology: two cards of the tool's namespace on one segment, with one module host on it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "namespace_scope.h"
#include "netns_guard.h"
#include "udp_probe.h"

namespace norvane::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = "198.51.100.2";

TEST(Bridge2, TheToolHasTwoCardsAndEveryNamespaceOnlyTestCards) {
    EXPECT_THAT(interfaceNames(), testing::UnorderedElementsAre("lo", "nvt0", "nvt2"));
    for (const char* variable : {"NVT_NS_BRIDGE", "NVT_NS_HOST_A"}) {
        const NamespaceScope scope(namespaceFromEnv(variable));
        EXPECT_EQ(checkInterfaceNames(interfaceNames()), std::nullopt) << variable;
    }
}

struct CardCase {
    const char* label;
    const char* address;  // the card's address, which the sender binds so that the broadcast leaves by it
};

void PrintTo(const CardCase& c, std::ostream* os) {
    *os << c.label;
}

class Bridge2Card : public testing::TestWithParam<CardCase> {
  protected:
    UdpProbe host{"0.0.0.0", 0, namespaceFromEnv("NVT_NS_HOST_A")};
};

// Once: the bridge floods the broadcast to the host's port a single time, though it also comes back to the
// tool's other card.
TEST_P(Bridge2Card, ItsBroadcastReachesTheHostOnceAndTheReplyReturnsToIt) {
    const auto& c = GetParam();
    const UdpProbe tool(c.address, 0);
    tool.sendTo("255.255.255.255", host.port(), "discover");

    const auto request = host.receive(2s);
    ASSERT_TRUE(request.has_value()) << "the broadcast never reached the host";
    EXPECT_EQ(request->payload, "discover");
    EXPECT_EQ(request->from, c.address);
    EXPECT_EQ(host.receive(200ms), std::nullopt) << "the broadcast reached the host twice";

    host.sendTo(request->from, tool.port(), "answer");
    const auto reply = tool.receive(2s);
    ASSERT_TRUE(reply.has_value()) << "the reply never reached the card";
    EXPECT_EQ(reply->payload, "answer");
    EXPECT_EQ(reply->from, kHost);
}

INSTANTIATE_TEST_SUITE_P(Cards, Bridge2Card,
                         testing::Values(CardCase{"default_card", "198.51.100.1"},
                                         CardCase{"second_card", "198.51.100.3"}),
                         [](const auto& tested) { return std::string(tested.param.label); });

}  // namespace
}  // namespace norvane::test
