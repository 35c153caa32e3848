/*
 * Builds and reads the datagrams of the upgrade port. upgradeDatagram wraps every request in one
 * envelope, and the start, length and block requests fill its payload. parseUpgradeDatagram checks
 * the whole envelope. readUpgradeReply checks only the marks, the module's direction and the
 * trailer.
 */
#include "upgrade/upgrade_datagram.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace norvane::upgrade {
namespace {
constexpr std::uint8_t kMark0 = 0x88;
constexpr std::uint8_t kMark1 = 0x3A;
constexpr std::array<std::uint8_t, 2> kTrailer{0x45, 0x2E};
// Mark, direction and inner length before the step; the trailer after the payload.
constexpr std::size_t kEnvelopeBytes = 5 + kTrailer.size();
constexpr std::size_t kStepOffset = 5;
constexpr std::size_t kPayloadOffset = 8;

bool hasTrailer(ByteView datagram) {
    return datagram.size() >= kTrailer.size() && std::ranges::equal(datagram.last(kTrailer.size()), kTrailer);
}
}  // namespace

Bytes upgradeDatagram(std::uint8_t direction, std::uint8_t step, ByteView payload) {
    Bytes out{kMark0, kMark1, direction};
    // The inner length counts the step code, the two-byte payload length and the payload. A
    // block's 1027-byte payload gives 1030, so the whole datagram is 1030 + 7 = 1037 bytes.
    appendBe16(out, static_cast<std::uint16_t>(1 + 2 + payload.size()));
    out.push_back(step);
    appendBe16(out, static_cast<std::uint16_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), kTrailer.begin(), kTrailer.end());
    return out;
}

Bytes startRequest(std::uint8_t imageMark) {
    const Bytes marks(5, imageMark);
    return upgradeDatagram(kFromTool, static_cast<std::uint8_t>(Step::Start), marks);
}

Bytes lengthRequest(std::uint32_t declaredLength) {
    Bytes length;
    appendBe32(length, declaredLength);
    return upgradeDatagram(kFromTool, static_cast<std::uint8_t>(Step::Length), length);
}

std::uint8_t blockChecksum(ByteView data) {
    return static_cast<std::uint8_t>(
        std::accumulate(data.begin(), data.end(), 0u, [](unsigned sum, std::uint8_t b) { return sum + b; }));
}

Bytes blockRequest(const FirmwareImage& image, std::uint16_t number, Step step) {
    Bytes payload;
    payload.reserve(2 + kBlockBytes + 1);
    appendBe16(payload, number);
    const std::size_t from = std::size_t{number} * kBlockBytes;
    // Bytes past declaredLength are never copied, even when the payload holds them. For a declared
    // length of 2500, block 2 copies bytes 2048 to 2499, 452 of them. For 2048, block 2 copies
    // none and is all zeros.
    const std::size_t to = std::min<std::size_t>(from + kBlockBytes, image.declaredLength);
    if (from < to)
        payload.insert(payload.end(), image.payload.begin() + static_cast<std::ptrdiff_t>(from),
                       image.payload.begin() + static_cast<std::ptrdiff_t>(to));
    payload.resize(2 + kBlockBytes, 0);
    payload.push_back(blockChecksum(ByteView(payload).subspan(2)));
    return upgradeDatagram(kFromTool, static_cast<std::uint8_t>(step), payload);
}

std::optional<UpgradeMessage> parseUpgradeDatagram(ByteView datagram) {
    if (datagram.size() < kEnvelopeBytes + 3 || datagram[0] != kMark0 || datagram[1] != kMark1 ||
        !hasTrailer(datagram))
        return std::nullopt;
    const std::size_t inner = readBe16(datagram.data() + 3);
    const std::size_t payload = readBe16(datagram.data() + 6);
    // The inner length must equal the size less the seven envelope bytes. The payload length must
    // be three less than that, leaving room for the step code and the length field.
    if (inner != datagram.size() - kEnvelopeBytes || payload != inner - 3) return std::nullopt;
    return UpgradeMessage{datagram[2], datagram[kStepOffset], datagram.subspan(kPayloadOffset, payload)};
}

std::optional<UpgradeReply> readUpgradeReply(ByteView datagram) {
    // The step code and the trailer must not overlap, nor the count and the trailer.
    if (datagram.size() < kStepOffset + 1 + kTrailer.size() || datagram[0] != kMark0 ||
        datagram[1] != kMark1 || datagram[2] != kFromModule || !hasTrailer(datagram))
        return std::nullopt;
    UpgradeReply reply{datagram[kStepOffset], std::nullopt};
    // Only a reply with two bytes at offset 8 ahead of the trailer gets a count; shorter ones
    // still give their step code.
    if (datagram.size() >= kPayloadOffset + 2 + kTrailer.size())
        reply.blocksReceived = readBe16(datagram.data() + kPayloadOffset);
    return reply;
}

}  // namespace norvane::upgrade
