/*
 * Lists the APN window's four fields as a constant table: the APN name, user and password as text
 * items 0xA2 to 0xA4, and the authentication choice as byte 1 of item 0xA1.
 */
#include "fields/apn_fields.h"

#include <array>

#include "ids/apn_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::apn;
using enum FieldKind;

constexpr std::array<const char*, 4> kAuthentications{"不加密", "PAP", "CHAP", "公网APN"};
// Each text field holds 32 bytes: 31 and the terminator.
constexpr std::uint8_t kTextLimit = 31;

// Builds a text row at segment 0 of its item, kept to 31 bytes; a longer value is refused with the
// row's own message.
constexpr FieldRow text(int id, const char* label, std::uint8_t tag, const char* refusal) {
    return {.id = id,
            .label = label,
            .prefix = nullptr,
            .kind = Text,
            .source = item(tag),
            .limit = kTextLimit,
            .refusal = refusal};
}

constexpr FieldRow kRows[] = {
    text(kName, "APN名称", 0xA2, "APN名称不能超过 31 个字节"),
    text(kUser, "用户", 0xA3, "用户不能超过 31 个字节"),
    text(kPassword, "密码", 0xA4, "密码不能超过 31 个字节"),
    // Item 0xA1 carries the APN switch, then the authentication.
    {.id = kAuthentication,
     .label = "加密",
     .prefix = nullptr,
     .kind = Combo,
     .source = itemByte(0xA1, 0, 1),
     .items = kAuthentications},
};

}  // namespace

std::span<const FieldRow> apnFields() {
    return kRows;
}

}  // namespace norvane::fields
