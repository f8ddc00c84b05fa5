// Ini files: the parser on files people edit, the writer's order and form,
// look-ups compared byte for byte, changes, and malformed input.
#include "engine/file/ini_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Feeds small texts to the ini parser and checks the result through look-ups, the section list and
// the text written back. New sections and keys go to the front of their lists, which explains most
// expectations: written text runs in reverse order of the input, and of two equal names the later
// one is found. The tests that change a file also follow the look-ups through writes, deletions
// and a second parse of the same object.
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
    // The leading byte-order mark must not hide the first header. A semicolon starts a comment
    // after x but is plain text inside the quotes of y, and whatever follows the closing quote is
    // dropped. Single quotes let w hold a double quote.
    const IniFile ini = Parsed(
        "\xEF\xBB\xBF"
        "[a]\r\n"
        "x = 1 ;note\r\n"
        "y=\"q;r\" junk\r\n"
        "z=\r\n"
        "[b]\r\n"
        "w='i\"s'\r\n");
    EXPECT_EQ(Value(ini, "a", "x"), "1");
    EXPECT_EQ(Value(ini, "a", "y"), "q;r");
    EXPECT_EQ(Value(ini, "a", "z"), "<none>");  // its value would start on the next line
    EXPECT_EQ(Value(ini, "b", "w"), "i\"s");
    // Written back newest first, values quoted, CR LF line ends, no byte-order mark.
    EXPECT_EQ(ini.Text(), "[b]\r\nw=\"i\"s\"\r\n[a]\r\ny=\"q;r\"\r\nx=\"1\"\r\n");
}

TEST(IniFile, LinesAsPeopleEditThem) {
    // An equals sign at the very end of the text stores an empty value, but one followed by a
    // comment stores nothing. Keys ahead of any header are dropped. A value ends at a hash even
    // without a blank before it, and a lone carriage return ends a line.
    const struct {
        const char* name;
        std::string text;
        const char* key;
        const char* value;  // "<none>" when not stored
    } cases[] = {
        {"tabs and blanks", "[s]\n\t key \t=\t v v \t\n", "key", "v v"},
        {"line feeds only", "[s]\nk=v\n# c\nn=2\n", "n", "2"},
        {"comment line ends at its line feed", "[s]\n; c\nk=v", "k", "v"},
        {"hash comment after value", "[s]\nk=v#c\n", "k", "v"},
        {"last line key and equals", "[s]\nk=", "k", ""},
        {"last line key, equals, comment", "[s]\nk=;c", "k", "<none>"},
        {"unclosed quote runs to the line end", "[s]\nk=\"abc\nm=1\n", "k", "abc"},
        {"key before the first section", "k=1\n[s]\n", "k", "<none>"},
        {"duplicate keys: the later one is first", "[s]\nk=1\nk=2\n", "k", "2"},
        {"carriage returns only", "[s]\rk=v\rn=1\r", "k", "v"},
        {"equals inside the value", "[s]\nk=a=b\n", "k", "a=b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(Parsed(c.text), "s", c.key), c.value) << c.name;
    }
}

TEST(IniFile, ComparesSectionsAndKeysByteForByte) {
    const IniFile ini = Parsed("[Windows]\nSleepMargin=4\n");
    EXPECT_EQ(Value(ini, "windows", "SleepMargin"), "<none>");
    EXPECT_EQ(Value(ini, "Windows", "sleepmargin"), "<none>");
    EXPECT_EQ(Value(ini, "Windows ", "SleepMargin"), "<none>");
    // A null section or key finds nothing rather than being dereferenced.
    EXPECT_EQ(ini.Find(nullptr, "SleepMargin"), nullptr);
    EXPECT_EQ(ini.Find("Windows", nullptr), nullptr);
}

TEST(IniFile, RepeatedHeadersMakeNewSectionsAtTheHead) {
    const IniFile ini = Parsed(
        "top=0\n"
        "[b]\nx=1\n"
        "[a]\nx=2\n"
        "[b]\ny=3\nx=4\n");
    // The key before the first header creates no section, and the second [b] is not merged into
    // the first, so three headers give three sections.
    ASSERT_EQ(ini.Sections().size(), 3u);
    EXPECT_EQ(ini.Sections()[0].name, "b");
    EXPECT_EQ(ini.Sections()[1].name, "a");
    EXPECT_EQ(ini.Sections()[2].name, "b");
    EXPECT_EQ(Value(ini, "b", "y"), "3");
    EXPECT_EQ(Value(ini, "b", "x"), "4");  // the first match in list order
    EXPECT_EQ(Value(ini, "a", "x"), "2");
}

TEST(IniFile, MalformedTextNeverFails) {
    EXPECT_TRUE(Parsed("no section at all\nk=v\n").Sections().empty());
    const IniFile unterminated = Parsed("[ok]\nk=v\n[unterminated\nj=1\n");
    EXPECT_EQ(Value(unterminated, "ok", "k"), "v");
    // The header without a closing bracket adds no section, and the one read before it is kept.
    EXPECT_EQ(unterminated.Sections().size(), 1u);
    // Text after a header is not skipped: it becomes the front of the next key.
    const IniFile spaced = Parsed("[ with blanks ] trailing\nk=v\n");
    // The key runs on to the equals sign, so the line feed becomes part of it. Blanks inside the
    // brackets belong to the section name.
    EXPECT_EQ(Value(spaced, " with blanks ", "trailing\nk"), "v");
}

TEST(IniFile, WritesDeletesAndFlushCommands) {
    IniFile ini = Parsed("[Opt]\nVol=1\n");
    // Parsing fills the lists without marking the file as changed.
    EXPECT_FALSE(ini.Dirty());
    EXPECT_TRUE(ini.Write("Opt", "Vol", "0.5"));
    // A null value is stored as the empty string, and the missing section is created at the front,
    // ahead of Opt.
    EXPECT_TRUE(ini.Write("New", "k", nullptr));
    EXPECT_EQ(Value(ini, "Opt", "Vol"), "0.5");
    EXPECT_EQ(Value(ini, "opt", "vol"), "<none>");
    EXPECT_EQ(ini.Text(), "[New]\r\nk=\"\"\r\n[Opt]\r\nVol=\"0.5\"\r\n");
    // Accepted as a command: the call reports success but must not leave a section behind that
    // would be written out.
    EXPECT_TRUE(ini.Write("SYSTEM_COMMAND", "INI_FILE_FLUSH", "now"));
    EXPECT_EQ(ini.FindSection("SYSTEM_COMMAND"), nullptr);
    EXPECT_TRUE(ini.DeleteKey("Opt", "Vol"));
    // The second deletion finds nothing and says so, which makes the return value tell whether
    // anything was removed.
    EXPECT_FALSE(ini.DeleteKey("Opt", "Vol"));
    EXPECT_TRUE(ini.DeleteSection("New"));
    EXPECT_FALSE(ini.DeleteSection("New"));
    // Removing the last key leaves its section, so the header is still written.
    EXPECT_EQ(ini.Text(), "[Opt]\r\n");
    // A value holding a quote is written as it is and reads back up to the quote.
    EXPECT_TRUE(ini.Write("Opt", "q", "ab\"cd"));
    const std::string text = ini.Text();
    EXPECT_EQ(Value(Parsed(text), "Opt", "q"), "ab");
}

// The look-ups stay right while keys are added by the thousand, removed and
// read anew: the first key written is still found after every later one.
TEST(IniFile, FindsEveryKeyThroughGrowthRemovalAndRereading) {
    IniFile ini = Parsed("[gen]\nkeep=1\n[other]\nx=2\n");
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(ini.Write("gen", ("key" + std::to_string(i)).c_str(), "v"));
    EXPECT_EQ(Value(ini, "gen", "key0"), "v");
    EXPECT_EQ(Value(ini, "gen", "key4999"), "v");
    EXPECT_EQ(Value(ini, "gen", "keep"), "1");
    EXPECT_TRUE(ini.Write("gen", "key0", "changed"));
    EXPECT_EQ(Value(ini, "gen", "key0"), "changed");
    // The 5000 new keys plus keep; rewriting key0 replaced its value in place.
    EXPECT_EQ(ini.FindSection("gen")->entries.size(), 5001u);  // a write of a kept key adds none
    EXPECT_TRUE(ini.DeleteKey("gen", "key2500"));
    EXPECT_EQ(Value(ini, "gen", "key2500"), "<none>");
    // A neighbour of the removed key is checked because taking an entry out of the middle shifts
    // the ones behind it.
    EXPECT_EQ(Value(ini, "gen", "key2499"), "v");
    // Adding a section at the front and then removing another both move the remaining sections,
    // and the look-ups must follow.
    EXPECT_TRUE(ini.Write("fresh", "a", "b"));
    EXPECT_TRUE(ini.DeleteSection("other"));
    EXPECT_EQ(Value(ini, "fresh", "a"), "b");
    EXPECT_EQ(Value(ini, "other", "x"), "<none>");
    const std::string text = ini.Text();
    // Parsing into an object already in use must leave no look-up pointing at the earlier entries;
    // the write to key1 afterwards checks that they can still be changed.
    ini.Parse(text.data(), text.size());
    EXPECT_EQ(Value(ini, "gen", "key0"), "changed");
    EXPECT_EQ(Value(ini, "fresh", "a"), "b");
    EXPECT_TRUE(ini.Write("gen", "key1", "again"));
    EXPECT_EQ(Value(ini, "gen", "key1"), "again");
}

TEST(IniFile, KeepsEmbeddedZeroBytesAndSurvivesRandomBytes) {
    // The length is given because the string constructor would otherwise stop at the zero byte
    // inside the literal.
    const std::string withZero("[s]\nk=a\0b\n", 10);
    const IniFile ini = Parsed(withZero);
    ASSERT_NE(ini.Find("s", "k"), nullptr);
    EXPECT_EQ(ini.Find("s", "k")->value, std::string("a\0b", 3));

    // A fixed seed makes the 300 texts the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const char alphabet[] = "[]=;#\r\n \tab\0\xEF\xBB\xBF";
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 200, '\0');
        // Subtracting one leaves out the literal's own terminator but keeps the zero byte in its
        // middle, giving 15 possible bytes.
        for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
        IniFile fuzzed;
        fuzzed.Parse(text.data(), text.size());
        // Whatever parsed writes back and parses again to the same text.
        const std::string once = fuzzed.Text();
        // The second text may be shorter but not longer. Equality is not required, since a value
        // holding a quote is read back just up to that quote.
        EXPECT_EQ(Parsed(once).Text().size() <= once.size(), true);
    }
    IniFile empty;
    // The pointer is null although the length is 5, so the parser must test the pointer before
    // reading.
    empty.Parse(nullptr, 5);
    EXPECT_TRUE(empty.Sections().empty());
}

TEST(IniFile, ReadsAFileAndReportsAMissingOne) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantor_ini_XXXXXX";
    // mkstemp writes the final name over the six X characters, so it needs the string's own
    // writable storage; path then names the real file.
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0);
    const std::string text = "[DEFAULT]\nTrace=1\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);

    // With false the constructor does not read the file, and a look-up does not load it either.
    IniFile later(path.c_str(), false);
    EXPECT_FALSE(later.Loaded());
    EXPECT_EQ(later.FindValue("DEFAULT", "Trace"), nullptr);
    IniFile now(path.c_str(), true);
    EXPECT_TRUE(now.Loaded());
    EXPECT_EQ(Value(now, "DEFAULT", "Trace"), "1");
    // Removing the file lets the same path serve as the missing one below.
    std::remove(path.c_str());

    IniFile missing(path.c_str(), true);
    EXPECT_FALSE(missing.Loaded());
    EXPECT_TRUE(missing.Sections().empty());
    EXPECT_FALSE(missing.Read(nullptr));
}

}  // namespace
