// The decoder: stored code back to script text. It reads nothing outside a block, whatever its lengths
// say: a module or a configuration file may hold any bytes there.
#include <string>

#include "bytes.h"
#include "logic/sequence_script.h"

namespace norvane::logic {
namespace {

using Code = std::span<const std::uint8_t>;
constexpr std::size_t kStatementsPerLine = 8;
constexpr std::size_t kEntryHeader = 4;      // size, input, edge
constexpr std::size_t kShownAreaAbove = 5;   // an area this short holds at most an empty block: not shown
constexpr unsigned kLargestTextOutput = 99;  // "y%d": one or two digits
constexpr unsigned kLargestTextValue = 9;    // "=%d": one digit

class Decoder final {
  public:
    ScriptText run(Code mainProgram, Code triggerArea) {
        const std::size_t mainLength = readBe16(mainProgram.data());
        if (mainLength <= kMaxBlockCode) {
            statements(mainProgram.subspan(2, mainLength));
        } else {
            result_.complete = false;
        }
        const std::size_t areaLength = readBe16(triggerArea.data());
        if (areaLength <= kMaxBlockCode) {
            const std::size_t shownFrom = result_.text.size();
            entries(triggerArea.subspan(2, areaLength));
            if (areaLength <= kShownAreaAbove) result_.text.resize(shownFrom);
        } else {
            result_.complete = false;
        }
        return std::move(result_);
    }

  private:
    // Statement code, "\r\n" after every 8th statement; a cut statement or an unknown opcode ends it.
    void statements(Code code) {
        std::size_t count = 0;
        for (std::size_t at = 0; at < code.size();) {
            const std::uint8_t opcode = code[at];
            if (opcode == kSetOutputCode && at + kSetOutputSize <= code.size()) {
                const unsigned output = code[at + 1], value = code[at + 2];
                if (output > kLargestTextOutput || value > kLargestTextValue) result_.complete = false;
                // Appended piece by piece: GCC 12 at -O3 falsely warns (-Wrestrict) on a literal +
                // std::string.
                result_.text.append("y")
                    .append(std::to_string(output))
                    .append("=")
                    .append(std::to_string(value))
                    .append(";");
                at += kSetOutputSize;
            } else if (opcode == kWaitCode && at + kWaitSize <= code.size()) {
                const auto wait = static_cast<std::int32_t>(readBe32(&code[at + 1]));
                result_.text.append("s").append(std::to_string(wait)).append(";");
                at += kWaitSize;
            } else {
                result_.complete = false;
                return;
            }
            if (++count % kStatementsPerLine == 0) result_.text += "\r\n";
        }
    }

    // Trigger entries back to back; an entry's size must cover its header and stay inside the area.
    void entries(Code area) {
        for (std::size_t at = 0; at < area.size();) {
            if (area.size() - at < kEntryHeader) {
                result_.complete = false;
                return;
            }
            const std::size_t size = readBe16(&area[at]);
            if (size < 2 || size > area.size() - at - 2) {
                result_.complete = false;
                return;
            }
            const std::uint8_t input = area[at + 2], edge = area[at + 3];
            const Code body = area.subspan(at + kEntryHeader, size - 2);
            at += size + 2;
            if (edge > static_cast<std::uint8_t>(TriggerEdge::Both)) {
                result_.complete = false;
                continue;
            }
            static constexpr const char* kEdgeTexts[] = {"_l{", "_h{", "_lh{"};
            result_.text.append("x").append(std::to_string(input)).append(kEdgeTexts[edge]);
            statements(body);
            result_.text += "}";
        }
    }

    ScriptText result_;
};

}  // namespace

ScriptText decodeScript(std::span<const std::uint8_t, kScriptBlockSize> mainProgram,
                        std::span<const std::uint8_t, kScriptBlockSize> triggerArea) {
    return Decoder().run(mainProgram, triggerArea);
}

}  // namespace norvane::logic
