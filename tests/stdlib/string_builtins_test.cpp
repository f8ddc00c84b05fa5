// String builtins over ASCII, multi-byte and malformed UTF-8 (texts cut
// inside a character, lone continuation bytes, overlong forms): positions
// count characters from 1, nothing reads outside the text, and the error
// texts of the builtins that report.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/value/operators.h"
#include "tests/stdlib/stdlib_fixture.h"

namespace {

// Checks the string builtins on valid and broken UTF-8, mostly by tables of these rows. Run calls
// each builtin by name, renders the result with Repr and compares it with the expected text, and
// also requires that no error was reported; failing calls are checked separately through ReportOf.
// The later tests compare two ways of splitting the same text, look at how pieces share a string
// record, and collect callback visits in the global g_visits, which has to be cleared before each
// run.
struct Case {
    const char* builtin;
    std::vector<CValue> args;
    const char* expected;  // strings in quotes, other values as script text
};

class StringBuiltinsTest : public StdlibTest {
protected:
    // Quoting strings keeps the string "1" apart from the number 1 in a comparison. Str takes the
    // bytes by recorded length, so malformed text is compared byte for byte.
    static std::string Repr(const CValue& v) { return v.isString() ? "\"" + Str(v) + "\"" : Show(v); }
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // The rendered arguments serve the failure message only; without them rows of the same
            // builtin could not be told apart.
            std::string args;
            for (const CValue& a : c.args) args += Repr(a) + " ";
            EXPECT_EQ(Repr(Call(c.builtin, c.args)), c.expected) << c.builtin << " " << args;
            EXPECT_FALSE(ErrorOccurred()) << c.builtin << " " << args << LastError();
        }
    }
};

// U+00E9 (2 bytes), U+20AC (3 bytes), U+1F600 (4 bytes).
#define E_ACUTE "\xC3\xA9"
// As macros these join with neighbouring literals at compile time. The literal boundary also ends
// the hex escape, so in EURO "b" the b is not read as a further hex digit.
#define EURO "\xE2\x82\xAC"
#define GRIN "\xF0\x9F\x98\x80"

// Out-of-range positions differ by builtin. string_ord_at gives 0 just past the end and -1 beyond
// that, while string_byte_at clamps, so byte 99 of "abc" is c (99) and byte -1 is a (97).
// string_set_byte_at keeps the low byte of its value: 0x158 stores 0x58, an X. ansi_char makes one
// raw byte, not a UTF-8 character.
TEST_F(StringBuiltinsTest, LengthsAndSingleCharacters) {
    Run({
        {"string_length", {E_ACUTE}, "1"},
        {"string_byte_length", {E_ACUTE}, "2"},
        {"string_length", {"a" EURO GRIN}, "3"},
        {"string_length", {""}, "0"},
        {"string_char_at", {"a" E_ACUTE "b", 2}, "\"" E_ACUTE "\""},
        {"string_char_at", {"abc", 0}, "\"a\""},
        {"string_char_at", {"abc", 4}, "\"\""},
        {"string_char_at", {"x" GRIN, 2}, "\"" GRIN "\""},
        {"string_ord_at", {"ab", 3}, "0"},
        {"string_ord_at", {"ab", 4}, "-1"},
        {"string_ord_at", {"a" EURO, 2}, "8364"},
        {"string_ord_at", {GRIN, -5}, "128512"},
        {"string_byte_at", {E_ACUTE, 2}, "169"},
        {"string_byte_at", {"abc", 99}, "99"},
        {"string_byte_at", {"abc", -1}, "97"},
        {"string_byte_at", {"", 1}, "0"},
        {"string_set_byte_at", {"abc", 2, 0x158}, "\"aXc\""},
        {"ord", {EURO}, "8364"},
        {"ord", {""}, "0"},
        {"chr", {0x20AC}, "\"" EURO "\""},
        {"chr", {0}, "\"\""},
        {"chr", {65}, "\"A\""},
        {"ansi_char", {0xE9}, "\"\xE9\""},
        {"ansi_char", {0x100}, "\"\""},
    });
}

// Position 0 means the start for string_copy and string_insert, but makes string_delete return the
// text unchanged. Counts that run past the end are cut off there. Positions and counts are in
// characters: deleting one character at 2 from the three-character text removes all three bytes of
// the euro sign.
TEST_F(StringBuiltinsTest, CopyDeleteInsert) {
    Run({
        {"string_copy", {"hello", 0, 2}, "\"he\""},
        {"string_copy", {"hello", 9, 2}, "\"\""},
        {"string_copy", {"hello", 2, 0}, "\"\""},
        {"string_copy", {"hello", 4, 99}, "\"lo\""},
        {"string_copy", {"a" E_ACUTE EURO "b", 2, 2}, "\"" E_ACUTE EURO "\""},
        {"string_delete", {"hello", 0, 2}, "\"hello\""},
        {"string_delete", {"hello", 2, 2}, "\"hlo\""},
        {"string_delete", {"hello", 6, 1}, "\"hello\""},
        {"string_delete", {"hello", 4, 99}, "\"hel\""},
        {"string_delete", {E_ACUTE EURO GRIN, 2, 1}, "\"" E_ACUTE GRIN "\""},
        {"string_insert", {"XY", "abc", 0}, "\"XYabc\""},
        {"string_insert", {"XY", "abc", 2}, "\"aXYbc\""},
        {"string_insert", {"XY", "abc", 4}, "\"abcXY\""},
        {"string_insert", {"XY", "abc", 40}, "\"abcXY\""},
        {"string_insert", {"-", E_ACUTE EURO, 2}, "\"" E_ACUTE "-" EURO "\""},
    });
}

// string_count counts overlapping matches: "aa" is found in "aaaa" at 1, 2 and 3. An empty pattern
// is found at 1 and counts once per character. A start of -1 finds nothing going forward, although
// 0 acts as 1, and a backward search that starts past the end begins at the last character.
TEST_F(StringBuiltinsTest, SearchingAndCounting) {
    Run({
        {"string_pos", {"", "abc"}, "1"},
        {"string_pos", {"c", "abc"}, "3"},
        {"string_pos", {"abcd", "abc"}, "0"},
        {"string_pos", {"b", E_ACUTE EURO "b"}, "3"},
        {"string_pos", {EURO, "xx" EURO}, "3"},
        {"string_pos_ext", {"a", "abab", 2}, "3"},
        {"string_pos_ext", {"a", "abab", 0}, "1"},
        {"string_pos_ext", {"a", "abab", -1}, "0"},
        {"string_pos_ext", {"a", "abab", 9}, "0"},
        {"string_last_pos", {"a", "abab"}, "3"},
        {"string_last_pos", {"a", ""}, "0"},
        {"string_last_pos_ext", {"c", "abc", 10}, "3"},
        {"string_last_pos_ext", {"a", "abab", 2}, "1"},
        {"string_last_pos_ext", {"a", "abc", 0}, "0"},
        {"string_count", {"aa", "aaaa"}, "3"},
        {"string_count", {"aa", "aaa"}, "2"},
        {"string_count", {"", E_ACUTE "ab"}, "3"},
        {"string_count", {EURO, EURO "x" EURO}, "2"},
        {"string_starts_with", {"abc", "ab"}, "1"},
        {"string_starts_with", {"abc", ""}, "1"},
        {"string_starts_with", {"ab", "abc"}, "0"},
        {"string_ends_with", {"abc", "bc"}, "1"},
        {"string_ends_with", {"bc", "abc"}, "0"},
    });
}

// Unlike counting, replacing goes on after the end of each match: in "aaa" the first "aa" becomes
// b and the single a left over stays. An empty pattern returns the text unchanged.
TEST_F(StringBuiltinsTest, Replacing) {
    Run({
        {"string_replace_all", {"aaa", "aa", "b"}, "\"ba\""},
        {"string_replace_all", {"abcabc", "b", ""}, "\"acac\""},
        {"string_replace_all", {"abc", "", "x"}, "\"abc\""},
        {"string_replace_all", {E_ACUTE "x" E_ACUTE, E_ACUTE, "e"}, "\"exe\""},
        {"string_replace", {"abab", "b", "XY"}, "\"aXYab\""},
        {"string_replace", {"abab", "q", "XY"}, "\"abab\""},
        // A byte pattern inside a multi-byte character is no match.
        {"string_replace_all", {EURO, "\x82", "!"}, "\"" EURO "\""},
        {"string_repeat", {"ab", 3}, "\"ababab\""},
        {"string_repeat", {"ab", 0}, "\"\""},
        {"string_repeat", {"ab", -2}, "\"\""},
    });
}

TEST_F(StringBuiltinsTest, RepeatCountsThatOverflowAreRefusedBeforeAllocating) {
    CValue result;
    // 8 bytes times 0x7FFFFFFF is 2^34 - 8, whose low 32 bits read as -8 in a signed int. The size
    // must therefore be checked in a wider type before memory is requested.
    const std::string error = ReportOf([&] { result = Call("string_repeat", {"abcdefgh", 0x7FFFFFFF}); });
    EXPECT_NE(error, "") << "a text of 16 GiB is refused with a report";
}

// A mapped character may need fewer bytes than the original, so output length cannot be taken from
// input length. The letter and digit filters keep ASCII only and drop the accented e. In
// string_hash_to_newline a # becomes CR LF, and a backslash before it leaves a plain #.
TEST_F(StringBuiltinsTest, CaseMappingFiltersAndHashes) {
    Run({
        {"string_upper", {"abc xyz"}, "\"ABC XYZ\""},
        {"string_lower", {"ABC " E_ACUTE "\xC3\x89"}, "\"abc " E_ACUTE E_ACUTE "\""},
        {"string_upper", {E_ACUTE}, "\"\xC3\x89\""},
        // U+0130 (2 bytes) lowers to i (1 byte); U+1E9E lowers to U+00DF.
        {"string_lower", {"\xC4\xB0"}, "\"i\""},
        {"string_lower", {"\xE1\xBA\x9E"}, "\"\xC3\x9F\""},
        // Above U+FFFF: U+10400 DESERET CAPITAL LONG I lowers to U+10428.
        {"string_lower", {"\xF0\x90\x90\x80"}, "\"\xF0\x90\x90\xA8\""},
        {"string_digits", {"a1" E_ACUTE "2b3"}, "\"123\""},
        {"string_letters", {"a1" E_ACUTE "2b3"}, "\"ab\""},
        {"string_lettersdigits", {"a1-" E_ACUTE "_b"}, "\"a1b\""},
        {"string_hash_to_newline", {"a#b"}, "\"a\r\nb\""},
        {"string_hash_to_newline", {"a\\#b#"}, "\"a#b\r\n\""},
    });
}

// Missing bytes of a cut character count as zero bits: E2 82 decodes to 0x2000 + 0x80 = 8320, and
// F0 9F to 0x1F000 = 126976. A lone 0x80 takes the following byte into its character, so in the
// bytes 80 61 62 the a cannot be found and b is at position 2. The overlong C0 AF gives 0x2F,
// which is 47.
TEST_F(StringBuiltinsTest, MalformedTextStaysInsideItsBytes) {
    Run({
        // Cut inside a character at the end: the character ends with the text.
        {"string_length", {"a\xE2\x82"}, "2"},
        {"string_char_at", {"a\xE2\x82", 2}, "\"\xE2\x82\""},
        {"string_ord_at", {"a\xE2\x82", 2}, "8320"},
        {"string_ord_at", {"a\xE2\x82", 3}, "0"},
        {"string_copy", {"a" GRIN, 2, 5}, "\"" GRIN "\""},
        {"string_copy", {"a\xF0\x9F", 2, 5}, "\"\xF0\x9F\""},
        {"string_upper", {"a\xE2\x82"}, "\"A\xE2\x82\""},
        {"string_count", {"", "a\xF0"}, "2"},
        {"string_pos", {"\x82", "a\xE2\x82"}, "0"},
        {"string_replace_all", {"\xE2\x82", "\xE2", "x"}, "\"x\x82\""},
        {"ord", {"\xF0\x9F"}, "126976"},
        // A lone continuation byte counts as a two-byte character by its bits.
        {"string_length", {"\x80" "ab"}, "2"},
        {"string_char_at", {"\x80" "ab", 1}, "\"\x80" "a\""},
        {"string_pos", {"a", "\x80" "ab"}, "0"},
        {"string_pos", {"b", "\x80" "ab"}, "2"},
        // Overlong forms decode leniently and are not rejected.
        {"ord", {"\xC0\xAF"}, "47"},
        {"string_length", {"\xC0\xAF" "x"}, "2"},
        {"string_trim", {"\xC2\xA0x\xC2"}, "\"x\xC2\""},
    });
}

// Without a list, Unicode spaces go too: here U+00A0, U+2003, U+3000 and the byte order mark
// U+FEFF. With a list, entries are tried again until none matches, whatever their order: "--=a="
// loses both dashes and then the equals sign, although "=" is listed first.
TEST_F(StringBuiltinsTest, Trimming) {
    Run({
        {"string_trim", {"\t x\xC2\xA0"}, "\"x\""},
        {"string_trim", {"\xE2\x80\x83y\xE3\x80\x80\xEF\xBB\xBF"}, "\"y\""},
        {"string_trim_start", {"  a  "}, "\"a  \""},
        {"string_trim_end", {"  a  "}, "\"  a\""},
        {"string_trim", {"   "}, "\"\""},
        {"string_trim", {"xxaxx", ArrayOf({"x"})}, "\"a\""},
        {"string_trim", {"abXab", ArrayOf({"ab", "a"})}, "\"X\""},
        {"string_trim_start", {"--=a=", ArrayOf({"=", "-"})}, "\"a=\""},
        {"string_trim_end", {"a==", ArrayOf({"=="})}, "\"a\""},
        // An empty entry is taken as absent (it would match everywhere).
        {"string_trim", {"xax", ArrayOf({"", "x"})}, "\"a\""},
        {"string_trim", {"a", ArrayOf({""})}, "\"a\""},
    });
}

TEST_F(StringBuiltinsTest, TrimmingErrors) {
    struct ErrorCase {
        const char* builtin;
        std::vector<CValue> args;
        const char* message;
    };
    // Messages are compared whole, so spacing counts. A single non-string entry spoils a trim
    // list, as in {"x", 3}. string_concat_ext and string_join_ext both report as string_build_ext.
    // Writing a byte just past the end is an error, whereas reading there clamps.
    const ErrorCase cases[] = {
        {"string_trim", {}, "string_trim :: function expects either 1 or 2 arguments"},
        {"string_trim_start", {"a", ArrayOf({}), 3}, "string_trim_start:: function expects either 1 or 2 arguments"},
        {"string_trim_end", {}, "string_trim_end :: function expects either 1 or 2 arguments"},
        {"string_trim", {"a", ArrayOf({"x", 3})}, "string_trim :: argument1 should be an array of strings"},
        {"string_trim_start", {"a", ArrayOf({3})}, "string_trim_start :: argument1 should be an array of strings"},
        {"string_trim_end", {"a", ArrayOf({3})}, "string_trim_end :: argument1 should be an array of strings"},
        {"string_set_byte_at", {"abc", 4, 65}, "string_set_byte_at : index beyond end of string"},
        {"string_concat", {}, "string_concat :: needs at least 1 argument to operate on"},
        {"string_concat_ext", {"x"}, "string_build_ext :: argument 0 is not an array"},
        {"string_join_ext", {"-", 5}, "string_build_ext :: argument 1 is not an array"},
        {"string_split_ext", {"a", "b"}, "string_split_ext :: argument 1 is not an array"},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(ReportOf([&] { Call(c.builtin, c.args); }), c.message) << c.builtin;
}

// A split limit counts cuts, not pieces: with 1, "a,,b" gives "a" and ",b", and with 0 the whole
// text. For joins the numbers are a start index from 0 and a count; a negative start counts from
// the end, and a negative count walks backwards, so start 2 with -2 takes elements 2 and 1, giving
// "3-2".
TEST_F(StringBuiltinsTest, SplittingAndJoining) {
    Run({
        {"string_split", {"a,,b", ","}, "[ \"a\",\"\",\"b\" ]"},
        {"string_split", {"a,,b", ",", true}, "[ \"a\",\"b\" ]"},
        {"string_split", {"a,,b", ",", false, 1}, "[ \"a\",\",b\" ]"},
        {"string_split", {"a,,b", ",", false, 0}, "[ \"a,,b\" ]"},
        {"string_split", {"a,b", ""}, "[ \"a,b\" ]"},
        {"string_split", {",", ","}, "[ \"\",\"\" ]"},
        {"string_split", {E_ACUTE "," EURO, ","}, "[ \"" E_ACUTE "\",\"" EURO "\" ]"},
        {"string_split_ext", {"a-b=c", ArrayOf({"=", "", "-"})}, "[ \"a\",\"b\",\"c\" ]"},
        {"string_split_ext", {"a--b", ArrayOf({"--", "-"}), true}, "[ \"a\",\"b\" ]"},
        {"string_join", {"-", 1, 2, 3}, "\"1-2-3\""},
        {"string_join", {"-"}, "\"\""},
        {"string_join", {", ", "a", 1.5}, "\"a, 1.50\""},
        {"string_join_ext", {"-", ArrayOf({1, 2, 3}), 2, -2}, "\"3-2\""},
        {"string_join_ext", {"-", ArrayOf({1, 2, 3}), -2}, "\"2-3\""},
        {"string_join_ext", {"-", ArrayOf({1, 2, 3}), 1, 1}, "\"2\""},
        // A backward run from the end starts past the last element: skipped.
        {"string_join_ext", {"-", ArrayOf({1, 2, 3}), 3, -2}, "\"3\""},
        // Runs of strings only are measured first and written once.
        {"string_join_ext", {"-", ArrayOf({"a", "", E_ACUTE, GRIN "x"})}, "\"a--" E_ACUTE "-" GRIN "x\""},
        {"string_join_ext", {", ", ArrayOf({"x", "y", "z"}), 2, -2}, "\"z, y\""},
        {"string_join_ext", {"", ArrayOf({"x", "y"})}, "\"xy\""},
        {"string_join_ext", {"-", ArrayOf({})}, "\"\""},
        {"string_join_ext", {"-", ArrayOf({"a", "b"}), 5}, "\"\""},
        {"string_join_ext", {7, ArrayOf({"a", "b"})}, "\"a7b\""},
        {"string_join_ext", {"-", ArrayOf({"a", 1, "b"})}, "\"a-1-b\""},
        {"string_concat", {"a", 1, "b"}, "\"a1b\""},
        {"string_concat_ext", {ArrayOf({"x", "y", "z"}), 1}, "\"yz\""},
        {"string_concat_ext", {ArrayOf({"x", "y", "z"}), 0, -1}, "\"x\""},
    });
}

// One delimiter that starts with an ASCII byte is searched eight bytes at a
// time; two delimiters take the character-by-character path. Both must cut
// the same pieces, also where a lead byte swallows a delimiter byte that
// follows it (a malformed text) and in texts longer than one step.
TEST_F(StringBuiltinsTest, OneDelimiterSplitsAsTheGeneralPathDoes) {
    std::string longWords;
    // Every seventh word begins with a three-byte character and the numbers have one or two
    // digits, so the spaces fall at shifting offsets within the eight-byte steps.
    for (int i = 0; i < 300; ++i) longWords += (i % 7 == 0 ? EURO "w" : "word") + std::to_string(i % 13) + " ";
    // A run this long makes the search pass many steps without a hit.
    const std::string longRun(1000, 'x');
    struct SplitCase {
        std::string text;
        std::string delim;
    };
    const SplitCase cases[] = {
        {"", " "},
        {" ", " "},
        {"abcdefgh ijklmnop", " "},
        {"abcdefghijklmnop ", " "},
        {"        ", " "},
        {longWords, " "},
        {longRun + " " + longRun, " "},
        {longRun, " "},
        {"aaaaaaaaÃ bbbbbbbbbbbbbbbb cc", " "},   // the space after the lead byte is not a character start
        {"â aaaaaaaaaaaaað bcd e", " "},
        {"abcdefgh" E_ACUTE "ijklmnop" EURO " q " GRIN "rstuvwxyz", " "},
        {"one--two-three----fourfivesix--", "--"},
        {"x,y,,z,,,,,,,,,,,,,w", ","},
    };
    // This second delimiter occurs in none of the texts. It cannot add a cut and serves only to
    // force the general path.
    const std::string never = "\x01never";
    for (const SplitCase& c : cases) {
        for (const bool removeEmpty : {false, true}) {
            // INT32_MAX is out of reach for these texts and so acts as no limit; 3 makes both
            // paths stop early and keep the uncut rest as the last piece.
            for (const int maxSplits : {INT32_MAX, 3}) {
                const CValue fast = Call("string_split", {c.text.c_str(), c.delim.c_str(), removeEmpty, maxSplits});
                const CValue general = Call("string_split_ext", {c.text.c_str(), ArrayOf({c.delim.c_str(), never.c_str()}),
                                                                 removeEmpty, maxSplits});
                // The rendered arrays are compared, so the number of pieces, their order and the
                // empty ones must all agree. The message shows only the first 40 bytes of a long
                // text.
                EXPECT_EQ(Show(fast), Show(general)) << c.text.substr(0, 40) << " / " << c.delim;
            }
        }
        // Joined again with the delimiter, the pieces give back the text.
        const CValue pieces = Call("string_split", {c.text.c_str(), c.delim.c_str()});
        // This holds because the split above neither drops empty pieces nor limits the cuts. It
        // catches a mistake that both paths might share.
        EXPECT_EQ(Str(Call("string_join_ext", {c.delim.c_str(), pieces})), c.text) << c.text.substr(0, 40);
    }
    EXPECT_FALSE(ErrorOccurred()) << LastError();
}

// Repeated short pieces share one record; a piece changed afterwards (a byte
// set, a text appended) leaves the other pieces of the same bytes as they were.
TEST_F(StringBuiltinsTest, RepeatedPiecesShareARecordThatNoneOfThemChanges) {
    CValue parts = Call("string_split", {"ab ab ab", " "});
    ASSERT_EQ(Show(parts), "[ \"ab\",\"ab\",\"ab\" ]");
    // Points into the array owned by parts, so parts has to stay alive while the elements are
    // used.
    RValue* elements = parts.raw()->arr->m_elements;
    EXPECT_EQ(elements[0].str, elements[1].str);
    // The three elements hold one reference each. At least 3 is asked, not exactly 3, as another
    // holder of the record is allowed.
    EXPECT_GE(elements[0].str->m_refCount.load(), 3);
    RValue tail;
    RValue_InitConstString(&tail, "cd");
    // The first element has to move to a record of its own here. Appending in place would turn the
    // other two into "abcd" as well, which the last check would show.
    RValue_AddAssign(&elements[0], &tail);
    RValue_FreeIfNeeded(&tail);
    EXPECT_EQ(Show(parts), "[ \"abcd\",\"ab\",\"ab\" ]");
}

// string_foreach calls a builtin per character: recorded through a test builtin.
std::vector<std::string> g_visits;
// Joins the arguments with "@", so a character and its position are stored as "a@1". The result is
// set to undefined.
void RecordVisit(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    RValue_InitUndefined(result);
    std::string entry;
    for (int i = 0; i < argc; ++i) {
        StringBuilder b;
        b.AppendValue(&args[i]);
        entry += std::string(i ? "@" : "") + b.Text();
        b.Free();
    }
    g_visits.push_back(entry);
}

TEST_F(StringBuiltinsTest, ForeachVisitsTheChosenCharacters) {
    // SetUp frees the function table and fills it again for each test, so the extra builtin is
    // added here, before its index is looked up.
    RegisterBuiltins({{"test_record_visit", RecordVisit, -1}});
    const CValue fn(static_cast<double>(Function_IndexOf("test_record_visit")));
    // The extra arguments are the start position and the count. Position -1 is the last character
    // and a negative count goes backwards, so {-1, -2} visits c and then the accented e. 0 acts as
    // 1, and a start past the end visits nothing, even backwards.
    struct ForeachCase {
        std::vector<CValue> extra;
        std::vector<std::string> visits;
    } cases[] = {
        {{}, {"a@1", E_ACUTE "@2", "c@3"}},
        {{2}, {E_ACUTE "@2", "c@3"}},
        {{-1, -2}, {"c@3", E_ACUTE "@2"}},
        {{0, 1}, {"a@1"}},
        {{9, -1}, {}},
    };
    for (const ForeachCase& c : cases) {
        // The list is global and the callback only appends, so visits of the previous row would
        // otherwise remain in it.
        g_visits.clear();
        std::vector<CValue> args = {"a" E_ACUTE "c", fn};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        EXPECT_TRUE(Call("string_foreach", args).isUndefined());
        EXPECT_EQ(g_visits, c.visits);
    }
}

}  // namespace
