#pragma once

// What the script fuzz targets hold every compiled script to. A failed check aborts, which libFuzzer
// reports with the input that broke it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "bytes.h"
#include "logic/sequence_script.h"

namespace norvane::fuzz {

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "script invariant broken: %s\n", what);
    std::abort();
}

// The code a block's length field claims, which must lie inside the block with every byte after it cleared.
inline Bytes codeOf(const logic::ScriptBlock& block) {
    const std::size_t length = readBe16(block.data());
    require(length <= logic::kMaxBlockCode, "block code longer than its block");
    const auto end = block.begin() + static_cast<std::ptrdiff_t>(2 + length);
    require(std::all_of(end, block.end(), [](std::uint8_t b) { return b == 0; }),
            "stale bytes after the code");
    return {block.begin() + 2, end};
}

// The trigger entries without those whose body is empty (reopening may drop them: nothing to run).
inline Bytes entriesWithBodies(const logic::ScriptBlock& area) {
    const Bytes code = codeOf(area);
    Bytes kept;
    for (std::size_t at = 0; at + 2 <= code.size();) {
        const std::size_t size = readBe16(&code[at]);
        require(size >= 2 && at + 2 + size <= code.size(), "trigger entry outside the area");
        if (size > 2)
            kept.insert(kept.end(), code.begin() + static_cast<std::ptrdiff_t>(at),
                        code.begin() + static_cast<std::ptrdiff_t>(at + 2 + size));
        at += 2 + size;
    }
    return kept;
}

// Text made only of blocks without statements, as "x3_h{}x0_lh{}" (reopening may end with such blocks, which
// no ';' follows, so the compiler leaves them out).
inline bool onlyEmptyBlocks(std::string_view text) {
    static constexpr std::string_view kEdges[] = {"_lh{}", "_l{}", "_h{}"};
    while (!text.empty()) {
        if (text.front() != 'x') return false;
        const std::size_t digits = text.find_first_not_of("0123456789", 1);
        if (digits == 1 || digits == std::string_view::npos) return false;
        text.remove_prefix(digits);
        const auto* edge = std::find_if(std::begin(kEdges), std::end(kEdges),
                                        [&](std::string_view e) { return text.starts_with(e); });
        if (edge == std::end(kEdges)) return false;
        text.remove_prefix(edge->size());
    }
    return true;
}

// What compiling reopened text may leave out: only blocks without statements at its end.
inline bool leavesOutOnlyEmptyBlocks(const std::vector<logic::ScriptRemark>& remarks) {
    return std::all_of(remarks.begin(), remarks.end(), [](const logic::ScriptRemark& remark) {
        return remark.kind == logic::ScriptRemark::Kind::Ignored && onlyEmptyBlocks(remark.text);
    });
}

// The same code, empty-body entries aside.
inline bool sameCode(const logic::CompiledScript& a, const logic::CompiledScript& b) {
    return codeOf(a.mainProgram) == codeOf(b.mainProgram) &&
           entriesWithBodies(a.triggerArea) == entriesWithBodies(b.triggerArea);
}

}  // namespace norvane::fuzz
