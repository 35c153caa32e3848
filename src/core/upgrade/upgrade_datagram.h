#pragma once

#include <cstdint>
#include <optional>

#include "bytes.h"
#include "upgrade/firmware_image.h"

namespace norvane::upgrade {

// The modules' upgrade port, apart from their configuration port.
inline constexpr std::uint16_t kUpgradePort = 1110;

// The step a datagram asks for or answers.
enum class Step : std::uint8_t { Start = 0x0E, Length = 0x0F, Block = 0x10, LastBlock = 0x11 };

inline constexpr std::uint8_t kFromTool = 0x07;
inline constexpr std::uint8_t kFromModule = 0x87;
// A block datagram: header, block number, the data, its checksum, trailer.
inline constexpr std::size_t kBlockDatagramBytes = 1037;

// 88 3A, direction, inner length (the bytes from the step code up to the trailer), step code, payload length,
// payload, 45 2E; numbers big-endian.
Bytes upgradeDatagram(std::uint8_t direction, std::uint8_t step, ByteView payload);

// What the tool sends.
Bytes startRequest(std::uint8_t imageMark);         // the mark five times
Bytes lengthRequest(std::uint32_t declaredLength);  // the declared length
// Block `number`: the image's 1024 payload bytes from number × 1024, zero past the declared length, and their
// sum modulo 256; with the step Block or LastBlock.
Bytes blockRequest(const FirmwareImage& image, std::uint16_t number, Step step);
std::uint8_t blockChecksum(ByteView data);

// A datagram whose envelope holds together: 88 3A, the direction, an inner length and a payload length that
// match its size, and 45 2E.
struct UpgradeMessage {
    std::uint8_t direction = 0;
    std::uint8_t step = 0;
    ByteView payload;
};
std::optional<UpgradeMessage> parseUpgradeDatagram(ByteView datagram);

// A module's answer as the tool reads it: 88 3A 87 … 45 2E, the step code in byte 5, and for a block the
// module's count of blocks received in bytes 8–9.
struct UpgradeReply {
    std::uint8_t step = 0;
    std::optional<std::uint16_t> blocksReceived;
};
std::optional<UpgradeReply> readUpgradeReply(ByteView datagram);

}  // namespace norvane::upgrade
