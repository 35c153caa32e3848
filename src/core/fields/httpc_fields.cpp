/*
 * Declares the HTTP client window's four rows. The address and header are texts with byte limits
 * and refusal messages, the port is a number, and the request method is a list row stored in item
 * 0x91.
 */
#include "fields/httpc_fields.h"

#include <array>

#include "ids/httpc_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::httpc;
using enum FieldKind;

// The stored byte is read as an index into this list, so 1 shows "GET".
constexpr std::array<const char*, 3> kModes{"POST-x-www-form-urlencoded", "GET", "POST-JSON"};

constexpr FieldRow kRows[] = {
    // The address field holds 65 bytes and the header 128, each with its terminator.
    {.id = kAddress,
     .label = "服务器地址",
     .prefix = nullptr,
     .kind = Text,
     .source = item(0x93),
     .limit = 64,
     .refusal = "地址不能超过 64 个字节"},
    {.id = kPort, .label = "端口", .prefix = "服务器", .kind = Decimal, .source = item(0x92)},
    {.id = kMode,
     .label = "POST/GET",
     .prefix = nullptr,
     .kind = Combo,
     .source = item(0x91),
     .items = kModes},
    {.id = kHeader,
     .label = "HTTP Header",
     .prefix = nullptr,
     .kind = Text,
     .source = item(0x94),
     .limit = 127,
     .refusal = "地址不能超过 127 个字节"},
};

}  // namespace

std::span<const FieldRow> httpcFields() {
    return kRows;
}

}  // namespace norvane::fields
