// The compiler: script text to the main program and the trigger area, its refusals and its remarks.
#include <gtest/gtest.h>

#include "logic/sequence_messages.h"
#include "sequence_test_support.h"

namespace norvane::logic {

// gtest finds PrintTo by argument-dependent lookup, which is why it sits in ScriptRemark's
// namespace. With it, a failed comparison of remark vectors prints each remark's kind, text and
// reason instead of raw bytes.
void PrintTo(const ScriptRemark& r, std::ostream* out) {
    *out << (r.kind == ScriptRemark::Kind::Unrecognised ? "unrecognised '" : "ignored '") << r.text << "' ("
         << r.why << ")";
}

namespace {

using namespace testing;
using Kind = ScriptRemark::Kind;

// Expected compiler output, each block given as usedBytes returns it: a two-byte big-endian
// length, then the code.
struct Compiled {
    const char* name;
    std::string text;
    Bytes mainProgram;  // length field and code
    Bytes triggerArea;
};

TEST(SequenceCompiler, StatementsAndBlocksBecomeTheirCodeWithLengthsAndTheRestOfEachBlockCleared) {
    // A zero length field, which is what a block with no code looks like.
    const Bytes noCode{0x00, 0x00};
    // The byte forms these cases fix are as follows. An output statement is 0x01, the output
    // number, the value (3 bytes). A wait is 0x02 followed by a signed 32-bit big-endian count (5
    // bytes). A trigger entry is a 2-byte size counting everything after it, then the input, then
    // the mode (l 0, h 1, lh 2), then the body. Example: "x3_h{y1=1;s500;y1=0;}" has a body of
    // 3+5+3 = 11 bytes, an entry size of 13, and an area length of 15.
    const Compiled cases[] = {
        {"outputs and waits",
         "y0=1;s100;y0=0;s100;",
         {0x00, 0x10, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x64, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00,
          0x00, 0x64},
         noCode},
        {"spaces around the equals sign", "y5 = 1;", {0x00, 0x03, 0x01, 0x05, 0x01}, noCode},
        {"two-digit output", " y31=0;", {0x00, 0x03, 0x01, 31, 0x00}, noCode},
        {"line breaks fall anywhere, even inside a number",
         "y1\r\n2=1;s1\n0\r0;",
         {0x00, 0x08, 0x01, 12, 1, 0x02, 0x00, 0x00, 0x00, 100},
         noCode},
        {"negative and signed waits",
         "s-1;s+7;s 3;",
         {0x00, 0x0F, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 7, 0x02, 0, 0, 0, 3},
         noCode},
        {"widest waits",
         "s2147483647;s-2147483648;",
         {0x00, 0x0A, 0x02, 0x7F, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0, 0, 0},
         noCode},
        {"a block alone",
         "x3_h{y1=1;s500;y1=0;}",
         noCode,
         {0x00, 0x0F, 0x00, 0x0D, 0x03, 0x01, 0x01, 0x01, 0x01, 0x02, 0x00, 0x00, 0x01, 0xF4, 0x01, 0x01,
          0x00}},
        {"each edge, and the main program between blocks",
         "x0_l{y0=1;}y1=1;x255_lh {s1;}x7_h{y2=0;}",
         {0x00, 0x03, 0x01, 0x01, 0x01},
         {0x00, 0x17, 0x00, 0x05, 0, 0,    0x01, 0x00, 0x01, 0x00, 0x07, 255, 2,
          0x02, 0,    0,    0,    1, 0x00, 0x05, 7,    1,    0x01, 0x02, 0x00}},
        {"a block without statements is an entry of four bytes",
         "x2_lh{}y0=1;",
         {0x00, 0x03, 0x01, 0x00, 0x01},
         {0x00, 0x04, 0x00, 0x02, 0x02, 0x02}},
        {"a Chinese character is one character, whatever its code bytes",
         "儀;y0=1;x1_l{y1=1;倉;}",
         {0x00, 0x03, 0x01, 0x00, 0x01},
         {0x00, 0x07, 0x00, 0x05, 1, 0, 0x01, 0x01, 0x01}},
        {"empty statements", ";;y0=1; ;", {0x00, 0x03, 0x01, 0x00, 0x01}, noCode},
    };
    for (const Compiled& c : cases) {
        SCOPED_TRACE(c.name);
        // Stale bytes must not survive: every block starts from nothing.
        const ScriptCompilation result = compileScript(c.text);
        // The streamed refusal is only evaluated when the assertion fails, that is when refusal is
        // set, so the dereference is valid.
        ASSERT_FALSE(result.refusal) << *result.refusal;
        EXPECT_EQ(usedBytes(result.script.mainProgram), c.mainProgram);
        EXPECT_EQ(usedBytes(result.script.triggerArea), c.triggerArea);
        // Requires every byte after the length field and the code to be zero.
        EXPECT_TRUE(clearedAfterCode(result.script.mainProgram));
        EXPECT_TRUE(clearedAfterCode(result.script.triggerArea));
    }
}

// The main program's statements; 4094 bytes of code is the most a block holds.
std::string mainProgramOf(std::size_t waits, std::size_t outputs) {
    // Each "s1;" compiles to 5 bytes and each "y0=1;" to 3, so 817 waits and 3 outputs give 4085 +
    // 9 = 4094 bytes.
    return repeated("s1;", waits) + repeated("y0=1;", outputs);
}
// Trigger blocks of `waits` wait statements and `outputs` output statements each.
std::string blockOf(std::size_t input, std::size_t waits, std::size_t outputs) {
    // Every block is on input edge "_l"; only the input number varies.
    return "x" + std::to_string(input) + "_l{" + mainProgramOf(waits, outputs) + "}";
}
// Three full blocks of 1024 bytes and one of 1022: the area holds 4094 bytes of code.
std::string fullTriggerArea() {
    // 204 waits make a 1020-byte body, and the entry adds 2 size bytes plus input and mode, giving
    // 1024. The last block is 203 waits + 1 output = 1018 + 4 = 1022.
    return blockOf(0, 204, 0) + blockOf(1, 204, 0) + blockOf(2, 204, 0) + blockOf(3, 203, 1);
}

TEST(SequenceCompiler, BlocksFillToTheirLimitsExactly) {
    const ScriptCompilation fullMain = compileScript(mainProgramOf(817, 3));
    ASSERT_FALSE(fullMain.refusal);
    EXPECT_EQ(readBe16(fullMain.script.mainProgram.data()), 4094);
    // A block is 2 length bytes plus 4094 code bytes, so a full main program ends on the value
    // byte at the block's last index.
    EXPECT_EQ(fullMain.script.mainProgram.back(), 0x01);  // the last value byte: y0=1

    const ScriptCompilation fullArea = compileScript(fullTriggerArea());
    ASSERT_FALSE(fullArea.refusal);
    EXPECT_EQ(readBe16(fullArea.script.triggerArea.data()), 4094);

    // Body of 1021 bytes, and a block text of 1023 characters.
    const ScriptCompilation fullBody = compileScript(blockOf(0, 203, 2));
    ASSERT_FALSE(fullBody.refusal);
    EXPECT_EQ(readBe16(&fullBody.script.triggerArea[2]), 1021 + 2);
    // "x0_l{y0=1;" is 10 characters, plus 1012 semicolons and "}", giving 1023 characters, the
    // longest block text accepted. The refused case below uses 1013.
    EXPECT_FALSE(compileScript("x0_l{y0=1;" + std::string(1012, ';') + "}").refusal);
    // "s" plus 62 zeros is a 63-character statement. Its value is zero, so only the length limit
    // is in play.
    EXPECT_FALSE(compileScript("s" + std::string(62, '0') + ";").refusal);  // 63 characters
}

// `subject` is the statement or block as the message quotes it. Long texts are cut to their first
// 40 characters followed by "…".
struct Refused {
    const char* name;
    std::string text;
    std::string_view message;
    std::string subject;  // what the message names
};

TEST(SequenceCompiler, TextOverALimitOrOutsideTheLanguageIsRefusedNamingTheStatementOrBlock) {
    // Subject texts trace the cut and trimming. "s" + 39 zeros is 40 characters. In the in-block
    // case, 60 spaces plus "s100" reach 64 characters, yet the quote is trimmed to "s100".
    // blockOf(0, 204, 1) is 1020 + 3 = 1023 body bytes. The wait cases sit one past the signed
    // 32-bit range on each side.
    const Refused cases[] = {
        {"statement of 64 characters", "y0=1;s" + std::string(63, '0') + ";", message::kStatementTooLong,
         "s" + std::string(39, '0') + "…"},
        {"statement of 64 characters in a block", "x0_l{y0=1;" + std::string(60, ' ') + "s100;}",
         message::kStatementTooLong, "s100"},
        {"block text of 1024 characters", "x0_l{y0=1;" + std::string(1013, ';') + "}", message::kBlockTooLong,
         "x0_l{y0=1;" + std::string(30, ';') + "…"},
        {"block body of 1023 bytes", blockOf(0, 204, 1), message::kBodyTooLong,
         "x0_l{" + repeated("s1;", 11) + "s1…"},
        {"main program one statement past 4094 bytes", mainProgramOf(817, 3) + "s5;",
         message::kMainProgramTooLong, "s5"},
        {"trigger area one statement past 4094 bytes", fullTriggerArea() + "x9_h{y3=1;}",
         message::kTriggerAreaTooLong, "x9_h{y3=1;}"},
        {"block without its closing brace", "y0=1;x3_h{y1=1;s500;", message::kBlockWithoutClose,
         "x3_h{y1=1;s500;"},
        {"block without its opening brace", "x3_h y1=1;}", message::kBlockWithoutOpen, "x3_h y1=1;}"},
        {"edge letters reversed", "x3_hl{y1=1;}", message::kBlockBadEdge, "x3_hl{y1=1;}"},
        {"edge letter unknown", "x3_q{y1=1;}", message::kBlockBadEdge, "x3_q{y1=1;}"},
        {"no edge at all", "x3{y1=1;}", message::kBlockBadEdge, "x3{y1=1;}"},
        {"edge written after the brace", "x3{_l;}", message::kBlockBadEdge, "x3{_l;}"},
        {"input above 255", "x256_l{y1=1;}", message::kBlockBadInput, "x256_l{y1=1;}"},
        {"input without digits", "x_l{y1=1;}", message::kBlockBadInput, "x_l{y1=1;}"},
        {"input not a number", "xa1_l{y1=1;}", message::kBlockBadInput, "xa1_l{y1=1;}"},
        {"wait above signed 32 bits", "s2147483648;", message::kWaitTooLong, "s2147483648"},
        {"wait below signed 32 bits", "s-2147483649;", message::kWaitTooLong, "s-2147483649"},
        {"wait far above signed 32 bits in a block", "x0_l{s99999999999999999999999;}", message::kWaitTooLong,
         "s99999999999999999999999"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptCompilation result = compileScript(c.text);
        // ASSERT so the dereference on the next line only runs when a refusal exists.
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(*result.refusal, message::aboutSubject(c.message, c.subject));
    }
}

struct Remarked {
    const char* name;
    std::string text;
    std::vector<ScriptRemark> remarks;
    Bytes mainProgram;
};

TEST(SequenceCompiler, TextThatBecomesNoCodeIsListedAndTheRestStillCompiles) {
    // What "y0=1;" alone compiles to, showing that the remarked text beside it added no code.
    const Bytes y0on{0x00, 0x03, 0x01, 0x00, 0x01};
    const auto unrecognised = [](std::string text) {
        return ScriptRemark{Kind::Unrecognised, std::move(text), message::kWhyUnrecognised};
    };
    const auto ignored = [](std::string text, std::string_view why) {
        return ScriptRemark{Kind::Ignored, std::move(text), why};
    };
    // A value takes one digit, so "y0=10" compiles as value 1 and leaves "0" unread. An output
    // takes at most two digits, so "y123=1" is unrecognised whole. "x0_l{}" holds no ';', so all
    // of it lies after the script's last ';' and is ignored.
    const Remarked cases[] = {
        {"a clean script", "y0=1; ;", {}, y0on},
        {"capital Y", "Y5=1;y0=1;", {unrecognised("Y5=1")}, y0on},
        {"no output digit", "y=1;y0=1;", {unrecognised("y=1")}, y0on},
        {"space before the output digit", "y 5=1;y0=1;", {unrecognised("y 5=1")}, y0on},
        {"value not a digit", "y5=a;y0=1;", {unrecognised("y5=a")}, y0on},
        {"no value", "y5;y5=;y0=1;", {unrecognised("y5"), unrecognised("y5=")}, y0on},
        {"second output digit not a digit", "y1a=1;y0=1;", {unrecognised("y1a=1")}, y0on},
        {"a word", "延时 1 秒;y0=1;", {unrecognised("延时 1 秒")}, y0on},
        {"text after the last ';'", "y0=1;s100", {ignored("s100", message::kWhyAfterLastStatement)}, y0on},
        {"a block with no ';' after it",
         "y0=1;x0_l{}",
         {ignored("x0_l{}", message::kWhyAfterLastStatement)},
         y0on},
        {"a value of two digits", "y0=10;", {ignored("0", message::kWhyUnread)}, y0on},
        {"three output digits", "y123=1;y0=1;", {unrecognised("y123=1")}, y0on},
        {"a unit after a wait",
         "y0=1;s100ms;",
         {ignored("ms", message::kWhyUnread)},
         {0x00, 0x08, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x64}},
        {"a wait without digits",
         "y0=1;s;s abc;s-;",
         {unrecognised("s"), unrecognised("s abc"), unrecognised("s-")},
         y0on},
        {"a statement before a block's x",
         "y0=1;y9=1x3_h{y1=1;}",
         {ignored("y9=1", message::kWhyBeforeBlock)},
         y0on},
        {"a body statement without its ';'",
         "y0=1;x3_h{y1=1;s5}",
         {ignored("s5", message::kWhyBodyWithoutSemicolon)},
         y0on},
        {"unrecognised in a body", "y0=1;x3_h{Y1=1;}", {unrecognised("Y1=1")}, y0on},
    };
    for (const Remarked& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptCompilation result = compileScript(c.text);
        // The refusal is dereferenced only on failure, when it is set. Remarks never stop
        // compilation, so a refusal here is itself the failure.
        ASSERT_FALSE(result.refusal) << *result.refusal;
        EXPECT_EQ(result.remarks, c.remarks);
        EXPECT_EQ(usedBytes(result.script.mainProgram), c.mainProgram);
    }
}

}  // namespace
}  // namespace norvane::logic
