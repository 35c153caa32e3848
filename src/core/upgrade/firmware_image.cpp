/*
 * Reads a firmware file into its mark, declared length and payload, or refuses it with a fault
 * that refusalText turns into a message. readFirmwareImage checks the file's kind and size on disk
 * before reading it whole. It then hands the bytes to parseFirmwareImage, which repeats the size
 * limits so that bytes from any source get the same checks.
 */
#include "upgrade/firmware_image.h"

#include <fstream>
#include <system_error>

namespace norvane::upgrade {

ImageReading parseFirmwareImage(ByteView file) {
    const std::uint64_t size = file.size();
    if (size > kMaxImageFileBytes) return ImageRefusal{ImageFault::TooLarge, size};
    if (size < kImageHeaderBytes) return ImageRefusal{ImageFault::TooShort, size};
    FirmwareImage image;
    image.mark = file[kImageMarkOffset];
    image.declaredLength = readBe32(file.data() + kDeclaredLengthOffset);
    // The subtraction cannot wrap, because the check above already made size at least 20. A
    // 30-byte file holds 10 payload bytes, so a declared length of 11 is refused.
    if (image.declaredLength > size - kImageHeaderBytes)
        return ImageRefusal{ImageFault::DeclaresMoreThanHeld, size, image.declaredLength};
    // The payload keeps every byte after the header, including any beyond declaredLength.
    image.payload.assign(file.begin() + kImageHeaderBytes, file.end());
    return image;
}

ImageReading readFirmwareImage(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return ImageRefusal{ImageFault::CannotOpen};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return ImageRefusal{ImageFault::CannotOpen};
    // Refused before it is read, however large it is.
    if (size > kMaxImageFileBytes) return ImageRefusal{ImageFault::TooLarge, size};
    std::ifstream in(file, std::ios::binary);
    if (!in) return ImageRefusal{ImageFault::CannotOpen};
    Bytes bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A read that returns fewer bytes than the size taken above is reported as CannotOpen.
    if (in.gcount() != static_cast<std::streamsize>(size)) return ImageRefusal{ImageFault::CannotOpen};
    return parseFirmwareImage(bytes);
}

std::string refusalText(const ImageRefusal& refusal, const std::string& fileName) {
    switch (refusal.fault) {
        case ImageFault::CannotOpen:
            return "can not open!!!\n" + fileName;
        case ImageFault::TooLarge:
            return "file is huge!!!\n" + fileName;
        case ImageFault::TooShort:
            return "固件文件不完整: " + fileName + "\n只有 " + std::to_string(refusal.fileBytes) +
                   " 字节, 不足 20 字节的文件头";
        case ImageFault::DeclaresMoreThanHeld:
            return "固件文件不完整: " + fileName + "\n文件头声明 " + std::to_string(refusal.declaredLength) +
                   " 字节, 文件只有 " + std::to_string(refusal.fileBytes - kImageHeaderBytes) + " 字节";
    }
    return {};
}

}  // namespace norvane::upgrade
