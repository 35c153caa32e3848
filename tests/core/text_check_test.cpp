// The one rule for typed texts: what fits is stored as GBK, what does not is refused or (without a message
// of its own) cut, and a character GBK cannot hold is always refused by the field's name.
#include "fields/text_check.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace norvane::fields {
namespace {

const FieldRow kRefusing{.id = 1076,
                         .label = "用户名",
                         .prefix = nullptr,
                         .kind = FieldKind::Text,
                         .source = item(0x33),
                         .limit = 64,
                         .refusal = "用户名长度超过 65"};
const FieldRow kCutting{
    .id = 1, .label = "密码", .prefix = "TCP A", .kind = FieldKind::Text, .source = item(0x19), .limit = 64};

std::string repeated(const char* utf8, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += utf8;
    return out;
}

struct TextCase {
    const char* name;
    const FieldRow& row;
    std::string typed;
    std::string stored;   // GBK, when the text is taken
    const char* refusal;  // when it is not
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextCheck : public testing::TestWithParam<TextCase> {};

TEST_P(TextCheck, TakesRefusesOrCuts) {
    const TextCase& c = GetParam();
    const CheckedText checked = checkText(c.row, c.typed, c.row.limit);
    if (c.refusal) {
        ASSERT_TRUE(checked.refusal);
        EXPECT_EQ(*checked.refusal, c.refusal);
    } else {
        EXPECT_FALSE(checked.refusal) << *checked.refusal;
        EXPECT_EQ(checked.gbk, c.stored);
    }
}

const TextCase kCases[] = {
    {"ThirtyTwoChineseFillSixtyFourBytes", kRefusing, repeated("云", 32), text::utf8ToGbk(repeated("云", 32)),
     nullptr},
    {"AsciiAtTheLimit", kRefusing, std::string(64, 'a'), std::string(64, 'a'), nullptr},
    {"OneAsciiOverTheLimitIsRefused", kRefusing, std::string(65, 'a'), {}, "用户名长度超过 65"},
    {"ALastChineseCharacterOverTheLimitIsRefused",
     kRefusing,
     std::string(63, 'a') + "云",
     {},
     "用户名长度超过 65"},
    {"AnEmojiIsRefusedByTheFieldsName",
     kRefusing,
     "ab\xF0\x9F\x98\x80",
     {},
     "用户名 中有 GBK 无法保存的字符，请删去后再试"},
    {"AQuestionMarkTypedIsKept", kRefusing, "a?b", "a?b", nullptr},
    {"WithoutAMessageALongTextIsCutOnACharacterBoundary", kCutting, std::string(63, 'a') + "云",
     std::string(63, 'a'), nullptr},
    {"WithoutAMessageAnEmojiIsStillRefused",
     kCutting,
     "\xF0\x9F\x98\x80",
     {},
     "TCP A 密码 中有 GBK 无法保存的字符，请删去后再试"},
    {"EmptyIsTaken", kRefusing, "", "", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TextCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace norvane::fields
