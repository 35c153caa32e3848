// Where the blocks live in the record, and the demo list.
#include "logic/sequence_script.h"

#include <algorithm>
#include <array>

#include "protocol/tags.h"
#include "record/item_table.h"

namespace norvane::logic {
namespace {

static_assert(kScriptBlockSize == record::kScriptBlockSize);

std::size_t blockOffset(std::uint8_t tag) {
    return record::findItem(tag)->offset;
}
std::size_t mainProgramOffset() {
    return blockOffset(protocol::tag::kMainScript);
}
std::size_t triggerAreaOffset() {
    return blockOffset(protocol::tag::kTriggerScripts);
}

ScriptBlock blockAt(const record::DeviceRecord& record, std::size_t offset) {
    ScriptBlock block;
    std::ranges::copy(record.field(offset, kScriptBlockSize), block.begin());
    return block;
}

constexpr std::array<const char*, kDemoCount> kDemoNames{
    "demo-跑马灯", "demo-x0变低时 触发跑马灯", "demo-x0变高时 触发跑马灯", "demo-x0变化时 触发跑马灯"};
// Demos 1 to 3 put the running light in a block on X0.
constexpr std::array<const char*, kDemoCount> kDemoBlockHeads{"", "x0_l{\r\n", "x0_h{\r\n", "x0_lh{\r\n"};

// Every output closes, 200 ms apart, then every output opens; a line for each eight outputs.
std::string runningLight() {
    std::string text;
    for (const int value : {1, 0}) {
        for (int output = 0; output < 32; ++output) {
            // Appended piece by piece: GCC 12 at -O3 falsely warns (-Wrestrict) on a literal + std::string.
            text.append("y")
                .append(std::to_string(output))
                .append("=")
                .append(std::to_string(value))
                .append(";s200;");
            if (output % 8 == 7) text += "\r\n";
        }
    }
    return text;
}

}  // namespace

CompiledScript storedScript(const record::DeviceRecord& record) {
    return {blockAt(record, mainProgramOffset()), blockAt(record, triggerAreaOffset())};
}

void storeScript(const CompiledScript& script, record::DeviceRecord& record) {
    std::ranges::copy(script.mainProgram, record.field(mainProgramOffset(), kScriptBlockSize).begin());
    std::ranges::copy(script.triggerArea, record.field(triggerAreaOffset(), kScriptBlockSize).begin());
}

const char* demoName(std::size_t index) {
    return kDemoNames.at(index);
}

std::string demoScript(std::size_t index) {
    const std::string head = kDemoBlockHeads.at(index);
    return head.empty() ? runningLight() : head + runningLight() + "}";
}

}  // namespace norvane::logic
