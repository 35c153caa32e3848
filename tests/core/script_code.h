#pragma once

// Statement code written out byte by byte, for the trial run's tests: what a compiler would never produce
// (unknown opcodes, cut statements, entries for missing inputs) as well as what it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "bytes.h"
#include "logic/sequence_script.h"

namespace norvane::logic::test {

// A script the compiler takes whole.
inline CompiledScript compiled(std::string_view text) {
    const ScriptCompilation compilation = compileScript(text);
    EXPECT_EQ(compilation.refusal, std::nullopt) << text;
    EXPECT_TRUE(compilation.remarks.empty()) << text;
    return compilation.script;
}

// "yN=V;"
inline Bytes setOutput(std::uint8_t output, std::uint8_t value) {
    return {0x01, output, value};
}

// "sMS;"
inline Bytes wait(std::int32_t ms) {
    Bytes code{0x02};
    appendBe32(code, static_cast<std::uint32_t>(ms));
    return code;
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A trigger entry: its size (what follows the size), the input, the mode, the body.
inline Bytes entry(std::uint8_t input, std::uint8_t mode, const Bytes& body) {
    Bytes code;
    appendBe16(code, static_cast<std::uint16_t>(body.size() + 2));
    code.push_back(input);
    code.push_back(mode);
    code.insert(code.end(), body.begin(), body.end());
    return code;
}

// The two blocks, each with its length field.
inline CompiledScript script(const Bytes& mainProgram, const Bytes& triggerArea = {}) {
    CompiledScript compiled;
    const auto fill = [](ScriptBlock& block, const Bytes& code) {
        block[0] = static_cast<std::uint8_t>(code.size() >> 8);
        block[1] = static_cast<std::uint8_t>(code.size());
        std::copy(code.begin(), code.end(), block.begin() + 2);
    };
    fill(compiled.mainProgram, mainProgram);
    fill(compiled.triggerArea, triggerArea);
    return compiled;
}

}  // namespace norvane::logic::test
