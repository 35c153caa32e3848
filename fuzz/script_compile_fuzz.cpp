// Any text typed or loaded as a script: compiled without crashing, its code inside its blocks, and when
// accepted, reopened as text that compiles to the same code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "logic/sequence_script.h"
#include "script_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace norvane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const logic::ScriptCompilation first = logic::compileScript(text);
    if (first.refusal) {
        fuzz::require(!first.refusal->empty(), "an empty refusal");
        return 0;
    }
    const logic::ScriptText reopened =
        logic::decodeScript(first.script.mainProgram, first.script.triggerArea);
    fuzz::require(reopened.complete, "compiled code not shown in full");
    const logic::ScriptCompilation second = logic::compileScript(reopened.text);
    fuzz::require(!second.refusal, "reopened text refused");
    fuzz::require(fuzz::leavesOutOnlyEmptyBlocks(second.remarks), "reopened text left something out");
    fuzz::require(fuzz::sameCode(first.script, second.script), "reopened text compiles to other code");
    return 0;
}
