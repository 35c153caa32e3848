#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace norvane::logic {

// Codes of two bits packed four to a byte, the lowest bits first: code i lies in byte i / 4 at bits
// 2·(i mod 4) and 2·(i mod 4) + 1. Timer outputs, linkage targets and the feature windows' per-input
// settings are all held so.
inline std::uint8_t codeAt(std::span<const std::uint8_t> packed, std::size_t index) {
    return static_cast<std::uint8_t>(packed[index / 4] >> (2 * (index % 4)) & 3);
}

inline void setCodeAt(std::span<std::uint8_t> packed, std::size_t index, std::uint8_t code) {
    const auto shift = static_cast<unsigned>(2 * (index % 4));
    std::uint8_t& byte = packed[index / 4];
    byte = static_cast<std::uint8_t>((byte & ~(3u << shift)) | (code & 3u) << shift);
}

}  // namespace norvane::logic
