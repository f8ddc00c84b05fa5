// Operating-system builtins: URL opening (scheme filter, argument vector,
// bare file names), hashing and base64 of texts and files, cloud, analytics,
// network and clipboard builtins, called through the function table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/core/display_state.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/file/file_state.h"
#include "engine/host/host_state.h"
#include "engine/host/os_builtins.h"
#include "engine/host/os_builtins_display.h"
#include "engine/file/async_request.h"
#include "engine/room/view_mapping.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/value/value.h"
#include "tests/support/host_service_functions.h"
#include "tests/support/value_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One entry per recorded spawn, holding that call's whole argument vector. It is a global because
// the provider takes a plain function pointer, which has no fixture to write into.
std::vector<std::vector<std::string>> g_spawned;
// The answer RecordSpawn gives its caller. A test sets it to false to play a program that will not
// start, and SetUp puts it back to true.
bool g_spawnWorks = true;

// Stands in for starting a program. It walks argv up to the closing null and copies each text, so
// the record stays valid after the caller's pointers are gone. The call is recorded even when the
// answer is false.
bool RecordSpawn(const char* const* argv) {
    std::vector<std::string> call;
    for (const char* const* p = argv; *p != nullptr; ++p) call.emplace_back(*p);
    g_spawned.push_back(call);
    return g_spawnWorks;
}

// An argument or result value that frees itself.
struct Value {
    RValue v;
    Value() { RValue_InitUnset(&v); }
    explicit Value(double d) { RValue_InitReal(&v, d); }
    explicit Value(const char* text) {
        // The value needs a defined kind before a text is stored in it, so it starts unset.
        RValue_InitUnset(&v);
        RValue_SetString(&v, text);
    }
    // Braced argument lists copy their elements into the vector, so copies are routine here. Each
    // copy goes through RValue_CopyConstruct because each one is also freed by its own destructor.
    Value(const Value& other) { RValue_CopyConstruct(&v, &other.v); }
    ~Value() { RValue_FreeIfNeeded(&v); }
    std::string Text() const { return RValue_GetStringOrEmpty(&v); }
};

// Gives each test a freshly filled function table, an empty spawn record and a private directory
// tree, with RecordSpawn in place of real program starts.
class OsBuiltinsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // The table is emptied before the two register calls, so lookups find entries made by this
        // SetUp and not ones left by an earlier test.
        Function_FreeTable();
        Zumo_RegisterBuiltins();
        Misc_RegisterClipboardBuiltins();
        g_spawned.clear();
        g_spawnWorks = true;
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        m_root = std::filesystem::temp_directory_path() / ("os_builtins_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root / "save");
        std::filesystem::create_directories(m_root / "bundle");
        // Both roots lie below m_root, so a file written straight into m_root exists on disk but
        // belongs to neither area. The path tests rely on this.
        OSFile_SetRoots((m_root / "save").c_str(), (m_root / "bundle").c_str());
    }
    // The roots are cleared before the directory behind them is removed, and the base class is
    // torn down last because it was set up first.
    void TearDown() override {
        OSFile_SetRoots("", "");
        File_ResetState();
        Function_FreeTable();
        std::filesystem::remove_all(m_root);
        ValueTest::TearDown();
    }

    // Calls the registered builtin with the arguments; `result` starts as given.
    Value Call(const char* name, std::vector<Value> args = {}, Value result = Value(-7.0)) {
        const int32_t index = Function_IndexOf(name);
        EXPECT_GE(index, 0) << name << " is not registered";
        // EXPECT_GE records the failure but goes on, and ASSERT cannot be used in a function that
        // returns a value. This return keeps a negative index away from Function_GetEntry.
        if (index < 0) return result;
        std::vector<RValue> raw;
        // The routine wants a contiguous RValue array, so the wrapped values are lined up here.
        // args keeps ownership and lives until Call returns, after the routine has finished.
        for (Value& a : args) raw.push_back(a.v);
        // The result goes in holding -7 unless the test gives another value, so a builtin that
        // writes nothing is not mistaken for one that answers 0.
        Function_GetEntry(index)->routine(&result.v, nullptr, nullptr, static_cast<int>(raw.size()),
                                          raw.empty() ? nullptr : raw.data());
        return result;
    }

    void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the bytes exact for the digest tests. The unnamed stream is destroyed
        // at the end of the statement, which closes the file before a builtin reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path m_root;
    // Declared before m_spawn, which holds its address. Members are destroyed in reverse order, so
    // the provider outlives the scope that refers to it.
    SpawnFunctionProvider m_recordSpawn{RecordSpawn};
    ProviderScope<ISpawnProvider> m_spawn{Spawn_SetProvider, &m_recordSpawn};
};

// --- url_open ------------------------------------------------------------------------

struct UrlCase {
    const char* url;
    // 0 when the URL was handed on, 1 when it was turned down without an error.
    double result;
    bool spawned;
};

// Covers two outcomes: an allowed scheme gives 0 and one spawn, while another scheme such as ftp
// gives 1, a console line and no spawn.
TEST_F(OsBuiltinsTest, UrlOpenPassesAllowedUrlsUnchangedAsOneArgument) {
    const UrlCase cases[] = {
        {"https://example.com//a//b", 0, true},  // doubled slashes stay
        {"HTTP://Example.com/", 0, true},
        {"mailto:someone@example.com", 0, true},
        {"https://x.test/a b\"c;rm -rf ~ $(id)", 0, true},
        {"http://x.test/back\\slash", 0, true},
        {"ftp://example.com/file", 1, false},
        {"steam://run/1", 1, false},
    };
    for (const UrlCase& c : cases) {
        // Cleared for each case so that the size check below counts this URL's spawns alone.
        g_spawned.clear();
        ConsoleCapture debug(DebugConsole);
        Value result = Call("url_open", {Value(c.url)});
        EXPECT_EQ(RValue_Kind(&result.v), VALUE_REAL);
        EXPECT_EQ(result.v.real, c.result) << c.url;
        if (c.spawned) {
            ASSERT_EQ(g_spawned.size(), 1u) << c.url;
            // Two elements exactly: the program and the untouched URL. The case with spaces, a
            // quote, a semicolon and $(id) would fail here if the text were split, quoted or
            // expanded on the way.
            EXPECT_THAT(g_spawned[0], ElementsAre("xdg-open", c.url));
        } else {
            EXPECT_TRUE(g_spawned.empty()) << c.url;
            EXPECT_EQ(debug.Text(), "OpenURL: Only http, https and mailto URLs can be opened.\n");
        }
        // A refused scheme is reported on the debug console and through the result, not as a
        // runtime error.
        EXPECT_FALSE(ErrorOccurred()) << c.url;
    }
}

// These schemes take a harder path than ftp does: a runtime error is raised and the result is 0,
// not 1. The mixed spellings show that letter case does not matter.
TEST_F(OsBuiltinsTest, UrlOpenRefusesFileAndScriptSchemesWithAnError) {
    for (const char* url : {"file:///etc/passwd", "FILE:/x", "javascript:alert(1)", "JavaScript:/x"}) {
        std::string error = ReportOf([&] {
            Value result = Call("url_open", {Value(url)});
            EXPECT_EQ(result.v.real, 0.0);
        });
        EXPECT_EQ(error, "Requested URI protocol is not supported.") << url;
    }
    // The record is not cleared inside the loop, so this one check covers all four URLs.
    EXPECT_TRUE(g_spawned.empty());
}

TEST_F(OsBuiltinsTest, UrlOpenChecksItsArguments) {
    EXPECT_EQ(ReportOf([&] { Call("url_open"); }), "Illegal argument count");
    EXPECT_EQ(ReportOf([&] { Call("url_open", {Value("http://a"), Value("b")}); }), "Illegal argument count");
    // The argument count is right here, so the number reaches the type check. It is not converted
    // to text.
    EXPECT_EQ(ReportOf([&] { Call("url_open", {Value(3.0)}); }), "Illegal argument type");
    EXPECT_TRUE(g_spawned.empty());
}

TEST_F(OsBuiltinsTest, UrlOpenVariantsUseOnlyTheUrl) {
    // The target and option arguments are accepted but do not reach the argument vector, as the
    // two-element matches below show.
    Value ext = Call("url_open_ext", {Value("https://a.test"), Value("_blank")});
    Value full = Call("url_open_full", {Value("https://b.test"), Value("_self"), Value("width=10")});
    EXPECT_EQ(ext.v.real, 0.0);
    EXPECT_EQ(full.v.real, 0.0);
    ASSERT_EQ(g_spawned.size(), 2u);
    EXPECT_THAT(g_spawned[0], ElementsAre("xdg-open", "https://a.test"));
    EXPECT_THAT(g_spawned[1], ElementsAre("xdg-open", "https://b.test"));
    // Both names must lead to the same routine, so a change to one is a change to the other.
    EXPECT_EQ(Function_GetEntry(Function_IndexOf("Zumo_OpenURL_full"))->routine,
              Function_GetEntry(Function_IndexOf("url_open_full"))->routine);
}

TEST_F(OsBuiltinsTest, UrlOpenReportsAFailedStart) {
    g_spawnWorks = false;
    ConsoleCapture debug(DebugConsole);
    // The result is the same 1 that a refused scheme gives. The console text is what tells the two
    // apart.
    EXPECT_EQ(Call("url_open", {Value("https://a.test")}).v.real, 1.0);
    EXPECT_EQ(debug.Text(), "OpenURL: Failed to start xdg-open.\n");
}

TEST_F(OsBuiltinsTest, UrlOpenOfBareNames) {
    EXPECT_EQ(ReportOf([&] { Call("url_open", {Value("missing.html")}); }),
              "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or "
              "included file.");
    // A name that leaves the save area is no file of it.
    WriteFile(m_root / "outside.html", "x");
    // The file does exist one level above the save area, so the error comes from the path leaving
    // that area and not from a missing file.
    EXPECT_THAT(ReportOf([&] { Call("url_open", {Value("../outside.html")}); }), HasSubstr("Protocol missing"));
    // A drive letter's colon does not make a scheme.
    EXPECT_THAT(ReportOf([&] { Call("url_open", {Value("C:/games/x.html")}); }), HasSubstr("Protocol missing"));
    // A saved file is found, but file URLs are not handed to the browser.
    WriteFile(m_root / "save" / "page.html", "<p>");
    ConsoleCapture debug(DebugConsole);
    // The inner check sees the result 1 and the outer one sees no error text. A found file
    // therefore ends differently from an unknown name, which raises the protocol error.
    EXPECT_EQ(ReportOf([&] { EXPECT_EQ(Call("url_open", {Value("page.html")}).v.real, 1.0); }), "");
    EXPECT_TRUE(g_spawned.empty());
}

TEST(OsSpawnTest, StartsProgramsFromAnArgumentVector) {
    // This test has no fixture, so it puts the engine's own provider in place itself and starts
    // real processes.
    const ProviderScope<ISpawnProvider> programSpawn{Spawn_SetProvider, &Spawn_EngineProvider()};
    // The program true ignores its arguments and succeeds. The second text holds spaces and a
    // semicolon, and still counts as one argument.
    const char* works[] = {"true", "ignored argument; not a shell", nullptr};
    EXPECT_TRUE(OS_Spawn(works));
    // A path that cannot be executed has to come back to the caller as false.
    const char* missing[] = {"/nonexistent/program", nullptr};
    EXPECT_FALSE(OS_Spawn(missing));
    // The closing null comes first, so there is no program name to start.
    const char* empty[] = {nullptr};
    EXPECT_FALSE(OS_Spawn(empty));
}

// Calls the filter directly, without the function table or a spawn, to pin down how the scheme is
// matched.
TEST(OpenUrlFilterTest, AllowsOnlyWebAndMailSchemes) {
    EXPECT_TRUE(OpenURL_IsAllowed("http://a"));
    EXPECT_TRUE(OpenURL_IsAllowed("HTTPS://a"));
    EXPECT_TRUE(OpenURL_IsAllowed("MailTo:a@b"));
    // The scheme name alone is not enough, and in the next case a longer word that begins with
    // http does not match either.
    EXPECT_FALSE(OpenURL_IsAllowed("https"));
    EXPECT_FALSE(OpenURL_IsAllowed("httpx://a"));
    // The scheme has to begin at the first character, so a leading dash or space is refused and
    // not skipped.
    EXPECT_FALSE(OpenURL_IsAllowed("-https://a"));
    EXPECT_FALSE(OpenURL_IsAllowed(" http://a"));
    EXPECT_FALSE(OpenURL_IsAllowed("file:///a"));
    // A null URL is a valid question with the answer false.
    EXPECT_FALSE(OpenURL_IsAllowed(nullptr));
}

// --- hashing and base64 ------------------------------------------------------------------

struct HashCase {
    const char* builtin;
    const char* text;
    // The expected digest as lower-case hexadecimal text, compared exactly.
    const char* digest;
};

// The utf8 builtins hash the text's bytes as they stand, while the unicode ones hash it converted
// to UTF-16. The sample of a, U+1F600 and U+00E9 is 7 bytes in UTF-8 but 4 units in UTF-16, since
// the middle character needs two.
TEST_F(OsBuiltinsTest, TextDigestsOfUtf8AndUtf16) {
    // The stray-byte text is written as two literals because a hexadecimal escape takes in every
    // hex digit that follows, and the letter b is one.
    const HashCase cases[] = {
        {"md5_string_utf8", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5_string_utf8", "a\xF0\x9F\x98\x80\xC3\xA9", "7e01dd626b7f95b5f1e11830941acc8c"},
        {"sha1_string_utf8", "The quick brown fox jumps over the lazy dog",
         "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {"md5_string_unicode", "abc", "ce1473cf80c6b3fda8e3dfc006adc315"},
        // U+1F600 becomes a surrogate pair.
        {"sha1_string_unicode", "a\xF0\x9F\x98\x80\xC3\xA9", "5ca79a1524f8ea49c1dca71244b120a98301c4be"},
        // A stray continuation byte becomes U+FFFD.
        {"sha1_string_unicode", "a\x80" "b", "c78f0b0a4f47d9eeac803d38c8bbf0ddce3b3db0"},
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(Call(c.builtin, {Value(c.text)}).Text(), c.digest) << c.builtin << " " << c.text;
    }
}

TEST_F(OsBuiltinsTest, Base64BuiltinsRoundTripAndStopAtZeroBytes) {
    EXPECT_EQ(Call("base64_encode", {Value("hello")}).Text(), "aGVsbG8=");
    EXPECT_EQ(Call("base64_decode", {Value("aGVsbG8=")}).Text(), "hello");
    // The decoded data has five bytes, but the result is a text that ends at its first zero byte,
    // so two characters remain.
    EXPECT_EQ(Call("base64_decode", {Value("YWIAY2Q=")}).Text(), "ab");  // "ab\0cd"
    EXPECT_EQ(Call("base64_decode", {Value("")}).Text(), "");
    std::string big(300000, 'z');
    // One odd byte in a uniform text makes a shifted or dropped block show up in the round trip.
    big[1234] = 'Q';
    Value encoded = Call("base64_encode", {Value(big.c_str())});
    // 300000 bytes are 100000 groups of three, and each group becomes four characters. The exact
    // 400000 also rules out padding and line breaks.
    EXPECT_EQ(encoded.Text().size(), 400000u);
    EXPECT_EQ(Call("base64_decode", {encoded}).Text(), big);
}

TEST_F(OsBuiltinsTest, FileDigestsPreferTheSaveAreaThenTheBundle) {
    std::string large(5000, 'k');
    // The bytes on either side of offset 2048 differ from the filler and from each other, so
    // losing, repeating or swapping data there changes the digest.
    large[2047] = 'A';
    large[2048] = 'B';
    WriteFile(m_root / "save" / "data" / "both.bin", large);
    // The same relative name with other contents, so the digest shows which area was read.
    WriteFile(m_root / "bundle" / "data" / "both.bin", "bundle copy");
    WriteFile(m_root / "bundle" / "only_bundle.txt", "abc");
    WriteFile(m_root / "secret.txt", "abc");

    EXPECT_EQ(Call("md5_file", {Value("data/both.bin")}).Text(), Hash_MD5Hex(large.data(), large.size()));
    // A backslash works as a separator and leads to the same saved file.
    EXPECT_EQ(Call("sha1_file", {Value("data\\both.bin")}).Text(), Hash_SHA1Hex(large.data(), large.size()));
    // There is no saved file of this name, so the lookup falls through to the bundle.
    EXPECT_EQ(Call("md5_file", {Value("only_bundle.txt")}).Text(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Call("sha1_file", {Value("only_bundle.txt")}).Text(), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Names that must give an empty text: one that does not exist, two that climb out of the area,
    // a directory, and an empty name. In data/../../secret.txt the first step up returns to the
    // save area and the second leaves it, reaching a file that does exist.
    for (const char* name : {"missing.txt", "../secret.txt", "data/../../secret.txt", "data", ""}) {
        EXPECT_EQ(Call("md5_file", {Value(name)}).Text(), "") << name;
        EXPECT_EQ(Call("sha1_file", {Value(name)}).Text(), "") << name;
    }
    std::string absolute = (m_root / "secret.txt").string();
    // An absolute path to an existing file outside both areas gives no digest either.
    EXPECT_EQ(Call("md5_file", {Value(absolute.c_str())}).Text(), "");
}

// --- cloud, analytics, network ---------------------------------------------------------

TEST_F(OsBuiltinsTest, CloudBuiltinsReturnTheNextRequestIdAndStartNothing) {
    // Peeking does not use the id up, which is why the calls below can all be compared with this
    // one value.
    const int32_t next = Async_PeekNextId();
    EXPECT_EQ(Call("cloud_synchronise").v.real, next);
    EXPECT_EQ(Call("cloud_string_save", {Value("text"), Value(1.0)}).v.real, next);
    WriteFile(m_root / "save" / "slot.sav", "data");
    EXPECT_EQ(Call("cloud_file_save", {Value("slot.sav"), Value("desc")}).v.real, next);
    // No request may be left waiting, since nothing would complete it.
    EXPECT_EQ(Async_RequestCount(), 0u);
    EXPECT_EQ(Async_Dispatch(nullptr), 0);
    HTTP_REQ_CONTEXT request(nullptr, nullptr, nullptr, false);
    // A real request made afterwards still receives the id the cloud builtins returned, which
    // shows that none of them consumed it.
    EXPECT_EQ(request.id, next);
}

TEST_F(OsBuiltinsTest, CloudBuiltinsCheckTheirArguments) {
    // The 0 is written by the builtin even on the error path, because Call starts the result at
    // -7.
    EXPECT_EQ(ReportOf([&] { EXPECT_EQ(Call("cloud_string_save", {Value("a")}).v.real, 0.0); }),
              "Illegal argument count");
    EXPECT_EQ(ReportOf([&] { EXPECT_EQ(Call("cloud_file_save", {Value(1.0), Value(2.0)}).v.real, 0.0); }),
              "Illegal argument type");
    ConsoleCapture debug(DebugConsole);
    // A file that cannot be opened is reported on the console. The arguments themselves are valid
    // here.
    Call("cloud_file_save", {Value("nothere.sav"), Value("d")});
    EXPECT_EQ(debug.Text(), "ERROR!!! :: Failed to open file: nothere.sav\n");
}

TEST_F(OsBuiltinsTest, AnalyticsEventExtWantsStringNumberPairs) {
    EXPECT_EQ(ReportOf([&] { Call("analytics_event_ext", {Value("e"), Value("k"), Value(1.0)}); }), "");
    // An event name with no pairs after it is complete.
    EXPECT_EQ(ReportOf([&] { Call("analytics_event_ext", {Value("e")}); }), "");
    const char* message = "malformed analytics parameter must be string, number pair";
    EXPECT_EQ(ReportOf([&] { Call("analytics_event_ext", {Value("e"), Value("k"), Value("v")}); }), message);
    // The first pair is valid, but the second key has no number after it, so the odd argument out
    // is rejected with the same message as a wrong type.
    EXPECT_EQ(ReportOf([&] { Call("analytics_event_ext", {Value("e"), Value("k"), Value(1.0), Value("k2")}); }),
              message);
    EXPECT_EQ(ReportOf([&] { Call("analytics_event_ext", {Value("e"), Value(1.0), Value(1.0)}); }), message);
}

TEST_F(OsBuiltinsTest, NetworkQueryRefusesUnknownAttemptValues) {
    std::string error = ReportOf([&] {
        Value result = Call("os_is_network_connected", {Value(7.0)});
        // The result is already a boolean false when the error is raised, so a script that goes on
        // reads a proper value.
        EXPECT_EQ(RValue_Kind(&result.v), VALUE_BOOL);
        EXPECT_EQ(result.v.real, 0.0);
    });
    EXPECT_THAT(error, HasSubstr("os_is_network_connected called with unsupported attempt_connection parameter (7)"));
    EXPECT_EQ(ReportOf([&] {
                  Value result = Call("os_is_network_connected");
                  // Only the kind is checked, because the answer itself depends on the machine
                  // that runs the test.
                  EXPECT_EQ(RValue_Kind(&result.v), VALUE_BOOL);
              }),
              "");
}

TEST_F(OsBuiltinsTest, FixedAnswers) {
    // Call starts the result at -7, so the zeros in this test are values the builtins really
    // wrote.
    EXPECT_EQ(Call("device_get_tilt_x").v.real, 0.0);
    EXPECT_EQ(Call("Zumo_GetDevice").v.real, -1.0);
    EXPECT_EQ(Call("code_is_compiled").v.real, 1.0);
    EXPECT_EQ(Call("url_get_domain").Text(), "localhost");
    EXPECT_EQ(Call("extension_stubfunc_string").Text(), "");
    EXPECT_EQ(Call("extension_stubfunc_real").v.real, 0.0);
    EXPECT_EQ(Call("os_set_orientation_lock", {Value(1.0), Value(0.0)}).v.real, 0.0);
    EXPECT_EQ(Call("display_get_dpi_x").v.real, 96.0);
}

TEST_F(OsBuiltinsTest, ReleaseModeSwitchSelectsTheCheckedVariantsBelowAHalf) {
    // The mode is shared by the whole process, so the value found here is put back at the end.
    const bool before = ReleaseMode_IsSafe();
    Call("tsk_release_mode", {Value(1.0)});
    // The sense is inverted: 1 switches the checked variants off and 0 switches them on.
    EXPECT_FALSE(ReleaseMode_IsSafe());
    Call("tsk_release_mode", {Value(0.0)});
    EXPECT_TRUE(ReleaseMode_IsSafe());
    ReleaseMode_Set(before);
}

TEST(OsServicesTest, LocaleParts) {
    const char* saved = getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // saved serves just to tell whether the variable was set.
    std::string keep = saved != nullptr ? saved : "";
    // The language is the part before the underscore, and the region ends at the dot, so the
    // encoding and the modifier are dropped.
    setenv("LC_ALL", "pt_BR.UTF-8@euro", 1);
    EXPECT_EQ(OS_GetLanguage(), "pt");
    EXPECT_EQ(OS_GetRegion(), "BR");
    // A locale without an underscore yields neither part.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(OS_GetLanguage(), "");
    EXPECT_EQ(OS_GetRegion(), "");
    setenv("LC_ALL", "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1);
    // Each part has 26 letters here and is cut to 15.
    EXPECT_EQ(OS_GetLanguage().size(), 15u);
    EXPECT_EQ(OS_GetRegion().size(), 15u);
    if (saved != nullptr) {
        setenv("LC_ALL", keep.c_str(), 1);
    } else {
        // A variable that was not set is removed again, since an empty value is not the same as
        // none.
        unsetenv("LC_ALL");
    }
}

// --- clipboard --------------------------------------------------------------------------

std::string g_clipboard;
// The fake reports text exactly when the stored string is not empty, so setting an empty text
// makes clipboard_has_text answer 0 below.
bool FakeHas() { return !g_clipboard.empty(); }
std::string FakeGet() { return g_clipboard; }
void FakeSet(const char* text) { g_clipboard = text; }

TEST_F(OsBuiltinsTest, ClipboardBuiltins) {
    ClipboardFunctionProvider fakeClipboard{FakeHas, FakeGet, FakeSet};
    const ProviderScope<IClipboardProvider> clipboard{Clipboard_SetProvider, &fakeClipboard};
    g_clipboard.clear();
    EXPECT_EQ(Call("clipboard_has_text").v.real, 0.0);
    EXPECT_EQ(Call("clipboard_get_text").Text(), "");
    // The accented letter takes two bytes in UTF-8, and both must survive the trip through the
    // provider.
    Call("clipboard_set_text", {Value("h\xC3\xA9llo")});
    EXPECT_EQ(Call("clipboard_has_text").v.real, 1.0);
    EXPECT_EQ(Call("clipboard_get_text").Text(), "h\xC3\xA9llo");
    Call("clipboard_set_text", {Value("")});
    EXPECT_EQ(Call("clipboard_has_text").v.real, 0.0);
}

}  // namespace

// --- GUI size and application surface --------------------------------------------------

namespace {

// Saves the GUI, display, room draw and view mapping states by value, because the tests write to
// these process-wide states directly.
class GuiSizeTest : public OsBuiltinsTest {
protected:
    void SetUp() override {
        OsBuiltinsTest::SetUp();
        m_savedGui = GUI_State();
        m_savedDisplay = Display_State();
        m_savedDraw = RoomDraw_State();
        m_savedMapping = View_MappingState();
        // A fixed back buffer of 1280 by 720 gives the maximised and no-surface cases known
        // numbers.
        Display_State().backBufferWidth = 1280;
        Display_State().backBufferHeight = 720;
    }
    void TearDown() override {
        GUI_State() = m_savedGui;
        Host_ResetState();
        // These three copies go back after Host_ResetState, so whatever the reset changes in them
        // is overwritten by the saved values.
        Display_State() = m_savedDisplay;
        RoomDraw_State() = m_savedDraw;
        View_MappingState() = m_savedMapping;
        OsBuiltinsTest::TearDown();
    }
    // Calls a GUI size builtin and counts it when it rebuilt the GUI
    // transform (the drawing's recompute): its last element is 1 once built.
    void SetGui(const char* name, std::vector<Value> args) {
        // Plants a value that a built transform does not have in its last element. Finding 1 there
        // afterwards proves the call rebuilt the matrix and did not leave an old one.
        GUI_State().transform[15] = -7.0f;
        Call(name, std::move(args));
        if (GUI_State().transform[15] == 1.0f) ++m_guiRebuilds;
    }
    GuiSizeState m_savedGui;
    DisplayState m_savedDisplay;
    RoomDrawState m_savedDraw;
    ViewMappingState m_savedMapping;
    int m_guiRebuilds = 0;
};

// The application surface is the frame's: the room draw's surface and size.
TEST_F(GuiSizeTest, GuiWidthAndHeightFollowSizeScaleAndSurface) {
    RoomDrawState& surface = RoomDraw_State();
    surface.appSurface = 3;
    surface.appSurfaceWidth = 800;
    surface.appSurfaceHeight = 600;
    SetGui("display_set_gui_size", {Value(640.0), Value(480.0)});
    EXPECT_EQ(Call("display_get_gui_width").v.real, 640.0);
    EXPECT_EQ(Call("display_get_gui_height").v.real, 480.0);
    GUI_State().xScale = 2.0f;
    GUI_State().yScale = 0.0f;  // counts as 1
    // The set size is divided by the scale: 640 / 2 is 320, while the height stays 480 because its
    // scale of 0 is taken as 1.
    EXPECT_EQ(Call("display_get_gui_width").v.real, 320.0);
    EXPECT_EQ(Call("display_get_gui_height").v.real, 480.0);

    // Maximised: the back buffer over the given scales.
    SetGui("display_set_gui_maximise", {Value(3.0), Value(2.0), Value(5.0), Value(6.0)});
    // Maximising drops the explicit 640 by 480, and the size now follows the back buffer.
    EXPECT_EQ(GUI_State().width, -1);
    EXPECT_EQ(GUI_State().xOffset, 5.0f);
    EXPECT_EQ(GUI_State().yOffset, 6.0f);
    EXPECT_EQ(Call("display_get_gui_width").v.real, 426.0);  // truncated 1280 / 3
    EXPECT_EQ(Call("display_get_gui_height").v.real, 360.0);

    // Two arguments of -1 keep the defaults.
    SetGui("display_set_gui_maximize", {Value(-1.0), Value(-1.0)});
    EXPECT_EQ(GUI_State().xScale, 1.0f);
    // With two arguments the offsets are not kept from the call before: the 5 and 6 set there are
    // gone.
    EXPECT_EQ(GUI_State().xOffset, GUI_OFFSET_NOT_SET);
    EXPECT_EQ(Call("display_get_gui_width").v.real, 1280.0);

    // Neither set nor maximised: the application surface, or the back buffer without one.
    SetGui("display_set_gui_size", {Value(-1.0), Value(-1.0)});
    EXPECT_EQ(Call("display_get_gui_width").v.real, 800.0);
    EXPECT_EQ(Call("display_get_gui_height").v.real, 600.0);
    // The surface's 800 by 600 stays stored, but without a surface id it no longer counts.
    surface.appSurface = APP_SURFACE_NONE;
    EXPECT_EQ(Call("display_get_gui_width").v.real, 1280.0);
    EXPECT_EQ(Call("display_get_gui_height").v.real, 720.0);
    // One rebuild for each of the four SetGui calls. The scales written straight into the state do
    // not count.
    EXPECT_EQ(m_guiRebuilds, 4) << "every size setting rebuilds the GUI transform";
}

// The switch is the one the room draw reads (the view mapping's), and the
// size remembered is the frame's surface size.
TEST_F(GuiSizeTest, ApplicationSurfaceSwitchesRememberTheSize) {
    const AppSurfaceState& surface = Host_State().appSurface;
    // The switch has to start on, because the size is remembered when it goes from on to off.
    View_MappingState().appSurfaceEnabled = true;
    RoomDraw_State().appSurfaceWidth = 320;
    RoomDraw_State().appSurfaceHeight = 240;
    // The argument is a real number judged against a half: 0.4 means off, and 0.6 further down
    // means on.
    Call("application_surface_enable", {Value(0.4)});
    EXPECT_FALSE(View_MappingState().appSurfaceEnabled);
    EXPECT_EQ(Call("application_surface_is_enabled").v.real, 0.0);
    EXPECT_EQ(surface.previousWidth, 320);
    EXPECT_EQ(surface.previousHeight, 240);
    // Changed so that a size wrongly remembered on switching back on would show as 1 and not 320.
    RoomDraw_State().appSurfaceWidth = 1;
    Call("application_surface_enable", {Value(0.6)});  // it was off: nothing remembered
    EXPECT_EQ(surface.previousWidth, 320);
    EXPECT_TRUE(View_MappingState().appSurfaceEnabled);
    EXPECT_EQ(Call("application_surface_is_enabled").v.real, 1.0);
    // The copy to the window is the room draw's switch, which the frame reads.
    Call("application_surface_draw_enable", {Value(0.0)});
    EXPECT_FALSE(RoomDraw_State().appSurfaceDrawAuto);
    Call("application_surface_draw_enable", {Value(0.6)});
    EXPECT_TRUE(RoomDraw_State().appSurfaceDrawAuto);
}

TEST(GuiTransformTest, WindowPointThroughTheMatrix) {
    // No fixture saves the GUI state for this test, so it keeps its own copy and restores it at
    // the end.
    GuiSizeState saved = GUI_State();
    // Elements 12 and 13 are the translation, and element 4 adds the window's y to the GUI's x.
    // That lone 0.5 makes a transposed reading fail. The point (4, 8) becomes x = 8 + 4 + 10 = 22
    // and y = 0 + 24 + 20 = 44.
    float m[16] = {2, 0, 0, 0, 0.5f, 3, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1};
    std::copy(m, m + 16, GUI_State().transform);
    float x = 0, y = 0;
    GUI_WindowToGUI(4, 8, &x, &y);
    EXPECT_FLOAT_EQ(x, 4 * 2 + 8 * 0.5f + 10);
    EXPECT_FLOAT_EQ(y, 4 * 0 + 8 * 3 + 20);
    GUI_State() = saved;
}

// --- os_get_info and application_get_position -----------------------------------------

TEST_F(OsBuiltinsTest, OsGetInfoMapsTheAdapterAndTheMachine) {
    const double index = Call("os_get_info").v.real;
    // The builtin returns the map's index as a number, so the map itself has to be looked up.
    CDS_Map* map = DsMap_Get(static_cast<int32_t>(index));
    ASSERT_NE(map, nullptr);
    auto Kind = [&](const char* key) -> int {
        const DsMapNode* node = map->FindText(key);
        // A missing key gives -1, so the kind checks below fail with a message and do not read
        // through a null node.
        return node != nullptr ? static_cast<int>(node->value.kind) : -1;
    };
    EXPECT_EQ(Kind("is64bit"), VALUE_REAL);
    EXPECT_EQ(map->FindText("is64bit")->value.real, 1.0);
    EXPECT_EQ(Kind("video_adapter_description"), VALUE_STRING);
    for (const char* key : {"video_adapter_vendorid", "video_adapter_deviceid", "video_adapter_subsysid",
                            "video_adapter_revision", "video_adapter_dedicatedvideomemory",
                            "video_adapter_dedicatedsystemmemory", "video_adapter_sharedsystemmemory"}) {
        EXPECT_EQ(Kind(key), VALUE_REAL) << key;
    }
    for (const char* key : {"video_d3d11_device", "video_d3d11_context", "video_d3d11_swapchain"}) {
        // These entries are checked for being stored as pointers, not for what they point to.
        EXPECT_EQ(Kind(key), VALUE_PTR) << key;
    }
    // The machine id when it can be read.
    EXPECT_EQ(Kind("udid") == VALUE_STRING, OS_GetDeviceId() != "NOT SUPPORTED");
    // Each call makes a new map.
    const double second = Call("os_get_info").v.real;
    // The first map still exists at this point, so a different index really means a second map and
    // not a reused slot.
    EXPECT_NE(second, index);
    // The caller owns the returned maps, so both are destroyed here.
    DsMap_DestroyByIndex(static_cast<int32_t>(index));
    DsMap_DestroyByIndex(static_cast<int32_t>(second));
}

TEST_F(OsBuiltinsTest, ApplicationGetPositionGivesTheSurfaceRectangle) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // The expected values come from the view mapping itself, so the test holds for whatever
    // rectangle is current.
    View_GetAppSurfaceRect(&left, &top, &right, &bottom);
    Value result = Call("application_get_position");
    // The kind and then the length must hold before the elements are read, so both are assertions
    // that end the test.
    ASSERT_EQ(result.v.kind, VALUE_ARRAY);
    const RefArray* array = result.v.arr;
    ASSERT_EQ(array->m_length, 4);
    // Scripts depend on this order: left, top, right, bottom. The last two are edges, not a width
    // and a height.
    EXPECT_EQ(array->m_elements[0].real, left);
    EXPECT_EQ(array->m_elements[1].real, top);
    EXPECT_EQ(array->m_elements[2].real, right);
    EXPECT_EQ(array->m_elements[3].real, bottom);
}

}  // namespace
