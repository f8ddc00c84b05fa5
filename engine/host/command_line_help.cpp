// The options table that --help prints.
#include "engine/host/command_line.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/process.h"

namespace {

// Detects a request for help and prints the table of options. The scan uses the same tokeniser as
// the real parse, so quotes and overlong tokens are treated alike, but it applies no option. The
// table is text only: ApplyToken compares against its own literals, so a new option needs an entry
// in both places to work and to be listed.
struct OptionHelp {
    const char* option;
    const char* effect;
};

constexpr OptionHelp kOptions[] = {
    {"-game FILE", "the game data file to run (default: data.win beside the program)"},
    {"-inawindow", "stay windowed whatever the game or its options ask (Alt+Enter still switches)"},
    {"-headless", "no window, no dialogs, no main loop: load the game, start its first room, shut down"},
    {"-exit FILE", "after the game ends, run FILE as a second game"},
    {"-noaudio", "no sound at all: no output device is opened"},
    {"-output FILE", "append the console output to FILE as well"},
    {"-debugoutput FILE", "show the start-up lines; append them and the debug console to FILE"},
    {"-outputdebugstring", "copy the console output to standard error"},
    {"-noerrors", "script errors are not shown as dialogs"},
    {"-debug", "show the start-up lines; debug mode and the debugger (only with no game file known yet)"},
    {"-debuggeraddress HOST[:PORT]", "where the debugger listens under -debug"},
    {"-debuggerping HOST[:PORT]", "where the debugger's discovery ping goes under -debug"},
    {"-trace", "log each script and script call on the debug console"},
    {"-oldexec", "compiled game code is not run"},
    {"-ext", "native extension functions are not called"},
    {"-minidump, -fullminidump", "a crash prints a report and exits with 1"},
    {"-steam", "run sandboxed"},
    {"-nodirectinput", "skip the joystick step and the raw joystick pads"},
    {"-record FILE, -playback FILE", "write every frame's input to FILE, or replay it from FILE"},
    {"-wallpaper", "wallpaper mode (a wallpaper host on localhost port 38183)"},
    {"-networkdebug", "hex dumps of every packet sent and received on the debug console"},
    {"-sleepmargin N", "frame pacing sleeps until N ms before a frame is due"},
    {"-manualvsync", "the options file's alternate sync method is not read"},
    {"-multivb, -novb", "the options file's vertex-buffer method is not read"},
    {"-audiodebug", "turn on the audio debug overlay flag"},
    {"-profiledump FILE N", "run the profiler and write its report to FILE every N seconds"},
    {"-h, --help", "print this table and exit"},
};

}  // namespace

bool Runner_CommandLineAsksForHelp(const char* text) {
    if (text == nullptr) return false;
    // The scan leaves the token list as it was.
    std::vector<std::string>& tokens = Process_State().tokens;
    // A full copy, because the tokeniser appends to the live list on every call, and would leave
    // each token there twice once a parse followed without clearing.
    const std::vector<std::string> saved = tokens;
    std::string token(COMMAND_LINE_TOKEN_MAX + 1, '\0');
    bool help = false;
    for (const char* pos = text;;) {
        pos = Runner_NextCommandLineToken(pos, token.data());
        // An empty token alone does not end the scan, since "" may stand between others; the text
        // must be used up as well.
        if (token[0] == '\0' && *pos == '\0') break;
        // Every token is compared, including one that the parse would take as an option's
        // argument, so "-game -h" also counts as asking for help.
        if (std::strcmp(token.c_str(), "--help") == 0 || std::strcmp(token.c_str(), "-h") == 0) help = true;
    }
    // Reached on every path once the copy exists, as the loop is left only by its break; an early
    // return on a match would skip it.
    tokens = saved;
    return help;
}

void Runner_PrintHelp() {
    ReleaseConsole->Output("Usage: vantor [options]\n\nOptions:\n");
    size_t width = 0;
    // The widest option has to be known before the first row is printed. With the present table it
    // is 28 characters, so "-game FILE", 10 long, gets 18 blanks of padding before the two that
    // separate the columns.
    for (const OptionHelp& o : kOptions) width = std::max(width, std::strlen(o.option));
    // The * in the format takes its width as an int, hence the cast from size_t.
    for (const OptionHelp& o : kOptions)
        ReleaseConsole->Output("  %-*s  %s\n", static_cast<int>(width), o.option, o.effect);
    ReleaseConsole->Output("\nAlt+Enter switches between full screen and a window.\n");
}
