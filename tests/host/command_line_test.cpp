// Command-line tokens and the option table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/host/command_line.h"
#include "engine/host/entry.h"
#include "tests/support/host_fixture.h"

namespace {

using Tokens = std::vector<std::string>;

// Parses command lines into the process-wide state and checks the tokens, settings and console
// output that result. One parse does both jobs, splitting the text and applying options, and it
// resets only some of the settings. Tests that loop over cases therefore call HostTest::SetUp
// again wherever an earlier case could leak into the next.
class CommandLineTest : public HostTest {};

struct TokenCase {
    const char* name;
    std::string text;
    Tokens tokens;
};

TEST_F(CommandLineTest, SplitsTokensAsTheTokeniserReadsThem) {
    const TokenCase cases[] = {
        {"blanks", "a b   c", {"a", "b", "c"}},
        {"control characters separate", "  \t x\r\ny\x01z ", {"x", "y", "z"}},
        {"quoted path with a blank", "-game \"C:\\My Files\\a.win\"", {"-game", "C:\\My Files\\a.win"}},
        {"quotes inside a token", "ab\"c d\"e", {"abc de"}},
        {"quoted empty token", "a \"\" b", {"a", "", "b"}},
        {"unterminated quote runs to the end", "x \"a b", {"x", "a b"}},
        {"empty text", "", {}},
        {"only blanks", "   \t ", {}},
        {"bytes above ASCII are text", "\xC3\xA9 \xC3\xBC", {"\xC3\xA9", "\xC3\xBC"}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No SetUp between the cases: a parse of a text starts a new token list, so the tokens of
        // the case before must be gone.
        Runner_ParseCommandLine(c.text.c_str());
        EXPECT_EQ(Process_State().tokens, c.tokens);
    }
}

TEST_F(CommandLineTest, NextTokenReturnsThePositionAfterTheToken) {
    const char* text = "  one \"t w o\"";
    // The tokeniser writes into the caller's buffer, which needs room for the longest token and
    // its terminating zero.
    std::string token(COMMAND_LINE_TOKEN_MAX + 1, '\0');
    const char* pos = Runner_NextCommandLineToken(text, token.data());
    EXPECT_STREQ(token.c_str(), "one");
    // Two blanks and three letters: the position is on the blank after the word, and the next call
    // skips it.
    EXPECT_EQ(pos, text + 5);
    pos = Runner_NextCommandLineToken(pos, token.data());
    EXPECT_STREQ(token.c_str(), "t w o");
    EXPECT_EQ(*pos, '\0');
    pos = Runner_NextCommandLineToken(pos, token.data());
    // At the end of the text the call gives an empty token but adds none to the list, unlike a
    // quoted empty token, which is listed.
    EXPECT_STREQ(token.c_str(), "");
    EXPECT_EQ(Process_State().tokens, (Tokens{"one", "t w o"}));
}

TEST_F(CommandLineTest, TokenOverTheLimitIsCutAndTheRestConsumed) {
    std::string text = "-game " + std::string(5000, 'x') + " -noaudio";
    Runner_ParseCommandLine(text.c_str());
    const Tokens& tokens = Process_State().tokens;
    // Three tokens and not four: the letters beyond the limit are dropped and do not start a token
    // of their own.
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1], std::string(COMMAND_LINE_TOKEN_MAX, 'x'));
    EXPECT_EQ(Process_State().gameFilePath, std::string(COMMAND_LINE_TOKEN_MAX, 'x'));
    EXPECT_TRUE(Process_Settings().audioDisabled);

    // Exactly at the limit nothing is lost.
    std::string exact(COMMAND_LINE_TOKEN_MAX, 'y');
    Runner_ParseCommandLine(exact.c_str());
    EXPECT_EQ(Process_State().tokens, Tokens{exact});
}

TEST_F(CommandLineTest, TokenListKeepsTheFirstHundredButOptionsStillApply) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "t" + std::to_string(i) + " ";
    // These come after 150 other tokens, beyond the 100 the list holds, so options must be applied
    // as they are read and not from the list.
    text += "-noaudio -exit /g/next.win";
    Runner_ParseCommandLine(text.c_str());
    const Tokens& tokens = Process_State().tokens;
    ASSERT_EQ(tokens.size(), COMMAND_LINE_TOKEN_LIST_MAX);
    EXPECT_EQ(tokens.front(), "t0");
    EXPECT_EQ(tokens.back(), "t99");
    EXPECT_TRUE(Process_Settings().audioDisabled);
    EXPECT_EQ(Process_Settings().restartTarget, "/g/next.win");
}

// A command line and the condition that must hold in the process state after it is parsed.
struct OptionCase {
    const char* text;
    std::function<bool(const ProcessState&)> holds;
};

TEST_F(CommandLineTest, EveryOptionSetsItsSetting) {
    using S = const ProcessState&;
    const OptionCase cases[] = {
        {"-game /g/a.win", [](S s) { return s.gameFilePath == "/g/a.win"; }},
        {"-debug",
         [](S s) {
             // The option assigns the whole flag word, whereas -audiodebug adds its bits to it, so
             // their order counts: -debug -audiodebug gives 0x40000012, but -audiodebug -debug
             // ends at 0x40000002.
             return s.settings.debugMode && s.settings.debugOverlayFlags == 0x40000002u && s.settings.debuggerListen;
         }},
        {"-debuggeraddress 127.0.0.2:7000",
         [](S s) { return s.settings.debuggerAddress == "127.0.0.2:7000" && !s.settings.debuggerListen; }},
        {"-debuggerping 127.0.0.3:7001",
         [](S s) { return s.settings.debuggerPingAddress == "127.0.0.3:7001" && !s.settings.debuggerListen; }},
        {"-trace", [](S s) { return s.settings.scriptTrace; }},
        {"-ext", [](S s) { return s.settings.extensionCallsDisabled; }},
        {"-noerrors", [](S s) { return !s.settings.errorDisplay && !Error_State().showErrors; }},
        {"-oldexec", [](S s) { return !s.settings.codeExecutionEnabled; }},
        {"-noaudio", [](S s) { return s.settings.audioDisabled; }},
        {"-inawindow", [](S s) { return s.settings.forceWindowed; }},
        {"-fullminidump -minidump", [](S s) { return s.settings.crashHandler && !s.settings.fullMinidump; }},
        {"-fullminidump", [](S s) { return s.settings.crashHandler && s.settings.fullMinidump; }},
        {"-outputdebugstring", [](S s) { return s.settings.outputDebugString; }},
        {"-minidumpdir /d", [](S s) { return s.settings.minidumpDir == "/d"; }},
        {"-exit /g/b.win", [](S s) { return s.settings.restartTarget == "/g/b.win"; }},
        {"-record in.rec", [](S s) { return s.settings.inputRecording && s.settings.inputFile == "in.rec"; }},
        {"-steam", [](S s) { return s.settings.externalSandboxed; }},
        {"-audiodebug", [](S s) { return s.settings.debugOverlayFlags == 0x40000010u; }},
        {"-debug -audiodebug", [](S s) { return s.settings.debugOverlayFlags == 0x40000012u; }},
        {"-audiodebug -debug", [](S s) { return s.settings.debugOverlayFlags == 0x40000002u; }},
        {"-networkdebug", [](S s) { return s.settings.networkDebug; }},
        {"-playback p.rec", [](S s) { return s.settings.inputPlayback && s.settings.inputFile == "p.rec"; }},
        {"-headless",
         [](S s) {
             // One option sets a group of settings. It also turns the full minidump off, even when
             // -fullminidump came before it.
             const ProcessSettings& p = s.settings;
             return p.headless && p.noMainLoop && p.noSplash && p.crashHandler && !p.fullMinidump && !p.gcEnabled;
         }},
        {"-fullminidump -headless", [](S s) { return !s.settings.fullMinidump; }},
        {"-profiledump prof.txt 25",
         [](S s) { return s.settings.profileDumpFile == "prof.txt" && s.settings.profileDumpCount == 25; }},
        {"-profiledump prof.txt many", [](S s) { return s.settings.profileDumpCount == 0; }},
        {"-sleepmargin 3", [](S s) { return s.settings.sleepMargin == 3 && s.settings.sleepMarginFromCommandLine; }},
        {"-sleepmargin 99999999999", [](S s) { return s.settings.sleepMargin == INT32_MAX; }},
        {"-nodirectinput", [](S s) { return s.settings.directInputDisabled; }},
        {"-wallpaper", [](S s) { return s.settings.wallpaperMode; }},
        {"-monitor span", [](S s) { return s.settings.monitorMode == MONITOR_SPAN; }},
        {"-monitor 2 -monitor main", [](S s) { return s.settings.monitorMode == MONITOR_MAIN; }},
        {"-monitor 2", [](S s) { return s.settings.monitorMode == MONITOR_INDEX && s.settings.monitorIndex == 2; }},
        {"-dir somewhere", [](S s) { return s.settings.dirArgument == "somewhere"; }},
        {"-zmdebugpath d.zmdebug", [](S s) { return s.settings.debugPathArgument == "d.zmdebug"; }},
        {"-manualvsync", [](S s) { return s.settings.manualVsyncOption; }},
        {"-multivb", [](S s) { return s.settings.multiVbOption; }},
        {"-novb", [](S s) { return s.settings.noVbOption; }},
        // An option's argument is the next token even when it looks like an option.
        {"-exit -noaudio", [](S s) { return s.settings.restartTarget == "-noaudio" && !s.settings.audioDisabled; }},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Most settings carry over from one parse to the next, so each case starts from a fresh
        // state.
        HostTest::SetUp();
        Runner_ParseCommandLine(c.text);
        EXPECT_TRUE(c.holds(Process_State()));
    }
}

TEST_F(CommandLineTest, TokensWithoutEffectChangeNothing) {
    // The first text holds options that are accepted without effect. The second holds near misses:
    // names match in full and by case, so -GAME, -debugx and -noerrorss are not the options they
    // resemble, and a bare word is no option.
    const char* texts[] = {"-vmtrace -software -intel -vanillaGFX -compresstextures -runTest",
                           "-GAME x -Game y -debugx --debug debug -noerrorss vantor"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        HostTest::SetUp();
        Runner_ParseCommandLine(text);
        // A newly made state supplies the defaults, so the checks hold if a default changes.
        ProcessState fresh;
        const ProcessState& s = Process_State();
        EXPECT_EQ(s.gameFilePath, "");
        EXPECT_EQ(s.settings.debugMode, fresh.settings.debugMode);
        EXPECT_EQ(s.settings.errorDisplay, fresh.settings.errorDisplay);
        EXPECT_EQ(s.settings.debugOverlayFlags, 0u);
        EXPECT_EQ(s.settings.restartTarget, "");
        // The error module keeps its own flag, which -noerrors clears along with the setting, so
        // it is checked separately.
        EXPECT_TRUE(Error_State().showErrors);
    }
}

// Each unknown option gets one warning line, once for the process; tokens
// that are read without effect and option arguments get none.
TEST_F(CommandLineTest, UnknownOptionsAreWarnedOnceEach) {
    ConsoleCapture release(ReleaseConsole);
    // -odd is the argument of -game and so is not looked up as an option. The byte 0x80 is not
    // printable ASCII and is written in the warning as the four characters \x80.
    Runner_ParseCommandLine("vantor -frobnicate -game -odd -vmtrace plain --help -h -x\x80y");
    EXPECT_EQ(release.Text(),
              "Unknown option -frobnicate ignored (vantor --help lists the options)\n"
              "Unknown option -x\\x80y ignored (vantor --help lists the options)\n");
    EXPECT_EQ(Process_State().gameFilePath, "-odd");
    // Cleared so that the check after the second parse sees that parse's output alone.
    release.Clear();
    Runner_ParseCommandLine("vantor -frobnicate");  // a restart parses the line again
    EXPECT_EQ(release.Text(), "");
}

TEST_F(CommandLineTest, HelpIsAskedForByEitherSpellingAnywhere) {
    const struct {
        const char* text;
        bool help;
    } cases[] = {
        {"vantor --help", true}, {"vantor -game x.win -h", true}, {"vantor", false},
        {"vantor -help", false}, {"vantor --helpful", false},    {"", false},
    };
    for (const auto& c : cases) {
        // The question is asked of the text alone: a list that is already there must come through
        // unchanged, with no tokens of the scanned line added.
        Process_State().tokens = {"kept"};
        // The spelling must match in full, so -help and --helpful do not count, and the token may
        // stand anywhere in the line.
        EXPECT_EQ(Runner_CommandLineAsksForHelp(c.text), c.help) << c.text;
        EXPECT_EQ(Process_State().tokens, Tokens{"kept"}) << c.text;
    }
}

TEST_F(CommandLineTest, DebugCountsOnlyBeforeAnyGameFileIsKnown) {
    struct Case {
        // A path here stands for a game file known before parsing, which blocks -debug just as an
        // earlier -game in the line does.
        const char* besideProgram;  // game file found before the parse
        const char* text;
        bool debug;
    };
    const Case cases[] = {
        {"", "-debug -game x", true},
        {"", "-game x -debug", false},
        {"/prog/data.win", "-debug", false},
        {"", "-debug", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HostTest::SetUp();
        // Set after SetUp, which would otherwise reset it, and before the parse, which reads it
        // when it meets -debug.
        Process_State().gameFilePath = c.besideProgram;
        Runner_ParseCommandLine(c.text);
        EXPECT_EQ(Process_Settings().debugMode, c.debug);
        EXPECT_EQ(Process_Settings().debuggerListen, c.debug);
        // The three debug settings move together: a refused -debug leaves no overlay flags behind.
        EXPECT_EQ(Process_Settings().debugOverlayFlags, c.debug ? 0x40000002u : 0u);
    }
}

TEST_F(CommandLineTest, OptionAtTheEndTakesAnEmptyArgument) {
    Runner_ParseCommandLine("-exit /g/b.win -game");
    // With no token left, -game takes an empty path, and the list below shows that no empty token
    // was added for it.
    EXPECT_EQ(Process_State().gameFilePath, "");
    EXPECT_EQ(Process_State().tokens, (Tokens{"-exit", "/g/b.win", "-game"}));

    Runner_ParseCommandLine("-profiledump out.txt   ");
    EXPECT_EQ(Process_Settings().profileDumpFile, "out.txt");
    // Trailing blanks count as the end of the line. The missing count reads as 0, as a count that
    // is not a number does.
    EXPECT_EQ(Process_Settings().profileDumpCount, 0);

    Runner_ParseCommandLine("-sleepmargin");
    EXPECT_EQ(Process_Settings().sleepMargin, 0);
    // The mark that the margin came from the command line is set even without a value, so 0 here
    // is distinct from an option that was not given.
    EXPECT_TRUE(Process_Settings().sleepMarginFromCommandLine);
}

TEST_F(CommandLineTest, ParseResetsOnlyThePerParseSettings) {
    Runner_ParseCommandLine("-debug -ext -record r -noaudio -inawindow -oldexec -trace -headless");
    // A null text still runs the reset at the start of a parse but reads no tokens, which
    // separates what is reset from what is kept.
    Runner_ParseCommandLine(nullptr);
    const ProcessSettings& s = Process_Settings();
    EXPECT_FALSE(s.debugMode);
    EXPECT_FALSE(s.debuggerListen);
    EXPECT_EQ(s.debugOverlayFlags, 0u);
    EXPECT_FALSE(s.extensionCallsDisabled);
    EXPECT_FALSE(s.inputRecording);
    EXPECT_FALSE(s.audioDisabled);
    EXPECT_FALSE(s.forceWindowed);
    EXPECT_TRUE(s.codeExecutionEnabled);
    // A null text keeps the token list; other settings carry over.
    EXPECT_EQ(Process_State().tokens.size(), 9u);
    EXPECT_TRUE(s.scriptTrace);
    EXPECT_TRUE(s.headless);

    // An empty text differs from a null one: it replaces the token list with an empty list.
    Runner_ParseCommandLine("");
    EXPECT_TRUE(Process_State().tokens.empty());
}

TEST_F(CommandLineTest, OutputOptionsSetTheConsoleLogFiles) {
    // A writable array, because mkdtemp replaces the six X characters in place with the name it
    // chose.
    char pattern[] = "/tmp/vantor_log_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    std::string release = dir + "/release.log";
    std::string debug = dir + "/debug.log";

    // One path is quoted and the other bare, so both forms reach the options as the same kind of
    // argument.
    Runner_ParseCommandLine(("-output \"" + release + "\" -debugoutput " + debug).c_str());
    EXPECT_TRUE(Process_Settings().outputLog);
    EXPECT_TRUE(Process_Settings().debugOutputLog);
    EXPECT_TRUE(StartupConsole->Enabled());
    ReleaseConsole->Output("release line %d\n", 1);
    DebugConsole->Output("debug line\n");
    StartupConsole->Output("startup line\n");
    EXPECT_EQ(TempDirTest::ReadFile(release), "release line 1\n");
    // The startup console shares the debug log, and its line follows the debug line in the order
    // they were written.
    EXPECT_EQ(TempDirTest::ReadFile(debug), "debug line\nstartup line\n");

    // Called by hand so that the fixture is down before the log files are removed. The framework
    // calls it again after the test, so it must bear running twice.
    HostTest::TearDown();
    std::remove(release.c_str());
    std::remove(debug.c_str());
    // The directory goes last, since it can be removed only once it is empty.
    std::remove(dir.c_str());
}

TEST_F(CommandLineTest, ProgramArgumentsComeBackAsOneTokenEach) {
    // Arguments that need quoting to survive: one with blanks, an empty one, one with a quote
    // inside and one that starts with a tab.
    const char* argv[] = {"/opt/my games/vantor", "-game", "/a b/c.win", "", "x\"y z", "\tlead", "plain"};
    std::string line = Runner_BuildCommandLine(7, argv);
    Runner_ParseCommandLine(line.c_str());
    // The quote inside x"y z is lost and it comes back as xy z, while the empty argument and the
    // leading tab are kept. Parsing the built line gives one token for each of the seven
    // arguments.
    EXPECT_EQ(Process_State().tokens,
              (Tokens{"/opt/my games/vantor", "-game", "/a b/c.win", "", "xy z", "\tlead", "plain"}));
    EXPECT_EQ(Process_State().gameFilePath, "/a b/c.win");
}

}  // namespace
