#include "fields/text_check.h"

#include "text/gbk.h"

namespace norvane::fields {

std::string unrepresentableMessage(const FieldRow& row) {
    return row.accessibleName() + " 中有 GBK 无法保存的字符，请删去后再试";
}

CheckedText checkText(const FieldRow& row, std::string_view utf8, std::size_t limit) {
    std::string gbk = text::utf8ToGbk(utf8);
    // The conversion marks what it cannot hold; a text that does not come back as typed lost a character.
    if (text::gbkToUtf8(gbk) != utf8) return {{}, unrepresentableMessage(row)};
    if (gbk.size() <= limit) return {std::move(gbk), std::nullopt};
    if (row.refusal) return {{}, std::string(row.refusal)};
    return {std::string(text::cutGbk(gbk, limit)), std::nullopt};
}

}  // namespace norvane::fields
