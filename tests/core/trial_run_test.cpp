#include "logic/trial_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_code.h"

namespace norvane::logic {
namespace {

using namespace std::chrono_literals;
using namespace test;
using Time = TrialRun::Time;

// Demo 0 closes every output, 200 ms apart, then opens every output, 200 ms apart, as its main program;
// demos 1-3 do the same once when X0 goes low, high, or either way.
CompiledScript demo(std::size_t index) {
    return compiled(demoScript(index));
}

// Outputs as a line of 32 digits, Y0 first: "1110000…" has Y0 to Y2 closed (any value above 9 shows as '+').
std::string shown(const TrialOutputs& outputs) {
    std::string line;
    for (const std::uint8_t state : outputs) line += state < 10 ? static_cast<char>('0' + state) : '+';
    return line;
}
// The first `count` outputs closed and the rest open; with `closed` false, the first open and the rest
// closed.
std::string prefix(std::size_t count, bool closed = true) {
    return std::string(count, closed ? '1' : '0') + std::string(32 - count, closed ? '0' : '1');
}

class TrialRunTest : public testing::Test {
  protected:
    // An arbitrary origin: nothing depends on the clock's epoch.
    const Time t0 = Time{} + 1000h;
    Time at(std::chrono::milliseconds ms) const { return t0 + ms; }
    std::string shownAt(std::chrono::milliseconds ms) {
        run.advance(at(ms));
        return shown(run.outputs());
    }

    TrialRun run;
};

TEST_F(TrialRunTest, TheMarqueeClosesTheOutputsOneByOneThenOpensThemAndRepeatsEvery12801Ms) {
    run.start(demo(0), t0);
    EXPECT_EQ(shown(run.outputs()), prefix(1));
    EXPECT_EQ(run.nextWake(), at(200ms));
    for (const auto cycle : {0ms, 12801ms, 2 * 12801ms}) {
        for (std::size_t n = 0; n < 32; ++n) {
            const auto step = cycle + 200ms * static_cast<int>(n);
            EXPECT_EQ(shownAt(step), prefix(n + 1)) << step.count();
            EXPECT_EQ(shownAt(step + 199ms), prefix(n + 1)) << step.count();
        }
        for (std::size_t n = 0; n < 32; ++n) {
            const auto step = cycle + 6400ms + 200ms * static_cast<int>(n);
            EXPECT_EQ(shownAt(step), prefix(n + 1, false)) << step.count();
        }
        // The last wait ends at 12,800 ms, and the next pass starts 1 ms later.
        EXPECT_EQ(shownAt(cycle + 12800ms), prefix(0));
        EXPECT_EQ(run.nextWake(), at(cycle + 12801ms));
    }
}

TEST_F(TrialRunTest, ToggleAndWaitTogglesEvery501Ms) {
    run.start(compiled("y0=2;s500;"), t0);
    const struct {
        std::chrono::milliseconds at;
        char y0;
    } kSteps[] = {{0ms, '1'}, {500ms, '1'}, {501ms, '0'}, {1001ms, '0'}, {1002ms, '1'}, {1503ms, '0'}};
    for (const auto& step : kSteps) EXPECT_EQ(shownAt(step.at)[0], step.y0) << step.at.count();
}

TEST_F(TrialRunTest, ABlockRunsOnceWhenItsInputChangesAsItsModeSays) {
    const struct {
        const char* name;
        std::size_t demo;
        std::vector<bool> runsAfterClick;  // X0 high, low, high
    } kCases[] = {
        {"low", 1, {false, true, false}},
        {"high", 2, {true, false, true}},
        {"either", 3, {true, true, true}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TrialRun r;
        r.start(demo(c.demo), t0);
        EXPECT_EQ(r.nextWake(), std::nullopt) << "nothing runs before a click";
        auto now = t0;
        for (std::size_t k = 0; k < c.runsAfterClick.size(); ++k) {
            // Each click comes once the block of the one before has ended.
            now += 20000ms;
            r.click(0, now);
            EXPECT_EQ(r.inputHigh(0), k % 2 == 0);
            EXPECT_EQ(r.nextWake().has_value(), c.runsAfterClick[k]) << "click " << k;
            EXPECT_EQ(shown(r.outputs()), prefix(c.runsAfterClick[k] ? 1 : 0)) << "click " << k;
            // The block runs the marquee once and ends with every output open.
            r.advance(now + 6399ms);
            EXPECT_EQ(shown(r.outputs()), prefix(c.runsAfterClick[k] ? 32 : 0)) << "click " << k;
            r.advance(now + 12800ms);
            EXPECT_EQ(shown(r.outputs()), prefix(0)) << "click " << k;
            EXPECT_EQ(r.nextWake(), std::nullopt) << "click " << k;
        }
    }
}

TEST_F(TrialRunTest, AClickRestartsTheBlockAndNothingOfTheRunItEndedLandsAfterIt) {
    run.start(demo(3), t0);
    run.click(0, t0);
    EXPECT_EQ(shownAt(450ms), prefix(3));
    run.click(0, at(450ms));
    // The ended run would have closed Y3 at 600 ms; the new one closes Y1 at 650 ms and Y3 at 1050 ms.
    EXPECT_EQ(shownAt(1049ms), prefix(3));
    EXPECT_EQ(shownAt(1050ms), prefix(4));
}

TEST_F(TrialRunTest, ABlockEndsTheMainProgramForGood) {
    run.start(compiled("y0=2;s500;x1_h{y1=1;}"), t0);
    run.click(1, at(700ms));  // Y0 toggled at 0 and 501 ms: open
    EXPECT_EQ(shown(run.outputs()), "01" + std::string(30, '0'));
    EXPECT_EQ(run.nextWake(), std::nullopt);
    EXPECT_EQ(shownAt(5000ms), "01" + std::string(30, '0'));
}

TEST_F(TrialRunTest, EachStartClearsTheOutputsAndTheTriggerTable) {
    run.start(compiled("y4=1;x0_lh{y9=1;}"), t0);
    run.click(0, t0);
    ASSERT_EQ(shown(run.outputs()), "0000100001" + std::string(22, '0'));

    // The next script's only entry, for X1, lies where X0's lay.
    run.start(compiled("s100;x1_lh{y8=1;}"), at(1ms));
    EXPECT_EQ(shown(run.outputs()), prefix(0));
    EXPECT_FALSE(run.inputHigh(0));
    run.click(0, at(2ms));
    run.click(0, at(3ms));
    EXPECT_EQ(shownAt(4ms), prefix(0)) << "the earlier script's entry for X0 still fired";
    run.click(1, at(5ms));
    EXPECT_EQ(shown(run.outputs()), "00000000100" + std::string(21, '0'));
}

// Code no compiler writes, from a module's block or a configuration file: the run reads nothing outside its
// code and stops where the code stops making sense.
TEST_F(TrialRunTest, StatementsItCannotExecuteEndTheRunOrAreSkipped) {
    const struct {
        const char* name;
        Bytes mainProgram;
        std::string after1001ms;
        bool runs;
        Bytes pastTheCode = {};  // in the block after the code its length announces
    } kCases[] = {
        {"outputs above 31 are skipped",
         join({setOutput(32, 1), setOutput(99, 1), setOutput(31, 1), wait(5000)}), std::string(31, '0') + "1",
         true},
        {"an unknown opcode ends the run", join({setOutput(0, 1), Bytes{0x07, 1, 1}, setOutput(1, 1)}),
         prefix(1), false},
        {"a cut set-output ends the run",
         join({setOutput(0, 1), Bytes{0x01, 0x02}}),
         prefix(1),
         false,
         {0x01}},
        {"a cut wait ends the run", join({setOutput(0, 1), Bytes{0x02, 0, 0, 0}}), prefix(1), false,
         join({Bytes{0}, setOutput(1, 1)})},
        // Toggled at 0, 1, … 1001 ms; 0xFFFFFFFB read unsigned would be 49 days.
        {"a negative wait counts as 0", join({setOutput(0, 2), wait(-5)}), prefix(0), true},
        {"a value other than 2 is stored as written", join({setOutput(2, 7), wait(5000)}),
         "007" + prefix(0).substr(3), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CompiledScript s = script(c.mainProgram);
        std::copy(c.pastTheCode.begin(), c.pastTheCode.end(),
                  s.mainProgram.begin() + 2 + c.mainProgram.size());
        TrialRun r;
        r.start(s, t0);
        r.advance(at(1001ms));
        EXPECT_EQ(shown(r.outputs()), c.after1001ms);
        EXPECT_EQ(r.nextWake().has_value(), c.runs);
    }
}

TEST_F(TrialRunTest, ALengthBeyondTheBlockReadsNoFurtherThanTheBlock) {
    // Set-output statements fill the block up to its last two bytes, which begin one more ("01 05"); its
    // value would be the trigger area's first byte.
    CompiledScript s;
    s.mainProgram[0] = s.mainProgram[1] = 0xFF;
    for (std::size_t at = 2; at + 3 <= kScriptBlockSize; at += 3) {
        s.mainProgram[at] = 0x01;
        s.mainProgram[at + 1] = 0;
        s.mainProgram[at + 2] = 1;
    }
    s.mainProgram[kScriptBlockSize - 2] = 0x01;
    s.mainProgram[kScriptBlockSize - 1] = 5;
    s.triggerArea[0] = 1;
    run.start(s, t0);
    EXPECT_EQ(shown(run.outputs()), prefix(1));
    EXPECT_EQ(run.nextWake(), std::nullopt);
}

TEST_F(TrialRunTest, TheTriggerTableTakesEveryEntryItCanReadAndNoMore) {
    const Bytes closeY5 = setOutput(5, 1);
    const struct {
        const char* name;
        Bytes area;
        bool fires;  // when X2 goes high
    } kCases[] = {
        {"an entry for an input above 31 is skipped",
         join({entry(40, 1, setOutput(1, 1)), entry(2, 1, closeY5)}), true},
        {"the later of two entries for one input counts", join({entry(2, 1, closeY5), entry(2, 0, closeY5)}),
         false},
        {"an entry whose statement is cut does nothing", entry(2, 1, {0x01, 5}), false},
        {"an entry too short for its input ends the table",
         join({Bytes{0x00, 0x01, 0x09}, entry(2, 1, closeY5)}), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TrialRun r;
        r.start(script({}, c.area), t0);
        r.click(2, t0);
        EXPECT_EQ(r.outputs()[5] != 0, c.fires);
    }
}

TEST_F(TrialRunTest, AnEntryReachingPastTheAreaIsNotLoaded) {
    // The area's length stops one byte short of the entry's last statement.
    CompiledScript s = script({}, entry(2, 1, join({setOutput(5, 1), setOutput(6, 1)})));
    s.triggerArea[1] = static_cast<std::uint8_t>(s.triggerArea[1] - 1);
    run.start(s, t0);
    run.click(2, t0);
    EXPECT_EQ(shown(run.outputs()), prefix(0));
}

}  // namespace
}  // namespace norvane::logic
