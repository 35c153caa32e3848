#include "logic/trial_run.h"

#include <algorithm>

#include "bytes.h"

namespace norvane::logic {
namespace {

// A set-output statement's value that toggles the output.
constexpr std::uint8_t kToggle = 2;
// A trigger entry: two bytes of size (what follows them), the input, the edge, then the body.
constexpr std::size_t kEntryHead = 2, kEntryInputAndMode = 2;

// A block's code: what its length field announces, but never more than the block holds after that field.
std::span<const std::uint8_t> announced(const ScriptBlock& block) {
    const std::size_t length = std::min<std::size_t>(readBe16(block.data()), kMaxBlockCode);
    return std::span<const std::uint8_t>(block).subspan(2, length);
}

}  // namespace

void TrialRun::start(const CompiledScript& script, Time now) {
    script_ = script;
    outputs_ = {};
    inputs_ = {};
    loadTriggerTable();
    pass_.reset();
    if (const Code main = announced(script_.mainProgram); !main.empty())
        pass_ = Pass{.code = main, .repeats = true, .due = now};
    advance(now);
}

void TrialRun::loadTriggerTable() {
    // Only this script's entries: an earlier script's would still fire.
    triggers_ = {};
    const Code area = announced(script_.triggerArea);
    std::size_t at = 0;
    while (at + kEntryHead <= area.size()) {
        const std::size_t size = readBe16(&area[at]);
        // An entry too short for its input and mode, or reaching past the area, ends the table.
        if (size < kEntryInputAndMode || at + kEntryHead + size > area.size()) break;
        const std::size_t input = area[at + kEntryHead];
        const Code body = area.subspan(at + kEntryHead + kEntryInputAndMode, size - kEntryInputAndMode);
        // An entry for an input the modules lack is skipped, not the end: the entries after it still count.
        if (input < kTrialPoints) triggers_[input] = {.mode = area[at + kEntryHead + 1], .body = body};
        at += kEntryHead + size;
    }
}

void TrialRun::click(std::size_t input, Time now) {
    if (input >= kTrialPoints) return;
    advance(now);
    inputs_[input] = !inputs_[input];
    const TriggerEntry& entry = triggers_[input];
    const std::uint8_t level = inputs_[input] ? 1 : 0;
    if (!entry.body.empty() &&
        (entry.mode == level || entry.mode == static_cast<std::uint8_t>(TriggerEdge::Both)))
        pass_ = Pass{.code = entry.body, .repeats = false, .due = now};
    advance(now);
}

void TrialRun::advance(Time now) {
    // Every step executes a statement or moves the due time on by at least the pause after a pass, so this
    // ends.
    while (pass_ && pass_->due <= now)
        if (!step(*pass_)) pass_.reset();
}

bool TrialRun::step(Pass& pass) {
    if (pass.next == pass.code.size()) {
        if (!pass.repeats) return false;
        pass.next = 0;
        pass.due += kPauseAfterPass;
        return true;
    }
    const Code statement = pass.code.subspan(pass.next);
    switch (statement[0]) {
        case kSetOutputCode: {
            if (statement.size() < kSetOutputSize) return false;
            const std::size_t output = statement[1];
            const std::uint8_t value = statement[2];
            if (output < kTrialPoints) {
                const std::uint8_t toggled = outputs_[output] == 0 ? 1 : 0;
                outputs_[output] = value == kToggle ? toggled : value;
            }
            pass.next += kSetOutputSize;
            return true;
        }
        case kWaitCode: {
            if (statement.size() < kWaitSize) return false;
            const auto ms = static_cast<std::int32_t>(readBe32(&statement[1]));
            pass.due += std::chrono::milliseconds(std::max(ms, 0));
            pass.next += kWaitSize;
            return true;
        }
        default:
            return false;
    }
}

std::optional<TrialRun::Time> TrialRun::nextWake() const {
    if (!pass_) return std::nullopt;
    return pass_->due;
}

}  // namespace norvane::logic
