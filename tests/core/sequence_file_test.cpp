// Script files as edit text: whole, UTF-8 else GBK, refused when too large, binary or undecodable.
#include <gtest/gtest.h>

#include <string>

#include "logic/sequence_messages.h"
#include "logic/sequence_script.h"

namespace norvane::logic {
namespace {

// Passes the text's bytes as unsigned bytes; the name is what a refusal quotes.
ScriptFileText fileText(std::string_view bytes, std::string_view name = "灯.txt") {
    return scriptFileText({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name);
}

struct Read {
    const char* name;
    std::string bytes;
    std::string text;
};

TEST(SequenceFile, TextFilesLoadWholeAsUtf8OrGbk) {
    std::string large;
    while (large.size() + 10 <= kMaxScriptFileSize) large += "y0=1;s100;";
    // The file is built from 10-character statements and padded with spaces to exactly
    // kMaxScriptFileSize, the largest size accepted.
    large.resize(kMaxScriptFileSize, ' ');
    // The UTF-8 byte-order mark is stripped. GBK bytes come back as the UTF-8 text given. Tab, CR
    // and LF do not count as binary.
    const Read cases[] = {
        {"UTF-8", "y0=1;\r\n// 闭合\r\n", "y0=1;\r\n// 闭合\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFy0=1;", "y0=1;"},
        {"GBK", "y0=1;\xB1\xD5\xBA\xCF\t\r\n", "y0=1;闭合\t\r\n"},
        {"empty", "", ""},
        {"64 KiB, beyond what one block holds", large, large},
    };
    for (const Read& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptFileText read = fileText(c.bytes);
        // `text` must be set before it is dereferenced below; on failure the refusal is printed.
        ASSERT_TRUE(read.text) << read.refusal;
        EXPECT_EQ(*read.text, c.text);
    }
}

struct Refused {
    const char* name;
    std::string bytes;
    std::string_view message;
};

TEST(SequenceFile, LargeBinaryOrUndecodableFilesAreRefusedNamingTheFile) {
    // One byte past the limit, a zero byte, an escape byte, 0xFF bytes that neither encoding
    // allows, and a GBK lead byte with no trail byte. Each is refused with its own message.
    const Refused cases[] = {
        {"one byte over 64 KiB", std::string(kMaxScriptFileSize + 1, ';'), message::kFileTooLarge},
        {"a zero byte", std::string("y0=1;\0s1;", 9), message::kFileBinary},
        {"a control byte", "y0=1;\x1B", message::kFileBinary},
        {"neither UTF-8 nor GBK", "y0=1;\xFF\xFF", message::kFileUndecodable},
        {"a GBK lead byte cut off", "y0=1;\xB1", message::kFileUndecodable},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // A path is passed as the name, and each refusal quotes it through aboutSubject.
        const ScriptFileText read = fileText(c.bytes, "/tmp/脚本.bin");
        EXPECT_FALSE(read.text);
        EXPECT_EQ(read.refusal, message::aboutSubject(c.message, "/tmp/脚本.bin"));
    }
}

}  // namespace
}  // namespace norvane::logic
