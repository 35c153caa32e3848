#include "fields/poweroff_fields.h"

#include "ids/poweroff_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::poweroff;

// Item 0x65: the main window's switch, then the two retention flags.
constexpr std::uint8_t kPowerOffItem = 0x65;

constexpr FieldRow kRows[] = {
    {.id = kKeepOutputs,
     .label = "掉电保存 Y 状态，上电恢复",
     .prefix = nullptr,
     .kind = FieldKind::Check,
     .source = itemByte(kPowerOffItem, 0, 1)},
    {.id = kKeepCounters,
     .label = "掉电保存计数值，上电恢复",
     .prefix = nullptr,
     .kind = FieldKind::Check,
     .source = itemByte(kPowerOffItem, 0, 2)},
};

}  // namespace

std::span<const FieldRow> poweroffFields() {
    return kRows;
}

}  // namespace norvane::fields
