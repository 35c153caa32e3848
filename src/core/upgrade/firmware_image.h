#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "bytes.h"

namespace norvane::upgrade {

// A firmware file: 15 bytes the tool does not read, the image mark, the payload length (32-bit big-endian),
// then the payload.
inline constexpr std::size_t kImageHeaderBytes = 20;
inline constexpr std::size_t kImageMarkOffset = 15;
inline constexpr std::size_t kDeclaredLengthOffset = 16;
// The largest file the modules take, header included.
inline constexpr std::size_t kMaxImageFileBytes = 10485760;
inline constexpr std::size_t kBlockBytes = 1024;

struct FirmwareImage {
    std::uint8_t mark = 0;
    std::uint32_t declaredLength = 0;
    Bytes payload;  // the bytes after the header, at least declaredLength of them

    // The declared length, not the file's size, sets the blocks: one more than the whole blocks it holds, so
    // the last one carries the remainder (possibly nothing).
    std::size_t blockTotal() const { return declaredLength / kBlockBytes + 1; }
};

// Why a file is refused; nothing is sent for it.
enum class ImageFault : std::uint8_t {
    CannotOpen,            // missing, a directory, or not readable
    TooLarge,              // over kMaxImageFileBytes
    TooShort,              // shorter than the header
    DeclaresMoreThanHeld,  // its header declares more payload than follows it
};

struct ImageRefusal {
    ImageFault fault;
    std::uint64_t fileBytes = 0;
    std::uint32_t declaredLength = 0;
};

using ImageReading = std::variant<FirmwareImage, ImageRefusal>;

// The image in a file's bytes.
ImageReading parseFirmwareImage(ByteView file);
// Reads the file whole and parses it.
ImageReading readFirmwareImage(const std::filesystem::path& file);

// The message that refuses a file, naming it (UTF-8).
std::string refusalText(const ImageRefusal& refusal, const std::string& fileName);

}  // namespace norvane::upgrade
