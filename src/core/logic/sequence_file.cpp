// A script file as edit text: read whole, UTF-8 when it is valid UTF-8, else GBK.
#include <algorithm>
#include <string>

#include "logic/sequence_characters.h"
#include "logic/sequence_messages.h"
#include "logic/sequence_script.h"
#include "text/gbk.h"

namespace norvane::logic {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Control bytes other than tab, line breaks and form feeds mark a binary file; both encodings keep the
// bytes below 0x80 for ASCII alone, so the raw bytes tell.
bool isBinary(std::string_view bytes) {
    return std::ranges::any_of(bytes, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\v' &&
                byte != '\f') ||
               byte == 0x7F;
    });
}

ScriptFileText refused(std::string_view message, std::string_view fileName) {
    return {std::nullopt, message::aboutSubject(message, fileName)};
}

}  // namespace

ScriptFileText scriptFileText(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    if (bytes.size() > kMaxScriptFileSize) return refused(message::kFileTooLarge, fileName);
    std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (isBinary(content)) return refused(message::kFileBinary, fileName);
    if (content.starts_with(kUtf8Mark)) content.remove_prefix(kUtf8Mark.size());
    if (isValidUtf8(content)) return {std::string(content), {}};
    std::string text = text::gbkToUtf8(content);
    // The conversion marks every byte it cannot read; valid GBK holds no such character.
    if (text.find(kReplacementCharacter) != std::string::npos)
        return refused(message::kFileUndecodable, fileName);
    return {std::move(text), {}};
}

}  // namespace norvane::logic
