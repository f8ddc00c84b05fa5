// Ini reader: section and key parsing, file order, look-ups compared byte for
// byte, and malformed input.
#include "engine/io/ini_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace {

IniFile Parsed(const std::string& text) {
    IniFile ini;
    ini.Parse(text.data(), text.size());
    return ini;
}

std::string Value(const IniFile& ini, const char* section, const char* key) {
    const char* v = ini.FindValue(section, key);
    return v ? v : "<none>";
}

TEST(IniFile, ReadsSectionsKeysAndValues) {
    const IniFile ini = Parsed(
        "\xEF\xBB\xBF"
        "[Windows]\r\n"
        "SleepMargin = 4 \r\n"
        "  ; a comment\n"
        "# another=comment\n"
        "\tVertexBufferMethod\t=\t2\n"
        "[DEFAULT]\r"
        "Debug=1\r"
        "Empty=\n"
        "Equals=a=b\n");
    EXPECT_EQ(Value(ini, "Windows", "SleepMargin"), "4");
    EXPECT_EQ(Value(ini, "Windows", "VertexBufferMethod"), "2");
    EXPECT_EQ(Value(ini, "DEFAULT", "Debug"), "1");
    EXPECT_EQ(Value(ini, "DEFAULT", "Empty"), "");
    EXPECT_EQ(Value(ini, "DEFAULT", "Equals"), "a=b");
    EXPECT_EQ(Value(ini, "Windows", "# another"), "<none>");
    ASSERT_EQ(ini.Sections().size(), 2u);
    EXPECT_EQ(ini.Sections()[0].entries.size(), 2u);
}

TEST(IniFile, ComparesSectionsAndKeysByteForByte) {
    const IniFile ini = Parsed("[Windows]\nSleepMargin=4\n");
    EXPECT_EQ(Value(ini, "windows", "SleepMargin"), "<none>");
    EXPECT_EQ(Value(ini, "Windows", "sleepmargin"), "<none>");
    EXPECT_EQ(Value(ini, "Windows ", "SleepMargin"), "<none>");
    EXPECT_EQ(ini.Find(nullptr, "SleepMargin"), nullptr);
    EXPECT_EQ(ini.Find("Windows", nullptr), nullptr);
}

TEST(IniFile, KeepsSectionsInFileOrderAndMergesRepeatedHeaders) {
    const IniFile ini = Parsed(
        "top=0\n"
        "[b]\nx=1\n"
        "[a]\nx=2\n"
        "[b]\ny=3\nx=4\n");
    ASSERT_EQ(ini.Sections().size(), 3u);
    EXPECT_EQ(ini.Sections()[0].name, "");
    EXPECT_EQ(ini.Sections()[1].name, "b");
    EXPECT_EQ(ini.Sections()[2].name, "a");
    EXPECT_EQ(Value(ini, "", "top"), "0");
    EXPECT_EQ(Value(ini, "b", "y"), "3");
    EXPECT_EQ(Value(ini, "b", "x"), "1");  // the first of a repeated key
    EXPECT_EQ(ini.FindSection("b")->entries.size(), 3u);
}

TEST(IniFile, SkipsMalformedLines) {
    const IniFile ini = Parsed(
        "[unterminated\n"
        "no equals sign\n"
        "=no key\n"
        "[ok] trailing text\n"
        "k=v\n"
        "[]\n"
        "e=1");  // no final line end
    EXPECT_EQ(Value(ini, "ok", "k"), "v");
    EXPECT_EQ(Value(ini, "", "e"), "1");
    EXPECT_EQ(ini.FindSection("unterminated"), nullptr);
    EXPECT_EQ(Value(ini, "", ""), "<none>");
}

TEST(IniFile, KeepsEmbeddedZeroBytesAndSurvivesRandomBytes) {
    const std::string withZero("[s]\nk=a\0b\n", 10);
    const IniFile ini = Parsed(withZero);
    ASSERT_NE(ini.Find("s", "k"), nullptr);
    EXPECT_EQ(ini.Find("s", "k")->value, std::string("a\0b", 3));

    std::mt19937 random(7);
    const char alphabet[] = "[]=;#\r\n \tab\0\xEF\xBB\xBF";
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 200, '\0');
        for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
        IniFile fuzzed;
        fuzzed.Parse(text.data(), text.size());
        for (const IniFile::Section& s : fuzzed.Sections()) {
            for (const IniFile::Entry& e : s.entries) EXPECT_FALSE(e.key.empty());
        }
    }
    IniFile empty;
    empty.Parse(nullptr, 5);
    EXPECT_TRUE(empty.Sections().empty());
}

TEST(IniFile, ReadsAFileAndReportsAMissingOne) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantor_ini_XXXXXX";
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0);
    const std::string text = "[DEFAULT]\nTrace=1\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);

    IniFile later(path.c_str(), false);
    EXPECT_FALSE(later.Loaded());
    EXPECT_EQ(later.FindValue("DEFAULT", "Trace"), nullptr);
    IniFile now(path.c_str(), true);
    EXPECT_TRUE(now.Loaded());
    EXPECT_EQ(Value(now, "DEFAULT", "Trace"), "1");
    std::remove(path.c_str());

    IniFile missing(path.c_str(), true);
    EXPECT_FALSE(missing.Loaded());
    EXPECT_TRUE(missing.Sections().empty());
    EXPECT_FALSE(missing.Read(nullptr));
}

}  // namespace
