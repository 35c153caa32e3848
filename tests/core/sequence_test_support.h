#pragma once

#include <algorithm>
#include <string>

#include "bytes.h"
#include "logic/sequence_script.h"

namespace norvane::logic::testing {

// A block holding `bytes` from its start, the rest cleared.
inline ScriptBlock blockOf(const Bytes& bytes) {
    ScriptBlock block{};
    std::ranges::copy(bytes, block.begin());
    return block;
}

// A block's length field and code, as bytes; the caller checks the rest is cleared with `clearedAfterCode`.
inline Bytes usedBytes(const ScriptBlock& block) {
    const std::size_t length = std::min<std::size_t>(readBe16(block.data()), kMaxBlockCode);
    return {block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length + 2)};
}
inline bool clearedAfterCode(const ScriptBlock& block) {
    return std::all_of(block.begin() + static_cast<std::ptrdiff_t>(usedBytes(block).size()), block.end(),
                       [](std::uint8_t b) { return b == 0; });
}

inline std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

inline ScriptText decoded(const CompiledScript& script) {
    return decodeScript(script.mainProgram, script.triggerArea);
}

}  // namespace norvane::logic::testing
