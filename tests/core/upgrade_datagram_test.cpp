/*
 * Checks the tool's side of the firmware upgrade: building start, length and block request
 * datagrams, the block checksum, reading a module's replies, and turning an image file into either
 * a FirmwareImage or an ImageRefusal with its fault. imageFile builds a synthetic file whose
 * payload bytes follow a fixed formula, so any expected data byte can be recomputed from its
 * offset. image() passes such a file through parseFirmwareImage and unwraps the accepted result.
 * The block tests rely on one datagram layout: ten leading bytes, then kBlockBytes of data, the
 * checksum byte right after the data, and a two-byte trailer at the end.
 */
#include "upgrade/upgrade_datagram.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "upgrade/firmware_image.h"

namespace norvane::upgrade {
namespace {

// A file of the given payload with a header declaring `declared` bytes; payload byte i is (i * 7 + 3).
Bytes imageFile(std::uint32_t declared, std::size_t payloadBytes, std::uint8_t mark = 0x5A) {
    // The header starts as filler with the mark set. Resizing to the length offset drops every
    // byte from there on, so the mark must sit before the length field. appendBe32 then writes the
    // declared length big-endian at that offset, and the payload follows right after it.
    Bytes file(kImageHeaderBytes, 0xEE);
    file[kImageMarkOffset] = mark;
    file.resize(kDeclaredLengthOffset);
    appendBe32(file, declared);
    // Byte i is the low eight bits of i * 7 + 3: i = 0 gives 3, i = 2 gives 17, and i = 37 gives
    // 262, kept as 6. The declared length is written independently, so a file may hold more or
    // less than it declares.
    for (std::size_t i = 0; i < payloadBytes; ++i) file.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    return file;
}

// Builds a file holding exactly the declared bytes. If parsing refuses it, std::get throws
// std::bad_variant_access and the test fails there.
FirmwareImage image(std::uint32_t declared) {
    return std::get<FirmwareImage>(parseFirmwareImage(imageFile(declared, declared)));
}

// Copies the first n bytes; n must not exceed the datagram's size.
Bytes head(const Bytes& datagram, std::size_t n) {
    return {datagram.begin(), datagram.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Byte 5 carries the step code: 0x0E for start, 0x0F for length. The start request repeats the
// given mark five times as its payload. The length request writes the 32-bit length big-endian, so
// 0x01020304 appears as 01 02 03 04.
TEST(UpgradeRequests, StartAndLengthAreLaidOutAsTheModulesRead) {
    EXPECT_EQ(startRequest(0x5A), (Bytes{0x88, 0x3A, 0x07, 0x00, 0x08, 0x0E, 0x00, 0x05, 0x5A, 0x5A, 0x5A,
                                         0x5A, 0x5A, 0x45, 0x2E}));
    EXPECT_EQ(lengthRequest(0x01020304),
              (Bytes{0x88, 0x3A, 0x07, 0x00, 0x07, 0x0F, 0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0x45, 0x2E}));
}

// Each declared length: how many blocks it makes, and what the last one carries.
struct BlockCase {
    std::uint32_t declared;
    // Expected block count is declared / 1024 + 1. So 1023 bytes make one block, and 1024 make
    // two, the second carrying no image bytes at all.
    std::size_t blockTotal;
    std::size_t lastBlockPayload;  // payload bytes in the last block; the rest is zero
};

class BlocksOfADeclaredLength : public testing::TestWithParam<BlockCase> {};

TEST_P(BlocksOfADeclaredLength, LastBlockCarriesTheRemainderAndZeroes) {
    const BlockCase c = GetParam();
    const FirmwareImage img = image(c.declared);
    ASSERT_EQ(img.blockTotal(), c.blockTotal);
    // blockTotal is at least 1 in every case, so this never wraps. The largest case, 10240 blocks,
    // fits in 16 bits.
    const auto last = static_cast<std::uint16_t>(c.blockTotal - 1);
    // The last block goes out with step 0x11 at byte 5, where an ordinary block has 0x10. Its
    // index is written big-endian in bytes 8 and 9.
    const Bytes datagram = blockRequest(img, last, Step::LastBlock);
    ASSERT_EQ(datagram.size(), kBlockDatagramBytes);
    EXPECT_EQ(head(datagram, 10),
              (Bytes{0x88, 0x3A, 0x07, 0x04, 0x06, 0x11, 0x04, 0x03, static_cast<std::uint8_t>(last >> 8),
                     static_cast<std::uint8_t>(last)}));
    const ByteView data = ByteView(datagram).subspan(10, kBlockBytes);
    // In the largest case last = 10239, so data starts at image offset 10484736. That leaves
    // 10485740 - 10484736 = 1004 payload bytes before the zero fill.
    const std::size_t from = std::size_t{last} * kBlockBytes;
    for (std::size_t i = 0; i < kBlockBytes; ++i) {
        const std::uint8_t expected =
            i < c.lastBlockPayload ? static_cast<std::uint8_t>((from + i) * 7 + 3) : 0;
        ASSERT_EQ(data[i], expected) << "data byte " << i;
    }
    // The checksum byte follows the data directly and covers only the data bytes.
    EXPECT_EQ(datagram[10 + kBlockBytes], blockChecksum(data));
    // Copying the last two bytes and taking their first two simply compares the trailer.
    EXPECT_EQ(head(Bytes(datagram.end() - 2, datagram.end()), 2), (Bytes{0x45, 0x2E}));
}

// The cases straddle the block boundary (0, 1, 1023, 1024, 1025) and include the largest file the
// image tests accept, where 10485740 = 10239 × 1024 + 1004.
INSTANTIATE_TEST_SUITE_P(DeclaredLengths, BlocksOfADeclaredLength,
                         testing::Values(BlockCase{0, 1, 0}, BlockCase{1, 1, 1}, BlockCase{1023, 1, 1023},
                                         BlockCase{1024, 2, 0}, BlockCase{1025, 2, 1},
                                         BlockCase{10485740, 10240, 1004}));

TEST(UpgradeBlocks, ShortImageBlockZeroIsZeroFilledPastTheDeclaredLength) {
    // The file holds more than it declares: what lies past the declared length never leaves.
    const FirmwareImage img = std::get<FirmwareImage>(parseFirmwareImage(imageFile(3, 600)));
    const Bytes datagram = blockRequest(img, 0, Step::Block);
    EXPECT_EQ(datagram[5], 0x10);
    // By the formula the first three payload bytes are 3, 10 and 17. The fourth data byte is zero
    // although the file holds payload there.
    EXPECT_EQ(head(Bytes(datagram.begin() + 10, datagram.end()), 4), (Bytes{3, 10, 17, 0}));
    EXPECT_TRUE(std::all_of(datagram.begin() + 13, datagram.begin() + 10 + kBlockBytes,
                            [](std::uint8_t b) { return b == 0; }));
    // The checksum is 3 + 10 + 17 = 30, since the zero fill adds nothing.
    EXPECT_EQ(datagram[10 + kBlockBytes], 30);
}

TEST(UpgradeBlocks, ChecksumIsTheDataSumModulo256) {
    EXPECT_EQ(blockChecksum(Bytes(kBlockBytes, 0)), 0);
    EXPECT_EQ(blockChecksum(Bytes(kBlockBytes, 0xFF)), 0x00);  // 1024 × 255 = 0x3FC00
    // 0x80 + 0x80 + 0x01 = 0x101, whose low byte is 0x01. The input need not be a whole block.
    EXPECT_EQ(blockChecksum(Bytes{0x80, 0x80, 0x01}), 0x01);
    const FirmwareImage img = image(4096);
    const Bytes second = blockRequest(img, 1, Step::Block);
    unsigned sum = 0;
    // Block 1 covers image offsets 1024 to 2047. The sum is recomputed from the payload formula
    // over that range and truncated to a byte.
    for (std::size_t i = 1024; i < 2048; ++i) sum += static_cast<std::uint8_t>(i * 7 + 3);
    EXPECT_EQ(second[10 + kBlockBytes], static_cast<std::uint8_t>(sum));
    // Block index 1 is written big-endian: high byte 0x00 at byte 8, low byte 0x01 at byte 9.
    EXPECT_EQ(second[8], 0x00);
    EXPECT_EQ(second[9], 0x01);
}

TEST(UpgradeReplies, EnvelopeDecidesWhatIsRead) {
    // Builds a reply in the module's direction whose payload is the received-block count as a
    // big-endian 16-bit number.
    const auto reply = [](std::uint8_t step, std::uint16_t count) {
        Bytes payload;
        appendBe16(payload, count);
        return upgradeDatagram(kFromModule, step, payload);
    };
    // Count 0x0102 goes out as bytes 01 02 and is read back as 258.
    const auto block = readUpgradeReply(reply(0x10, 0x0102));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->step, 0x10);
    EXPECT_EQ(block->blocksReceived, 0x0102);
    // The tool's own direction, a broken trailer, a datagram too short to hold a step code.
    EXPECT_FALSE(readUpgradeReply(upgradeDatagram(kFromTool, 0x10, Bytes{0, 1})));
    Bytes broken = reply(0x10, 1);
    // Changing only the last trailer byte is enough for the reply to be refused.
    broken.back() = 0x2F;
    EXPECT_FALSE(readUpgradeReply(broken));
    // These five bytes hold no step code, so nothing is read.
    EXPECT_FALSE(readUpgradeReply(Bytes{0x88, 0x3A, 0x87, 0x45, 0x2E}));
    // A reply with no payload still yields its step. blocksReceived is then an empty optional, not
    // zero.
    const auto bare = readUpgradeReply(Bytes{0x88, 0x3A, 0x87, 0x00, 0x03, 0x0E, 0x45, 0x2E});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->step, 0x0E);
    EXPECT_FALSE(bare->blocksReceived);
}

TEST(UpgradeReplies, ModuleSideParsesWhatTheToolBuilds) {
    const Bytes start = startRequest(7);
    // parseUpgradeDatagram reads a datagram as the module would. It accepts the tool's direction
    // and exposes the start request's five payload bytes.
    const auto parsed = parseUpgradeDatagram(start);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->direction, kFromTool);
    EXPECT_EQ(parsed->step, 0x0E);
    EXPECT_EQ(Bytes(parsed->payload.begin(), parsed->payload.end()), Bytes(5, 7));
    Bytes cut = start;
    cut.erase(cut.begin() + 9);  // the inner length no longer matches the size
    EXPECT_FALSE(parseUpgradeDatagram(cut));
}

// Files the tool refuses before anything is sent.
struct RefusedCase {
    // The name generator uses this as the test's suffix, so it must hold only letters, digits or
    // underscores.
    const char* name;
    Bytes file;
    ImageFault fault;
};

class RefusedImage : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedImage, IsRefusedWithItsFault) {
    const auto reading = parseFirmwareImage(GetParam().file);
    ASSERT_TRUE(std::holds_alternative<ImageRefusal>(reading));
    EXPECT_EQ(std::get<ImageRefusal>(reading).fault, GetParam().fault);
}

// Three kinds of file are refused. Files too short for a header (empty, 19 bytes) are TooShort.
// Files declaring more payload than they hold, even by one byte, are DeclaresMoreThanHeld. A file
// one byte over kMaxImageFileBytes is refused for size whatever its content.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImage,
    testing::Values(RefusedCase{"Empty", {}, ImageFault::TooShort},
                    RefusedCase{"NineteenBytes", Bytes(19, 1), ImageFault::TooShort},
                    RefusedCase{"DeclaresTenMiBHoldsOneKiB", imageFile(10485760, 1024),
                                ImageFault::DeclaresMoreThanHeld},
                    RefusedCase{"DeclaresOneMore", imageFile(1025, 1024), ImageFault::DeclaresMoreThanHeld},
                    RefusedCase{"OverTenMiB", Bytes(kMaxImageFileBytes + 1, 0), ImageFault::TooLarge}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(FirmwareImages, LargestFileAndHeaderOnlyAreTaken) {
    // A file declaring and holding 10485740 bytes is accepted with its mark intact and yields
    // 10240 blocks. A bare header declaring 0 bytes is accepted too.
    const auto largest = parseFirmwareImage(imageFile(10485740, 10485740, 0x33));
    ASSERT_TRUE(std::holds_alternative<FirmwareImage>(largest));
    EXPECT_EQ(std::get<FirmwareImage>(largest).mark, 0x33);
    EXPECT_EQ(std::get<FirmwareImage>(largest).blockTotal(), 10240u);
    EXPECT_TRUE(std::holds_alternative<FirmwareImage>(parseFirmwareImage(imageFile(0, 0))));
}

TEST(FirmwareImages, FilesOnDiskThatCannotBeReadAreRefused) {
    // The process id in the folder name keeps concurrent test processes from sharing the file.
    const auto folder =
        std::filesystem::temp_directory_path() / ("norvane-image-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "fw.bin";
    {
        std::ofstream out(file, std::ios::binary);
        const Bytes bytes = imageFile(100, 100);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto read = readFirmwareImage(file);
    ASSERT_TRUE(std::holds_alternative<FirmwareImage>(read));
    EXPECT_EQ(std::get<FirmwareImage>(read).declaredLength, 100u);
    // A directory path and a path to no file are both refused with the same fault, CannotOpen.
    EXPECT_EQ(std::get<ImageRefusal>(readFirmwareImage(folder)).fault, ImageFault::CannotOpen);
    EXPECT_EQ(std::get<ImageRefusal>(readFirmwareImage(folder / "missing.bin")).fault,
              ImageFault::CannotOpen);
    // remove_all deletes the folder together with the file written into it.
    std::filesystem::remove_all(folder);
}

TEST(FirmwareImages, RefusalNamesTheFile) {
    for (const ImageFault fault : {ImageFault::CannotOpen, ImageFault::TooLarge, ImageFault::TooShort,
                                   ImageFault::DeclaresMoreThanHeld}) {
        // Every fault's text contains the path given, including one with non-ASCII characters.
        const std::string text = refusalText({fault, 1044, 10485760}, "/tmp/固件.bin");
        EXPECT_NE(text.find("/tmp/固件.bin"), std::string::npos) << text;
    }
    // The DeclaresMoreThanHeld text also carries the number 10485760 from the refusal.
    EXPECT_NE(refusalText({ImageFault::DeclaresMoreThanHeld, 1044, 10485760}, "f").find("10485760"),
              std::string::npos);
}

}  // namespace
}  // namespace norvane::upgrade
