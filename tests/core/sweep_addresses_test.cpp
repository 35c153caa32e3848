#include <gtest/gtest.h>

#include "settings/address_ranges.h"

namespace norvane::settings {
namespace {

// Drains the sweep into a vector. This terminates only if next() eventually yields an empty
// result.
std::vector<std::uint32_t> swept(const std::vector<AddressRange>& ranges) {
    std::vector<std::uint32_t> addresses;
    SweepAddresses sweep(ranges);
    while (const auto address = sweep.next()) addresses.push_back(*address);
    return addresses;
}

TEST(SweepAddresses, VisitEveryAddressOnceAndSkipReversedRanges) {
    struct Case {
        const char* name;
        std::vector<AddressRange> ranges;
        std::vector<std::uint32_t> first;  // the first addresses swept
        std::size_t count;
    };
    const Case cases[] = {
        {"one address", {{{10, 0, 0, 1}, {10, 0, 0, 1}}}, {0x0A000001}, 1},
        {"reversed", {{{10, 0, 0, 2}, {10, 0, 0, 1}}}, {}, 0},
        {"reversed across the top half", {{{200, 0, 0, 1}, {10, 0, 0, 1}}}, {}, 0},
        {"ends at the last address",
         {{{255, 255, 255, 0}, {255, 255, 255, 255}}},
         {0xFFFFFF00, 0xFFFFFF01},
         256},
        {"ranges in order, reversed one between",
         {{{10, 0, 0, 9}, {10, 0, 0, 10}}, {{10, 0, 0, 5}, {10, 0, 0, 1}}, {{10, 0, 0, 1}, {10, 0, 0, 1}}},
         {0x0A000009, 0x0A00000A, 0x0A000001},
         3},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> addresses = swept(c.ranges);
        EXPECT_EQ(addresses.size(), c.count) << c.name;
        EXPECT_EQ(sweepTotal(c.ranges), c.count) << c.name << ": the total shown is what is sent";
        ASSERT_GE(addresses.size(), c.first.size()) << c.name;
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), addresses.begin())) << c.name;
    }
    EXPECT_EQ(swept({{{255, 255, 255, 0}, {255, 255, 255, 255}}}).back(), 0xFFFFFFFFu);
}

TEST(SweepAddresses, RangesOfHalfTheSpaceAndMoreAreSweptWhole) {
    const std::vector<AddressRange> whole{{{0, 0, 0, 0}, {255, 255, 255, 255}}};
    // The whole space holds 2^32 addresses, one more than a uint32 can hold, so the total is
    // compared as a 64-bit value.
    EXPECT_EQ(sweepTotal(whole), 1ULL << 32);
    SweepAddresses sweep(std::vector<AddressRange>{{{1, 0, 0, 0}, {129, 0, 0, 0}}});
    EXPECT_EQ(sweep.next(), 0x01000000u) << "2^31 addresses and one: not mistaken for a reversed range";
}

}  // namespace
}  // namespace norvane::settings
