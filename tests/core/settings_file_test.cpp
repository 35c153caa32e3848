/*
 * Checks SettingsFile, which keeps the tool's settings (the cross-router flag, address ranges, the
 * remember and lock flags, credentials) in an INI file under a [search] section. Each test gets a
 * fresh temporary folder from SetUp. put writes raw file text, contents reads it back unchanged,
 * and mode reads permission bits. write returns an empty string on success or a message naming the
 * file or folder. It writes a new file and renames it into place, through a rename function that
 * can be passed to the constructor. read returns the settings plus a message about ranges it left
 * out.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/settings_messages.h"
#include "text/gbk.h"

namespace norvane::settings {
namespace {

namespace fs = std::filesystem;

// Replaces the first "%s" in a message pattern. It is also called with plain values such as "300",
// converted to a path. The pattern must contain "%s": find would return npos, and replace then
// throws std::out_of_range.
std::string withPath(const char* pattern, const fs::path& path) {
    std::string text(pattern);
    return text.replace(text.find("%s"), 2, path.string());
}

// A private temporary folder per test; the settings file lives in a folder of its own below it.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place and creates the folder. The ASSERT stops the test
        // if no folder could be made.
        std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The settings folder is not created here, so write is seen creating it, with its mode.
        folder = root / "vesk_relay_config";
        file = folder / "relay.ini";
    }
    void TearDown() override { fs::remove_all(root); }

    // Creates the folder first. Binary mode writes line endings exactly as given.
    void put(const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string contents() const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Masks to the permission bits only, dropping the file type.
    static unsigned mode(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mode & 0777;
    }

    fs::path root, folder, file;
};

// The second range is a single address, with the same start and end.
const ToolSettings kTwoRanges{
    .crossRouter = true,
    .ranges = {{{192, 168, 1, 10}, {192, 168, 1, 20}}, {{10, 0, 0, 1}, {10, 0, 0, 1}}},
    .remember = true,
    .lockInUse = true,
    .user = "admin",
    .password = "1234"};

// Keys in order: enable from crossRouter, count, each range's start then end octets, memery from
// remember, lock_en, user, pw. The file must be 0600, the folder 0700, and no ".new" file may be
// left behind.
TEST_F(SettingsFileTest, WritesEveryKeyInOrderWithCrLfIntoAPrivateFileAndFolder) {
    EXPECT_EQ(SettingsFile(file).write(kTwoRanges), "");
    EXPECT_EQ(contents(),
              "[search]\r\nenable=1\r\ncount=2\r\n"
              "start_ip0[0]=192\r\nstart_ip0[1]=168\r\nstart_ip0[2]=1\r\nstart_ip0[3]=10\r\n"
              "end_ip0[0]=192\r\nend_ip0[1]=168\r\nend_ip0[2]=1\r\nend_ip0[3]=20\r\n"
              "start_ip1[0]=10\r\nstart_ip1[1]=0\r\nstart_ip1[2]=0\r\nstart_ip1[3]=1\r\n"
              "end_ip1[0]=10\r\nend_ip1[1]=0\r\nend_ip1[2]=0\r\nend_ip1[3]=1\r\n"
              "memery=1\r\nlock_en=1\r\nuser=admin\r\npw=1234\r\n");
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_EQ(SettingsFile(file).read().settings, kTwoRanges);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".new"));
}

// With remember off, the user and pw keys are still written but empty, and read back empty.
TEST_F(SettingsFileTest, WithoutRememberTheFileHoldsEmptyCredentials) {
    ToolSettings forgotten = kTwoRanges;
    forgotten.remember = false;
    ASSERT_EQ(SettingsFile(file).write(forgotten), "");
    EXPECT_NE(contents().find("memery=0\r\nlock_en=1\r\nuser=\r\npw=\r\n"), std::string::npos) << contents();
    const ToolSettings read = SettingsFile(file).read().settings;
    EXPECT_EQ(read.user, "");
    EXPECT_EQ(read.password, "");
}

// Leading and trailing spaces, quotes, separators, '=', a tab and GBK bytes must all read back
// unchanged. The reader trims spaces and strips surrounding quotes (see the next test), so what
// the writer stores has to survive that.
TEST_F(SettingsFileTest, CredentialsOfAnyCharactersReadBackEqual) {
    const std::string credentials[] = {
        " lead", "trail ", "\"quoted\"", "'one", "a;b",
        "k=v=w", "  ",     "\"",         "x\t",  text::utf8ToGbk("管理员 密码")};
    for (const std::string& text : credentials) {
        ToolSettings settings = kTwoRanges;
        settings.user = text;
        settings.password = text + "#";
        ASSERT_EQ(SettingsFile(file).write(settings), "");
        const ToolSettings read = SettingsFile(file).read().settings;
        EXPECT_EQ(read.user, settings.user) << "[" << text << "] written as " << contents();
        EXPECT_EQ(read.password, settings.password);
    }
}

// Files written by hand or by other programs: read as the Windows profile functions read them.
TEST_F(SettingsFileTest, ReadsAsTheProfileFunctionsRead) {
    // Section and key names match regardless of case. Spaces around keys and values are trimmed.
    // The first [search] section and the first key of each name win, so count is 1, not 7. A '2'
    // in single quotes reads 2. A value wholly in double quotes loses them but keeps inner spaces.
    // "1junk" reads as 1. memery in the second [search] section is never read.
    put("; written by hand\n[Other]\ncount=9\n[SEARCH]\n  Count = 1 \nSTART_IP0[0]=1\nstart_ip0[1]= '2'\n"
        "start_ip0[2]=3\nstart_ip0[3]=4\ncount=7\nend_ip0[0]=5\nend_ip0[1]=6\nend_ip0[2]=7\nend_ip0[3]=8\n"
        "user=\"  spaced \"\npw=a \"b\"\nlock_en=1junk\n[search]\nmemery=1\n");
    const SettingsRead read = SettingsFile(file).read();
    EXPECT_EQ(read.message, "");
    const std::vector<AddressRange> expected{{{1, 2, 3, 4}, {5, 6, 7, 8}}};
    EXPECT_EQ(read.settings.ranges, expected) << "first section and first key of a name win";
    EXPECT_EQ(read.settings.user, "  spaced ");
    EXPECT_EQ(read.settings.password, "a \"b\"");
    EXPECT_TRUE(read.settings.lockInUse);
    EXPECT_FALSE(read.settings.remember) << "a second section of the same name is not read";
}

// A range from 10.10.10.startLast to 10.10.10.endLast.
std::string rangeKeys(int index, int startLast, int endLast) {
    std::string text;
    const std::string i = std::to_string(index);
    for (int j = 0; j < 4; ++j)
        text += "start_ip" + i + "[" + std::to_string(j) + "]=" + std::to_string(j == 3 ? startLast : 10) +
                "\r\n";
    for (int j = 0; j < 4; ++j)
        text +=
            "end_ip" + i + "[" + std::to_string(j) + "]=" + std::to_string(j == 3 ? endLast : 10) + "\r\n";
    return text;
}

std::string manyRanges(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += rangeKeys(i, 1, 2);
    return text;
}

TEST_F(SettingsFileTest, DamagedFilesReadSafelyAndSayWhatWasLeftOut) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t ranges;
        std::vector<std::string> messageLines;  // after the line naming the file
    };
    const std::string leftOut = withPath(kRangesNotRead, file);
    // A file with no [search] section reads nothing and gives no message. A count above 256 keeps
    // the first 256 ranges. A negative count reads none. An octet outside 0–255, or a missing key,
    // drops only that range and names its index.
    const Case cases[] = {
        {"empty", "", 0, {}},
        {"NUL bytes", std::string("[search]\0count=2\0\r\n\0\0", 21), 0, {}},
        {"no section", "count=1\r\n" + rangeKeys(0, 1, 2), 0, {}},
        {"count over the list",
         "[search]\r\ncount=300\r\n" + manyRanges(300),
         256,
         {withPath(kCountOutOfRange, "300")}},
        {"negative count",
         "[search]\r\ncount=-1\r\n" + rangeKeys(0, 1, 2),
         0,
         {withPath(kCountOutOfRange, "-1")}},
        {"octet 300",
         "[search]\r\ncount=3\r\n" + rangeKeys(0, 1, 2) + rangeKeys(1, 300, 2) + rangeKeys(2, 1, 2),
         2,
         {withPath(kRangeInvalid, "1")}},
        {"negative octet",
         "[search]\r\ncount=1\r\n" + rangeKeys(0, 1, -2),
         0,
         {withPath(kRangeInvalid, "0")}},
        {"missing range key",
         "[search]\r\ncount=2\r\n" + rangeKeys(0, 1, 2),
         1,
         {withPath(kRangeInvalid, "1")}},
    };
    // put overwrites the same file for each case.
    for (const Case& c : cases) {
        put(c.text);
        const SettingsRead read = SettingsFile(file).read();
        EXPECT_EQ(read.settings.ranges.size(), c.ranges) << c.name;
        std::string message;
        // The message starts with the line naming the file only when there is something to report;
        // otherwise it stays empty.
        if (!c.messageLines.empty()) message = leftOut;
        for (const std::string& line : c.messageLines) message += "\n" + line;
        EXPECT_EQ(read.message, message) << c.name;
    }
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaults) {
    EXPECT_EQ(SettingsFile(file).read().settings, ToolSettings{});
    EXPECT_EQ(SettingsFile(file).read().message, "");
}

// A folder where the file should be reads as defaults. The write fails naming the file, leaves the
// folder in place, and leaves no ".new" file.
TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileReadsAsDefaultsAndFailsToWriteByName) {
    fs::create_directories(file);
    const SettingsFile settings(file);
    EXPECT_EQ(settings.read().settings, ToolSettings{});
    EXPECT_EQ(settings.write(kTwoRanges), withPath(kFileNotWritten, file));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(fs::path(file) += ".new"));
}

TEST_F(SettingsFileTest, AFileInPlaceOfTheFolderIsNamedInTheFolderMessage) {
    // A plain file where the settings folder should be. The write fails naming the folder, not the
    // file.
    std::ofstream(folder) << "not a folder";
    const SettingsFile settings(file);
    EXPECT_EQ(settings.read().settings, ToolSettings{});
    EXPECT_EQ(settings.write(kTwoRanges), withPath(kFolderNotCreated, folder));
}

TEST_F(SettingsFileTest, AWriteStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    put("[search]\r\ncount=1\r\n" + rangeKeys(0, 1, 2));
    const std::string before = contents();
    // The rename function receives the source and target and returns whether it succeeded.
    // Returning false stands for a write stopped before the rename.
    const SettingsFile stopped(file, [](const fs::path& from, const fs::path&) {
        EXPECT_TRUE(fs::is_regular_file(from)) << "the new file is written before the rename";
        return false;
    });
    EXPECT_EQ(stopped.write(kTwoRanges), withPath(kFileNotWritten, file));
    EXPECT_EQ(contents(), before);
    // A failed rename must also remove the ".new" file it wrote.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".new"));
}

// Keys and sections of other programs survive: [server] before, theme=dark inside [search], and
// [after] after. Range keys beyond the new count are removed.
TEST_F(SettingsFileTest, OtherProgramsSectionsAndKeysSurviveAWrite) {
    put("[server]\r\naddress=reg.example\r\n[search]\r\ncount=3\r\n" + manyRanges(3) +
        "theme=dark\r\n[after]\r\nkey=1\r\n");
    ToolSettings settings = kTwoRanges;
    settings.ranges.pop_back();
    ASSERT_EQ(SettingsFile(file).write(settings), "");
    const std::string text = contents();
    // rfind from position 0 returning 0 is a starts-with check.
    EXPECT_EQ(text.rfind("[server]\r\naddress=reg.example\r\n[search]\r\nenable=1\r\ncount=1\r\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("pw=1234\r\ntheme=dark\r\n[after]\r\nkey=1\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("start_ip1"), std::string::npos) << "the ranges no longer kept are gone";
}

}  // namespace
}  // namespace norvane::settings
