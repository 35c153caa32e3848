// The decoder, the round trip through it, the demos and where the record keeps the blocks.
#include <gtest/gtest.h>

#include "sequence_test_support.h"

namespace norvane::logic {
namespace {

using namespace testing;

// `complete` says whether every stored byte was read back as text; `text` holds what could be
// shown even when it is false.
struct Shown {
    const char* name;
    Bytes mainProgram;
    Bytes triggerArea;
    std::string text;
    bool complete;
};

// decodeScript reads the two stored blocks back as script text.
TEST(SequenceDecoder, StoredCodeReadsBackAsTextAndNothingOutsideItsBlockIsRead) {
    // A zero length field: a block with no code.
    const Bytes none{0x00, 0x00};
    // Main program rules: a length above 4094, or of 1, shows nothing. A cut statement or an
    // unknown opcode ends the main program, keeping what came before. An output over 99 or a value
    // over 9 is still shown but clears `complete`. Area rules: an entry size below 2, an entry
    // running past the area, or a cut header ends the area. A mode other than 0–2 skips only that
    // entry, and a cut body statement ends only its own body.
    const Shown cases[] = {
        {"outputs and waits, no line break under eight statements",
         {0x00, 0x10, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x64, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00,
          0x00, 0x64},
         none,
         "y0=1;s100;y0=0;s100;",
         true},
        {"a block alone",
         none,
         {0x00, 0x0F, 0x00, 0x0D, 0x03, 0x01, 0x01, 0x01, 0x01, 0x02, 0x00, 0x00, 0x01, 0xF4, 0x01, 0x01,
          0x00},
         "x3_h{y1=1;s500;y1=0;}",
         true},
        {"a wait reads as signed", {0x00, 0x05, 0x02, 0xFF, 0xFF, 0xFF, 0xFE}, none, "s-2;", true},
        {"each edge, main program first",
         {0x00, 0x03, 0x01, 0x09, 0x00},
         {0x00, 0x0E, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x05, 0xFF, 0x02, 0x01, 0x1F, 0x01},
         "y9=0;x0_l{y0=1;}x255_lh{y31=1;}",
         true},
        {"an area of an empty block is not shown", none, {0x00, 0x04, 0x00, 0x02, 0x05, 0x01}, "", true},
        {"an empty block among others is shown",
         none,
         {0x00, 0x0B, 0x00, 0x02, 0x05, 0x01, 0x00, 0x05, 0x01, 0x00, 0x01, 0x02, 0x01},
         "x5_h{}x1_l{y2=1;}",
         true},
        {"main length above 4094", {0x0F, 0xFF, 0x01, 0x00, 0x01}, none, "", false},
        {"main length of one byte", {0x00, 0x01, 0x01}, none, "", false},
        {"a cut statement ends the main program",
         {0x00, 0x07, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00},
         none,
         "y0=1;",
         false},
        {"an unknown opcode ends the main program",
         {0x00, 0x06, 0x01, 0x00, 0x01, 0x07, 0x01, 0x00},
         none,
         "y0=1;",
         false},
        {"an output the text cannot hold", {0x00, 0x03, 0x01, 100, 0x01}, none, "y100=1;", false},
        {"a value the text cannot hold", {0x00, 0x03, 0x01, 0x01, 10}, none, "y1=10;", false},
        {"area length above 4094", none, {0x0F, 0xFF, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00, 0x01}, "", false},
        {"an entry size below 2 ends the area",
         none,
         {0x00, 0x0C, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00},
         "x0_l{y0=1;}",
         false},
        {"an entry running past the area ends it",
         none,
         {0x00, 0x0E, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x06, 0x01, 0x00, 0x01, 0x00, 0x01},
         "x0_l{y0=1;}",
         false},
        {"an entry header cut by the area's end",
         none,
         {0x00, 0x09, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02},
         "x0_l{y0=1;}",
         false},
        {"an unknown edge skips its entry",
         none,
         {0x00, 0x0E, 0x00, 0x05, 0x00, 0x03, 0x01, 0x00, 0x01, 0x00, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01},
         "x1_h{y1=1;}",
         false},
        {"a cut statement ends a body, not the area",
         none,
         {0x00, 0x10, 0x00, 0x07, 0x00, 0x00, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x05, 0x01, 0x01, 0x01,
          0x01, 0x01},
         "x0_l{y0=1;}x1_h{y1=1;}",
         false},
        {"a short area holding a cut entry", none, {0x00, 0x05, 0x00, 0x03, 0x00, 0x00, 0x01}, "", false},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.name);
        // blockOf zero-fills each block up to the full block size, so bytes past the code are
        // zero.
        const ScriptText shown = decodeScript(blockOf(c.mainProgram), blockOf(c.triggerArea));
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.complete, c.complete);
    }
}

TEST(SequenceDecoder, CodeFillingWholeBlocksWithLengthsAtTheirLargestStaysInside) {
    // Every code byte a statement start, so a read past either block's end would show one more statement.
    ScriptBlock main{}, area{};
    // Every filled byte is 0x01, an output opcode, so each 3-byte run reads as "y1=1;".
    main.fill(0x01);
    area.fill(0x01);
    // 0x0FFE = 4094, the largest length the decoder accepts.
    main[0] = area[0] = 0x0F;
    main[1] = area[1] = 0xFE;
    // Entry size 0x0FFC = 4092 = input + mode + 4090 body bytes, filling the area exactly.
    area[2] = 0x0F;  // one entry to the area's end: X0 going low, a body of 4090 bytes
    area[3] = 0xFC;
    area[4] = area[5] = 0x00;
    const ScriptText shown = decodeScript(main, area);
    EXPECT_FALSE(shown.complete);  // neither 4094 nor 4090 is a multiple of 3: each last statement is cut
    // The first 'x' must come straight after the main program's last ';'. If it came later, the
    // main program would have read into the area.
    EXPECT_EQ(shown.text.find('x'), shown.text.find(";x0_l{y1=1;") + 1);
    EXPECT_TRUE(shown.text.ends_with("y1=1;}"));
    // Each whole statement gives one ';': 1364 from the main program and 1363 from the body. The
    // cut remainders (2 bytes and 1 byte) add none.
    EXPECT_EQ(std::ranges::count(shown.text, ';'), 4094 / 3 + 4090 / 3);
}

// Demo 0 compiled: 32 outputs closing, then 32 opening, each followed by s200.
std::string runningLightReopened() {
    std::string text;
    for (int value : {1, 0})
        for (int output = 0; output < 32; ++output) {
            text += "y" + std::to_string(output) + "=" + std::to_string(value) + ";s200;";
            // Every fourth output ends a line, that is eight statements, since each output is
            // followed by a wait.
            if (output % 4 == 3) text += "\r\n";  // eight statements to a line
        }
    return text;
}

TEST(SequenceDemos, EachDemoCompilesToItsRunningLightAndReopensEightStatementsToALine) {
    ASSERT_EQ(kDemoCount, 4u);
    EXPECT_STREQ(demoName(0), "demo-跑马灯");
    EXPECT_STREQ(demoName(1), "demo-x0变低时 触发跑马灯");
    EXPECT_STREQ(demoName(2), "demo-x0变高时 触发跑马灯");
    EXPECT_STREQ(demoName(3), "demo-x0变化时 触发跑马灯");
    EXPECT_EQ(demoScript(0).size(), 700u);
    EXPECT_TRUE(demoScript(0).starts_with("y0=1;s200;y1=1;s200;"));
    EXPECT_TRUE(demoScript(0).ends_with("y31=0;s200;\r\n"));
    EXPECT_EQ(demoScript(2), "x0_h{\r\n" + demoScript(0) + "}");

    // Indexed by demo: demos 1 to 3 wrap the same body in blocks on input 0 with modes l, h and
    // lh.
    const std::string heads[] = {"", "x0_l{", "x0_h{", "x0_lh{"};
    for (std::size_t demo = 0; demo < kDemoCount; ++demo) {
        SCOPED_TRACE(demoName(demo));
        const ScriptCompilation compiled = compileScript(demoScript(demo));
        ASSERT_FALSE(compiled.refusal);
        EXPECT_TRUE(compiled.remarks.empty());
        const ScriptBlock& code = demo == 0 ? compiled.script.mainProgram : compiled.script.triggerArea;
        // 64 outputs × 3 + 64 waits × 5 = 512 code bytes. A trigger entry adds 2 size bytes plus
        // input and mode.
        EXPECT_EQ(readBe16(code.data()), demo == 0 ? 512 : 512 + 4);
        const std::string body = runningLightReopened();
        // The reopened text differs from the demo text in layout. The round-trip test below checks
        // that it still compiles to the same bytes.
        EXPECT_EQ(decoded(compiled.script).text, demo == 0 ? body : heads[demo] + body + "}");
    }
}

// Texts the compiler accepts; each comes back as text that compiles to the very same bytes.
TEST(SequenceRoundTrip, AcceptedTextCompilesToTheSameBytesAfterReopening) {
    // Some texts here draw remarks or refusals on their own ("s;", "sabc", "Y0=1", "s9}",
    // "trailing"); only the second compilation must be remark-free. The list also covers inputs
    // repeated across blocks and the largest main program, body and area.
    std::vector<std::string> texts = {
        "y0=1;s100;y0=0;s100;",
        "y5 = 1;  y05=1;y99=9;y1\r\n2=3;",
        "s0;s-1;s2147483647;s-2147483648;s+12;s 7;s;sabc;",
        "x3_h{y1=1;s500;y1=0;}",
        "Y0=1;x0_l{y0=1;}y1=1;x255_lh {s1;}x7_h{y2=0;s9}trailing",
        "x1_l{y1=1;}x1_l{y1=0;}x1_l{y1=1;}",
        "x2_lh{}x3_l{y1=1;}",
        "儀;y0=1;x1_l{y1=1;倉;}",
        "x0_l{" + repeated("s1;", 203) + repeated("y0=1;", 2) + "}",
        repeated("s1;", 817) + repeated("y0=1;", 3),
        repeated("x0_l{" + repeated("s1;", 204) + "}", 3) + "x3_l{" + repeated("s1;", 203) + "y0=1;}",
        repeated("y1=1;s2;", 9) + "x4_h{" + repeated("y1=1;s2;", 9) + "}",
    };
    for (std::size_t demo = 0; demo < kDemoCount; ++demo) texts.push_back(demoScript(demo));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const ScriptCompilation first = compileScript(text);
        ASSERT_FALSE(first.refusal) << *first.refusal;
        const ScriptText reopened = decoded(first.script);
        // Code the compiler produced must always read back fully.
        EXPECT_TRUE(reopened.complete);
        const ScriptCompilation second = compileScript(reopened.text);
        ASSERT_FALSE(second.refusal) << *second.refusal;
        // The reopened text must hold only what compiles, so the remarked parts of the first text
        // must be gone.
        EXPECT_TRUE(second.remarks.empty()) << reopened.text;
        // The comparison covers both whole blocks, cleared tails included.
        EXPECT_EQ(second.script, first.script) << reopened.text;
    }
}

TEST(SequenceRoundTrip, ABlockWithoutStatementsAtTheEndIsTheOneThingReopeningDrops) {
    const ScriptCompilation first = compileScript("y0=1;x3_l{y1=1;}x2_lh{};");
    ASSERT_FALSE(first.refusal);
    // 7 bytes for the x3_l entry (2 size + input + mode + 3), plus 4 for the empty x2_lh entry.
    // The ';' after it kept it inside the last statement.
    EXPECT_EQ(readBe16(first.script.triggerArea.data()), 7 + 4);
    const ScriptText reopened = decoded(first.script);
    // The reopened text drops that trailing ';', so the empty block now lies after the last ';'.
    // The second compilation ignores it with a remark.
    EXPECT_EQ(reopened.text, "y0=1;x3_l{y1=1;}x2_lh{}");
    const ScriptCompilation second = compileScript(reopened.text);
    EXPECT_EQ(readBe16(second.script.triggerArea.data()), 7);
    ASSERT_EQ(second.remarks.size(), 1u);
    EXPECT_EQ(second.remarks[0].text, "x2_lh{}");
}

TEST(SequenceStorage, BlocksGoWholeToTheRecordsMainProgramAndTriggerAreaAndComeBack) {
    record::DeviceRecord r;
    // 0xAA marks every byte, so any byte storeScript leaves alone still reads 0xAA.
    r.image().fill(0xAA);  // stale code from an earlier script
    const CompiledScript script = compileScript("y1=1;x2_l{s5;}").script;
    storeScript(script, r);
    EXPECT_EQ(r.u8(3583), 0xAA);  // the sequence switch beside the blocks is not touched
    // The main program block starts at 3584; its low length byte is 3 for "y1=1;".
    EXPECT_EQ(r.u8(3584 + 1), 3);
    EXPECT_EQ(r.u8(3584 + 2), 0x01);
    // The block is written whole, 4096 bytes, so stale bytes up to its last index are cleared.
    EXPECT_EQ(r.u8(3584 + 4095), 0x00);
    // The trigger area starts at 7680; its length is 9, an entry of 2 + input + mode + a 5-byte
    // wait.
    EXPECT_EQ(r.u8(7680 + 1), 9);
    EXPECT_EQ(r.u8(7680 + 4), 2);
    EXPECT_EQ(r.u8(7680 + 4095), 0x00);
    // The byte right after the trigger area's 4096 bytes is not written.
    EXPECT_EQ(r.u8(11776), 0xAA);
    EXPECT_EQ(storedScript(r), script);
}

}  // namespace
}  // namespace norvane::logic
