#pragma once

#include <QHostAddress>
#include <array>
#include <cstdint>

namespace norvane::net {

// An IPv4 address as the record and the reply handler hold it, most significant byte first.
inline std::array<std::uint8_t, 4> addressBytes(const QHostAddress& address) {
    const quint32 v4 = address.toIPv4Address();
    return {static_cast<std::uint8_t>(v4 >> 24), static_cast<std::uint8_t>(v4 >> 16),
            static_cast<std::uint8_t>(v4 >> 8), static_cast<std::uint8_t>(v4)};
}

}  // namespace norvane::net
