#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace norvane::settings {

// One cross-router address range, both ends included, the first octet first.
struct AddressRange {
    std::array<std::uint8_t, 4> start{};
    std::array<std::uint8_t, 4> end{};
    bool operator==(const AddressRange&) const = default;
};

// The tool's own settings between runs: the cross-router address ranges and the access lock. Plain data, so
// that the settings file, the windows and the tests exchange values rather than windows.
struct ToolSettings {
    bool crossRouter = false;  // "跨路由器搜" when the tool last closed; kept, never applied at start
    std::vector<AddressRange> ranges;
    bool remember = false;
    bool lockInUse = false;  // "使用锁搜索"
    std::string user;        // GBK
    std::string password;    // GBK
    bool operator==(const ToolSettings&) const = default;
};

}  // namespace norvane::settings
