// The compiler: script text to the main program and the trigger area.
//
// The scan takes the remaining text's first ';' against its first 'x': a ';' first ends a main-program
// statement, an 'x' first starts a triggered block that runs to the next '}'. Line breaks are removed
// beforehand, so they may fall anywhere, even inside a number. The scan works on characters: a Chinese
// character is one unit and never a statement letter, a brace or a ';', whatever its GBK bytes are.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "bytes.h"
#include "logic/sequence_characters.h"
#include "logic/sequence_messages.h"
#include "logic/sequence_script.h"

namespace norvane::logic {
namespace {

using Chars = std::u32string_view;
constexpr std::size_t kSubjectChars = 40;  // a refusal quotes at most this much of a long block

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
std::uint8_t digitValue(char32_t c) {
    return static_cast<std::uint8_t>(c - U'0');
}
bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f';
}

Chars trimSpaces(Chars text) {
    const auto first = text.find_first_not_of(U' ');
    if (first == Chars::npos) return {};
    return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

// Text worth telling the user about: anything but spaces and stray ';'.
bool holdsSomething(Chars text) {
    return text.find_first_not_of(U" ;") != Chars::npos;
}

std::string subject(Chars text) {
    const Chars shown = trimSpaces(text);
    if (shown.size() <= kSubjectChars) return utf8Text(shown);
    return utf8Text(shown.substr(0, kSubjectChars)) + "…";
}

std::u32string withoutLineBreaks(std::string_view utf8) {
    std::u32string text = utf8Characters(utf8);
    std::erase_if(text, [](char32_t c) { return c == U'\r' || c == U'\n'; });
    return text;
}

// The decimal number at the start of `text` as the standard conversion reads it (leading blanks, a sign,
// digits), how many characters it used (0 without digits) and whether it fits a signed 32-bit number.
struct Decimal {
    std::int64_t value = 0;
    std::size_t used = 0;
    bool fits = true;
};
Decimal leadingDecimal(Chars text) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == U'+' || text[at] == U'-')) negative = text[at++] == U'-';
    const std::size_t digitsFrom = at;
    std::int64_t magnitude = 0;
    bool fits = true;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        magnitude = std::min(kLimit + 1, magnitude * 10 + digitValue(text[at]));
        if (magnitude > (negative ? kLimit : kLimit - 1)) fits = false;
    }
    if (at == digitsFrom) return {};
    return {negative ? -magnitude : magnitude, at, fits};
}

class Compiler final {
  public:
    ScriptCompilation run(std::string_view utf8) {
        const std::u32string text = withoutLineBreaks(utf8);
        const Chars whole = text;
        // Where the next ';' and the next 'x' lie, searched again only once the scan has passed them, so that
        // a long script costs one pass.
        std::size_t at = 0, semicolon = whole.find(U';'), x = whole.find(U'x');
        const auto next = [&](char32_t wanted, std::size_t& found) {
            if (found < at) found = whole.find(wanted, at);
            return found;
        };
        while (!result_.refusal) {
            const Chars rest = whole.substr(at);
            if (next(U';', semicolon) == Chars::npos || rest.size() < 3) {
                remark(ScriptRemark::Kind::Ignored, rest, message::kWhyAfterLastStatement);
                break;
            }
            if (next(U'x', x) == Chars::npos || semicolon < x) {
                mainStatement(whole.substr(at, semicolon - at));
                at = semicolon + 1;
            } else {
                at += triggeredBlock(rest, x - at);
            }
        }
        if (!result_.refusal) {
            finish(main_, result_.script.mainProgram);
            finish(area_, result_.script.triggerArea);
        }
        return std::move(result_);
    }

  private:
    void refuse(std::string_view message, Chars about) {
        if (!result_.refusal) result_.refusal = message::aboutSubject(message, subject(about));
    }
    void remark(ScriptRemark::Kind kind, Chars text, std::string_view why) {
        if (holdsSomething(text)) result_.remarks.push_back({kind, utf8Text(trimSpaces(text)), why});
    }

    void mainStatement(Chars statement) {
        statementCode(statement, main_);
        if (main_.size() > kMaxBlockCode) refuse(message::kMainProgramTooLong, statement);
    }

    // A triggered block starting `x` characters into `rest`; returns the characters it used.
    std::size_t triggeredBlock(Chars rest, std::size_t x) {
        remark(ScriptRemark::Kind::Ignored, rest.substr(0, x), message::kWhyBeforeBlock);
        const auto close = rest.find(U'}', x);
        if (close == Chars::npos) {
            refuse(message::kBlockWithoutClose, rest.substr(x));
            return rest.size();
        }
        const Chars block = rest.substr(x, close - x + 1);
        const std::size_t used = close + 1;
        if (block.size() > kMaxBlockTextChars) {
            refuse(message::kBlockTooLong, block);
            return used;
        }
        const auto open = block.find(U'{');
        if (open == Chars::npos) {
            refuse(message::kBlockWithoutOpen, block);
            return used;
        }
        const auto underscore = block.find(U'_');
        if (underscore == Chars::npos || underscore > open) {
            refuse(message::kBlockBadEdge, block);
            return used;
        }
        const auto input = inputNumber(block.substr(1, underscore - 1));
        const auto edge = triggerEdge(block.substr(underscore + 1, open - underscore - 1));
        if (!input) refuse(message::kBlockBadInput, block);
        if (!edge) refuse(message::kBlockBadEdge, block);
        if (!input || !edge) return used;

        Bytes body;
        Chars statements = block.substr(open + 1, block.size() - open - 2);
        for (auto end = statements.find(U';'); end != Chars::npos; end = statements.find(U';')) {
            statementCode(statements.substr(0, end), body);
            statements.remove_prefix(end + 1);
        }
        remark(ScriptRemark::Kind::Ignored, statements, message::kWhyBodyWithoutSemicolon);
        if (body.size() > kMaxBodyCode) refuse(message::kBodyTooLong, block);
        if (result_.refusal) return used;

        appendBe16(area_, static_cast<std::uint16_t>(body.size() + 2));
        area_.push_back(*input);
        area_.push_back(static_cast<std::uint8_t>(*edge));
        area_.insert(area_.end(), body.begin(), body.end());
        if (area_.size() > kMaxBlockCode) refuse(message::kTriggerAreaTooLong, block);
        return used;
    }

    static std::optional<std::uint8_t> inputNumber(Chars text) {
        text = trimSpaces(text);
        if (text.empty() || !std::ranges::all_of(text, isDigit)) return std::nullopt;
        unsigned value = 0;
        for (const char32_t c : text) {
            value = value * 10 + digitValue(c);
            if (value > 255) return std::nullopt;
        }
        return static_cast<std::uint8_t>(value);
    }

    static std::optional<TriggerEdge> triggerEdge(Chars text) {
        text = trimSpaces(text);
        if (text == U"l") return TriggerEdge::Falling;
        if (text == U"h") return TriggerEdge::Rising;
        if (text == U"lh") return TriggerEdge::Both;
        return std::nullopt;
    }

    // One statement's text, without its ';'. Unrecognised statements and unread text are remarked.
    void statementCode(Chars statement, Bytes& code) {
        if (statement.size() > kMaxStatementChars) return refuse(message::kStatementTooLong, statement);
        std::size_t at = 0;
        const auto skipSpaces = [&] {
            while (at < statement.size() && statement[at] == U' ') ++at;
        };
        const auto digitAt = [&](std::size_t i) { return i < statement.size() && isDigit(statement[i]); };
        skipSpaces();
        if (at == statement.size()) return;
        const auto unrecognised = [&] {
            remark(ScriptRemark::Kind::Unrecognised, statement, message::kWhyUnrecognised);
        };
        if (statement[at] == U'y') {
            // One digit when '=' or a space follows it, else two.
            if (!digitAt(at + 1) || at + 2 >= statement.size()) return unrecognised();
            std::uint8_t output = digitValue(statement[at + 1]);
            if (statement[at + 2] == U'=' || statement[at + 2] == U' ') {
                at += 2;
            } else {
                if (!digitAt(at + 2)) return unrecognised();
                output = static_cast<std::uint8_t>(output * 10 + digitValue(statement[at + 2]));
                at += 3;
            }
            skipSpaces();
            ++at;  // the '='
            skipSpaces();
            if (!digitAt(at)) return unrecognised();
            code.insert(code.end(), {kSetOutputCode, output, digitValue(statement[at])});
            ++at;
        } else if (statement[at] == U's') {
            ++at;
            // Without digits there is no wait to read: the statement is unrecognised, not a wait of 0.
            const Decimal wait = leadingDecimal(statement.substr(at));
            if (wait.used == 0) return unrecognised();
            if (!wait.fits) return refuse(message::kWaitTooLong, statement);
            code.push_back(kWaitCode);
            appendBe32(code, static_cast<std::uint32_t>(wait.value));
            at += wait.used;
        } else {
            return unrecognised();
        }
        remark(ScriptRemark::Kind::Ignored, statement.substr(at), message::kWhyUnread);
    }

    static void finish(const Bytes& code, ScriptBlock& block) {
        block[0] = static_cast<std::uint8_t>(code.size() >> 8);
        block[1] = static_cast<std::uint8_t>(code.size());
        std::ranges::copy(code, block.begin() + 2);
    }

    ScriptCompilation result_;
    Bytes main_;
    Bytes area_;
};

}  // namespace

ScriptCompilation compileScript(std::string_view utf8Text) {
    return Compiler().run(utf8Text);
}

}  // namespace norvane::logic
