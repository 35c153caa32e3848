// Any bytes a module or a configuration file holds in the two script blocks (the first 4096 bytes the main
// program, the next 4096 the trigger area): decoded without reading outside them into bounded text that
// compiles or is refused cleanly; text shown in full compiles back to the stored code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "logic/sequence_script.h"
#include "script_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace norvane;
    // Each block in its own allocation, so AddressSanitizer stops a read past either.
    const auto main = std::make_unique<logic::ScriptBlock>();
    const auto area = std::make_unique<logic::ScriptBlock>();
    const std::size_t mainBytes = std::min(size, logic::kScriptBlockSize);
    std::copy_n(data, mainBytes, main->begin());
    std::copy_n(data + mainBytes, std::min(size - mainBytes, logic::kScriptBlockSize), area->begin());

    const logic::ScriptText shown = logic::decodeScript(*main, *area);
    // At most "y255=255;" (9 characters) for 3 code bytes, and a line break per 8 statements.
    fuzz::require(shown.text.size() <= 2 * logic::kMaxBlockCode * 4, "decoded text out of bounds");
    const logic::ScriptCompilation compiled = logic::compileScript(shown.text);
    if (compiled.refusal) {
        fuzz::require(!compiled.refusal->empty(), "an empty refusal");
        return 0;
    }
    if (!shown.complete) return 0;
    fuzz::require(fuzz::leavesOutOnlyEmptyBlocks(compiled.remarks), "text shown in full left something out");
    // The stored code with whatever stale bytes lay after each length.
    logic::CompiledScript stored;
    std::copy_n(main->begin(), 2 + std::min<std::size_t>(readBe16(main->data()), logic::kMaxBlockCode),
                stored.mainProgram.begin());
    std::copy_n(area->begin(), 2 + std::min<std::size_t>(readBe16(area->data()), logic::kMaxBlockCode),
                stored.triggerArea.begin());
    fuzz::require(fuzz::sameCode(stored, compiled.script), "text shown in full compiles to other code");
    return 0;
}
