#include "readout/network_test_text.h"

#include <string_view>

#include "text/gbk.h"

namespace norvane::readout {
namespace {

// The most of a result text that is shown.
constexpr std::size_t kShownResult = 511;

}  // namespace

std::string networkTestText(ByteView result) {
    if (result.empty()) return "测试失败";
    const std::string_view gbk(reinterpret_cast<const char*>(result.data()), result.size());
    return text::gbkToUtf8(text::cutGbk(gbk, kShownResult));
}

}  // namespace norvane::readout
