/*
 * Handles IPv4 ranges as 32-bit numbers with the first octet highest: it counts them, formats
 * them, checks a new range against the stored list, and walks every address of a list.
 * SweepAddresses keeps its position between calls to next(), so one sweep is driven by repeated
 * calls until it returns none.
 */
#include "settings/address_ranges.h"

#include <algorithm>

namespace norvane::settings {

std::uint32_t addressNumber(const std::array<std::uint8_t, 4>& octets) {
    return std::uint32_t{octets[0]} << 24 | std::uint32_t{octets[1]} << 16 | std::uint32_t{octets[2]} << 8 |
           octets[3];
}

std::uint64_t addressCount(const AddressRange& range) {
    const std::uint32_t start = addressNumber(range.start);
    const std::uint32_t end = addressNumber(range.end);
    return end < start ? 0 : std::uint64_t{end} - start + 1;
}

std::string addressText(const std::array<std::uint8_t, 4>& octets) {
    return std::to_string(octets[0]) + '.' + std::to_string(octets[1]) + '.' + std::to_string(octets[2]) +
           '.' + std::to_string(octets[3]);
}

bool isUnset(const std::array<std::uint8_t, 4>& octets) {
    return addressNumber(octets) == 0;
}

std::string refusalToAdd(const std::vector<AddressRange>& stored, const AddressRange& range) {
    if (stored.size() >= kMaxRanges) return kRangeListFull;
    const auto within = [](std::uint32_t address, const AddressRange& r) {
        return addressNumber(r.start) <= address && address <= addressNumber(r.end);
    };
    const std::uint32_t start = addressNumber(range.start);
    const std::uint32_t end = addressNumber(range.end);
    const bool clash = end < start || std::ranges::any_of(stored, [&](const AddressRange& r) {
                           return within(start, r) || within(end, r);
                       });
    return clash ? kRangeRefused : "";
}

std::uint64_t sweepTotal(const std::vector<AddressRange>& ranges) {
    std::uint64_t total = 0;
    // A reversed range adds 0 through addressCount.
    for (const AddressRange& range : ranges) total += addressCount(range);
    return total;
}

std::optional<std::uint32_t> SweepAddresses::next() {
    while (range_ < ranges_.size()) {
        const AddressRange& range = ranges_[range_];
        if (!started_) {
            nextAddress_ = addressNumber(range.start);
            started_ = true;
        }
        // Counted in 64 bits, so the address after 255.255.255.255 ends the range instead of wrapping.
        if (nextAddress_ <= addressNumber(range.end)) return static_cast<std::uint32_t>(nextAddress_++);
        // The range is used up or reversed (its start already lies past its end), so move to the
        // next range and restart from its start.
        ++range_;
        started_ = false;
    }
    return std::nullopt;
}

}  // namespace norvane::settings
