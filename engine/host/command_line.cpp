// Command-line tokeniser and the option table.
#include "engine/host/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/printable_text.h"
#include "engine/core/process.h"

namespace {

// Splits the command line into tokens and turns them into process settings.
// Runner_ParseCommandLine resets some settings, then alternates between
// Runner_NextCommandLineToken, which cuts one token, and ApplyToken, which matches it and pulls
// any arguments the option takes through the same tokeniser. Both therefore move one shared
// position forward, and arguments land in the process's token list beside the options. Options
// apply from left to right, so a later one can override or depend on an earlier one.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) < '!'; }

// Integer argument: a leading decimal number as the C runtime reads it
// (0 when there is none), clamped to 32 bits.
int32_t ParseIntArgument(const char* text) {
    errno = 0;
    // strtoll stops at the limits of long long when the digits overflow it, and those lie outside
    // 32 bits, so the two tests below catch that case too: "3000000000" gives 2147483647.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void SetDebugOutput(const char* path) {
    ProcessSettings& s = Process_Settings();
    s.debugOutputLog = true;
    s.debugOutputLogFile = path;
    // The debug and start-up consoles share one path, and the start-up console is switched on here
    // as well, since its lines are wanted in that file.
    DebugConsole->SetLogFile(path);
    StartupConsole->SetLogFile(path);
    StartupConsole->SetEnabled(true);
}

void SetOutput(const char* path) {
    ProcessSettings& s = Process_Settings();
    s.outputLog = true;
    s.outputLogFile = path;
    ReleaseConsole->SetLogFile(path);
}

void SetMonitor(const char* argument) {
    ProcessSettings& s = Process_Settings();
    if (std::strcmp(argument, "span") == 0) {
        s.monitorMode = MONITOR_SPAN;
    } else if (std::strcmp(argument, "main") == 0) {
        s.monitorMode = MONITOR_MAIN;
    } else {
        // Anything but the two words counts as a number: "2" selects index 2, while "abc" or a
        // missing argument selects index 0.
        s.monitorMode = MONITOR_INDEX;
        s.monitorIndex = ParseIntArgument(argument);
    }
}

// Only the settings listed here return to their defaults on each parse. Others that options
// change, such as headless, externalSandboxed or the log files, keep their value from an earlier
// parse.
void ResetPerParseSettings() {
    ProcessSettings& s = Process_Settings();
    s.codeExecutionEnabled = true;
    s.debugOverlayFlags = 0;
    s.debugMode = false;
    s.debuggerListen = false;
    s.extensionCallsDisabled = false;
    s.inputRecording = false;
    s.inputPlayback = false;
    s.audioDisabled = false;
    s.forceWindowed = false;
}

// Options that are read and change nothing (the help's own -h and --help
// act before any pass).
bool IsKnownWithoutEffect(const char* token) {
    // Consulted only to keep the unknown-option warning quiet for these names.
    static constexpr const char* kNames[] = {"-vmtrace", "-software", "-intel", "-vanillaGFX", "-compresstextures",
                                             "-runTest", "-h", "--help"};
    for (const char* name : kNames)
        if (std::strcmp(token, name) == 0) return true;
    return false;
}

// Applies one token; reads the option's arguments from `pos` onwards and
// returns the position after the last token consumed.
const char* ApplyToken(const char* token, const char* pos, char* argument) {
    ProcessSettings& s = Process_Settings();
    ProcessState& state = Process_State();
    // Names match whole and case-sensitively.
    auto is = [token](const char* name) { return std::strcmp(token, name) == 0; };
    // Moves pos past the argument, so that the main loop does not read it as an option. Every call
    // refills the same buffer, and at the end of the text it returns an empty string.
    auto next = [&pos, argument]() {
        pos = Runner_NextCommandLineToken(pos, argument);
        return static_cast<const char*>(argument);
    };

    if (is("-game")) {
        state.gameFilePath = next();
    } else if (is("-debug")) {
        // The start-up lines show; the debugger only before any game file is
        // known (none beside the program, no earlier -game).
        StartupConsole->SetEnabled(true);
        // Order matters: "-debug -game a.win" can turn debug mode on, but "-game a.win -debug"
        // cannot, because the path is already set.
        if (state.gameFilePath.empty()) {
            s.debugMode = true;
            s.debugOverlayFlags = 0x40000002u;
            s.debuggerListen = true;
        }
    } else if (is("-debuggeraddress")) {
        s.debuggerAddress = next();
    } else if (is("-debuggerping")) {
        s.debuggerPingAddress = next();
    } else if (is("-trace")) {
        s.scriptTrace = true;
    } else if (is("-ext")) {
        s.extensionCallsDisabled = true;
    } else if (is("-noerrors")) {
        s.errorDisplay = false;
        Error_State().showErrors = false;
    } else if (is("-oldexec")) {
        s.codeExecutionEnabled = false;
    } else if (is("-noaudio")) {
        s.audioDisabled = true;
    } else if (is("-inawindow")) {
        s.forceWindowed = true;
    } else if (is("-minidump")) {
        s.crashHandler = true;
        s.fullMinidump = false;
    } else if (is("-fullminidump")) {
        s.crashHandler = true;
        s.fullMinidump = true;
    } else if (is("-outputdebugstring")) {
        s.outputDebugString = true;
        Console_SetOutputDebugString(true);
    } else if (is("-minidumpdir")) {
        s.minidumpDir = next();
    } else if (is("-exit")) {
        s.restartTarget = next();
    } else if (is("-record")) {
        s.inputRecording = true;
        s.inputFile = next();
    } else if (is("-steam")) {
        s.externalSandboxed = true;
    } else if (is("-audiodebug")) {
        // The bits are added, so those of an earlier -debug survive: 0x40000002 becomes
        // 0x40000012.
        s.debugOverlayFlags |= 0x40000010u;
    } else if (is("-networkdebug")) {
        s.networkDebug = true;
    } else if (is("-playback")) {
        s.inputPlayback = true;
        // Recording and playback share inputFile; when both options are given, the later path
        // stands.
        s.inputFile = next();
    } else if (is("-output")) {
        SetOutput(next());
    } else if (is("-debugoutput")) {
        SetDebugOutput(next());
    } else if (is("-headless")) {
        s.headless = true;
        s.noMainLoop = true;
        s.noSplash = true;
        s.crashHandler = true;
        // The last crash option wins: "-headless -fullminidump" ends with a full dump, the reverse
        // order without one.
        s.fullMinidump = false;
        s.gcEnabled = false;
    } else if (is("-profiledump")) {
        s.profileDumpFile = next();
        // The file must be read before the count, as each next() takes the following token.
        s.profileDumpCount = ParseIntArgument(next());
    } else if (is("-sleepmargin")) {
        s.sleepMargin = ParseIntArgument(next());
        s.sleepMarginFromCommandLine = true;
    } else if (is("-nodirectinput")) {
        s.directInputDisabled = true;
    } else if (is("-wallpaper")) {
        s.wallpaperMode = true;
    } else if (is("-monitor")) {
        SetMonitor(next());
    } else if (is("-dir")) {
        s.dirArgument = next();
    } else if (is("-zmdebugpath")) {
        s.debugPathArgument = next();
    } else if (is("-manualvsync")) {
        s.manualVsyncOption = true;
    } else if (is("-multivb")) {
        s.multiVbOption = true;
    } else if (is("-novb")) {
        s.noVbOption = true;
    } else if (token[0] == '-' && !IsKnownWithoutEffect(token) && !state.optionsWarned) {
        // Read once in the first pass: a restart does not warn again.
        ReleaseConsole->Output("Unknown option %s ignored (vantor --help lists the options)\n",
                               Text_Printable(token).c_str());
    }
    // -vmtrace, -software, -intel, -vanillaGFX, -compresstextures, -runTest
    // and every unknown token have no effect.
    return pos;
}

}  // namespace

const char* Runner_NextCommandLineToken(const char* position, char* token) {
    size_t length = 0;
    // Emptied first, so that the return at the end of the text leaves an empty token behind.
    token[0] = '\0';
    const char* p = position;
    while (*p != '\0' && IsSeparator(*p)) ++p;
    if (*p == '\0') return p;

    bool quoted = false;
    // The NUL test has to come first: an unclosed quote would otherwise run past the end of the
    // text.
    while (*p != '\0' && (quoted || !IsSeparator(*p))) {
        // A quote toggles the state wherever it stands, so a"b c"d becomes the single token ab cd.
        if (*p == '"') {
            quoted = !quoted;
        } else if (length < COMMAND_LINE_TOKEN_MAX) {
            // Characters beyond the limit are still stepped over, so the tail of an overlong token
            // does not turn up as the next token.
            token[length++] = *p;
        }
        ++p;
    }
    token[length] = '\0';

    std::vector<std::string>& tokens = Process_State().tokens;
    // A quoted empty token is appended too, as an empty string; only the early return above
    // appends nothing.
    if (tokens.size() < COMMAND_LINE_TOKEN_LIST_MAX) tokens.emplace_back(token, length);
    return p;
}

void Runner_ParseCommandLine(const char* text) {
    // Comes before the null test, so a null text still resets these settings but leaves the token
    // list and the warning flag alone.
    ResetPerParseSettings();
    if (text == nullptr) return;
    Process_State().tokens.clear();

    // One byte more than the longest token, for the closing NUL. The argument has a buffer of its
    // own, so reading it leaves the option name intact.
    std::string token(COMMAND_LINE_TOKEN_MAX + 1, '\0');
    std::string argument(COMMAND_LINE_TOKEN_MAX + 1, '\0');
    const char* pos = text;
    for (;;) {
        pos = Runner_NextCommandLineToken(pos, token.data());
        // Both halves are needed: the last token also leaves pos at the NUL. For "-trace" the
        // first round applies the option and only the second, with an empty token, ends the loop.
        if (*pos == '\0' && token[0] == '\0') {
            // Nothing but separators remained (a quoted empty token "" at the
            // very end also ends here; it cannot be an option).
            break;
        }
        pos = ApplyToken(token.c_str(), pos, argument.data());
    }
    Process_State().optionsWarned = true;
}
