#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/tool_settings.h"

namespace norvane::settings {

// The cross-router range list holds this many ranges.
inline constexpr std::size_t kMaxRanges = 256;

inline constexpr const char* kRangeRefused = "IP 已经存在！！！";
inline constexpr const char* kRangeListFull = "最多只能添加 256 个IP段";

// An address as a number, the first octet highest.
std::uint32_t addressNumber(const std::array<std::uint8_t, 4>& octets);

// How many addresses the range holds: end − start + 1, up to 2^32; 0 when the end lies before the start.
std::uint64_t addressCount(const AddressRange& range);

// "%d.%d.%d.%d"
std::string addressText(const std::array<std::uint8_t, 4>& octets);

bool isUnset(const std::array<std::uint8_t, 4>& octets);  // 0.0.0.0: a field left empty

// Why "添加" refuses a range (UTF-8), empty when it is taken: the list is full; or the range is reversed,
// or its start or end lies within a stored range (bounds included). A range enclosing a stored one is taken.
std::string refusalToAdd(const std::vector<AddressRange>& stored, const AddressRange& range);

// What a sweep of the ranges sends: one frame per address, reversed ranges skipped.
std::uint64_t sweepTotal(const std::vector<AddressRange>& ranges);

// The addresses a sweep visits, in range order, each once: a reversed range (end before start) is skipped
// whole, and a range ending at 255.255.255.255 ends there.
class SweepAddresses final {
  public:
    explicit SweepAddresses(std::vector<AddressRange> ranges) : ranges_(std::move(ranges)) {}
    // The next address as a number (first octet highest), or none when the sweep is done.
    std::optional<std::uint32_t> next();

  private:
    std::vector<AddressRange> ranges_;
    std::size_t range_ = 0;
    std::uint64_t nextAddress_ = 0;  // within ranges_[range_], once started
    bool started_ = false;
};

}  // namespace norvane::settings
