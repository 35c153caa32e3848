// The factory's modules look like real ones: told apart at a glance, and every item answered sensibly.

#include <gtest/gtest.h>

#include <set>

#include "logic/sequence_script.h"
#include "sim_test_support.h"
#include "text/gbk.h"

namespace norvane::sim::test {
namespace {

// Checks the first three records: each GBK name converted to UTF-8, each firmware text, three
// distinct models, and a MAC whose last byte is the index plus one (module 0 ends in 1).
TEST(PlausibleRecord, TheDefaultThreeModulesDiffer) {
    const auto records = plausibleRecords(3);
    const char* names[] = {"一号车间", "二号车间", "仓库"};
    const char* firmware[] = {"V10020", "V10030", "V10020"};
    std::set<std::string> models;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text::gbkToUtf8(records[i].name()), names[i]);
        EXPECT_EQ(records[i].firmware(), firmware[i]);
        models.insert(std::string(records[i].model()));
        EXPECT_EQ(records[i].mac(),
                  (MacAddress{0x02, 0x4E, 0x56, 0x00, 0x00, static_cast<std::uint8_t>(i + 1)}));
    }
    EXPECT_EQ(models.size(), 3u);
}

// The low two bits of the first MAC byte must be binary 10: multicast bit clear, locally
// administered bit set. A set as large as kMaxModules means no MAC repeats.
TEST(PlausibleRecord, FiveHundredTwelveModulesHaveTheirOwnMacAndAnAddressInTheTestNetwork) {
    std::set<MacAddress> macs;
    for (const record::DeviceRecord& r : plausibleRecords(ModuleHost::kMaxModules)) {
        const MacAddress mac = r.mac();
        EXPECT_EQ(mac[0] & 0x03, 0x02) << "unicast and locally administered";
        macs.insert(mac);
        // These four bytes are read as the module's address: the first three are fixed, and the
        // last stays within 2 to 253.
        const auto ip = r.field(5, 4);
        EXPECT_EQ((std::array{ip[0], ip[1], ip[2]}), (std::array<std::uint8_t, 3>{198, 51, 100}));
        EXPECT_GE(ip[3], 2);
        EXPECT_LE(ip[3], 253);
        EXPECT_FALSE(r.name().empty());
    }
    EXPECT_EQ(macs.size(), ModuleHost::kMaxModules);
}

TEST(PlausibleRecord, EveryItemHasAValueTheToolTakes) {
    // Indices 0 to 2 plus 511, the last of the 512 modules.
    for (const std::size_t index : {0u, 1u, 2u, 511u}) {
        const record::DeviceRecord r = plausibleRecord(index);
        for (const record::ItemRow& row : record::itemTable()) {
            // Every item in the table, encoded as a reply, must be non-empty and accepted by
            // storeItem into a default-constructed record.
            const Bytes value = record::encodeValue(r, row, record::Direction::Reply);
            EXPECT_FALSE(value.empty()) << "module " << index << " tag " << int{row.tag};
            record::DeviceRecord fresh;
            EXPECT_TRUE(record::storeItem(fresh, row.tag, value))
                << "module " << index << " tag " << int{row.tag};
        }
        EXPECT_EQ(r.u8(13148), 1) << "4G on line, so its item reports IMEI and ICCID";
    }
}

// Round trip: the stored compiled blocks decode to complete text, and recompiling that text gives
// the same result as compiling the first two demo scripts joined.
TEST(PlausibleRecord, ScriptBlocksHoldCompiledCodeThatReopensAsTheRunningLightDemos) {
    const logic::CompiledScript stored = logic::storedScript(plausibleRecord(0));
    const logic::ScriptText shown = logic::decodeScript(stored.mainProgram, stored.triggerArea);
    EXPECT_TRUE(shown.complete);
    const logic::CompiledScript reopened = logic::compileScript(shown.text).script;
    EXPECT_EQ(reopened, logic::compileScript(logic::demoScript(0) + logic::demoScript(1)).script);
    // Reads the first big-endian 16-bit word of each recompiled block.
    EXPECT_EQ(readBe16(reopened.mainProgram.data()), 512);
    EXPECT_EQ(readBe16(reopened.triggerArea.data()), 516);
}

// A segment full of modules answers a search with replies of the usual size.
TEST(PlausibleRecord, LaterModulesHoldAShortCompiledScript) {
    // Module 3's stored blocks decode to the short script below, and its main block's first word
    // is 16.
    const logic::CompiledScript stored = logic::storedScript(plausibleRecord(3));
    const logic::ScriptText shown = logic::decodeScript(stored.mainProgram, stored.triggerArea);
    EXPECT_TRUE(shown.complete);
    EXPECT_EQ(shown.text, "y0=1;s500;y0=0;s500;x3_h{y1=1;s500;y1=0;}");
    EXPECT_EQ(readBe16(stored.mainProgram.data()), 16);
}

}  // namespace
}  // namespace norvane::sim::test
