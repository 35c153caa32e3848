/*
 * Formats the user-code version zero-padded to four digits; for example, 7 becomes "user code
 * version:V0007".
 */
#include "readout/user_code_text.h"

#include <cstdio>

namespace norvane::readout {
namespace {

// Byte offset of the version field in the record.
constexpr std::size_t kUserCodeVersion = 36;  // u32

}  // namespace

std::string userCodeVersionText(const record::DeviceRecord& record) {
    char text[40];
    std::snprintf(text, sizeof text, "user code version:V%04u", record.u32(kUserCodeVersion));
    return text;
}

}  // namespace norvane::readout
