#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/device_record.h"

// Sequence scripts: the module's own program of output switching and waits, as text the user writes and as
// the statement code the record keeps in two blocks.
namespace norvane::logic {

inline constexpr std::size_t kScriptBlockSize = 4096;
using ScriptBlock = std::array<std::uint8_t, kScriptBlockSize>;

// Code limits: what fits a block after its 2-byte length, one triggered block's body, and the texts.
inline constexpr std::size_t kMaxBlockCode = kScriptBlockSize - 2;
inline constexpr std::size_t kMaxBodyCode = 1021;
inline constexpr std::size_t kMaxStatementChars = 63;
inline constexpr std::size_t kMaxBlockTextChars = 1023;

// Statement code: 0x01 output value (3 bytes), 0x02 then the wait in ms as a signed 32-bit BE (5 bytes).
inline constexpr std::uint8_t kSetOutputCode = 0x01;
inline constexpr std::uint8_t kWaitCode = 0x02;
inline constexpr std::size_t kSetOutputSize = 3;
inline constexpr std::size_t kWaitSize = 5;

// How a triggered block follows its input, as the third byte of its entry.
enum class TriggerEdge : std::uint8_t { Falling = 0, Rising = 1, Both = 2 };

// The two blocks as the record holds them: a 2-byte big-endian length, then the code; every byte after
// the code cleared. The trigger area's code is entries back to back: a 2-byte size (body + 2), the input,
// the edge, the body's statement code.
struct CompiledScript {
    ScriptBlock mainProgram{};
    ScriptBlock triggerArea{};
    bool operator==(const CompiledScript&) const = default;
};

// Text the compiler read but turned into no code (an unrecognised statement, ignored text), UTF-8.
struct ScriptRemark {
    enum class Kind { Unrecognised, Ignored };
    Kind kind;
    std::string text;
    // Why it was left out: one of the remark texts of sequence_messages.h.
    std::string_view why;
    bool operator==(const ScriptRemark&) const = default;
};

struct ScriptCompilation {
    std::optional<std::string> refusal;  // a limit broken: the message (names the statement or block)
    CompiledScript script;               // meaningful only without a refusal
    std::vector<ScriptRemark> remarks;   // empty for a clean script
};
ScriptCompilation compileScript(std::string_view utf8Text);

// The text of stored code; `complete` is false when some stored code could not be shown (a length out of
// bounds, a cut statement, an unknown opcode or edge, a number the text form cannot hold): the window then
// asks before replacing it.
struct ScriptText {
    std::string text;  // UTF-8, "\r\n" after every 8th statement
    bool complete = true;
};
ScriptText decodeScript(std::span<const std::uint8_t, kScriptBlockSize> mainProgram,
                        std::span<const std::uint8_t, kScriptBlockSize> triggerArea);

// The record's blocks (main program at 3584, trigger area at 7680, through the item table's rows 0x74/0x73).
CompiledScript storedScript(const record::DeviceRecord& record);
void storeScript(const CompiledScript& script, record::DeviceRecord& record);

// The demo list: all outputs close one by one 200 ms apart, then open one by one; demo 0 as the main
// program, demos 1 to 3 as a block on X0 going low, high, or either.
inline constexpr std::size_t kDemoCount = 4;
const char* demoName(std::size_t index);
std::string demoScript(std::size_t index);  // UTF-8 with "\r\n" as the demos have them

// Script files are read whole up to this size.
inline constexpr std::size_t kMaxScriptFileSize = 64 * 1024;

// A script file's bytes as edit text: UTF-8, else GBK; at most 64 KiB; binary or undecodable refused.
struct ScriptFileText {
    std::optional<std::string> text;  // UTF-8
    std::string refusal;              // when no text: the message, naming the file
};
ScriptFileText scriptFileText(std::span<const std::uint8_t> bytes, std::string_view fileName);

}  // namespace norvane::logic
