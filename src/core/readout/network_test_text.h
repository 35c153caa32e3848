#pragma once

#include <string>

#include "bytes.h"

namespace norvane::readout {

// The answer to the external-network test (item 0xB5) as the message box shows it: the module's GBK result
// text, at most its first 511 bytes cut on a character boundary, in UTF-8; "测试失败" when it is empty.
std::string networkTestText(ByteView result);

}  // namespace norvane::readout
