// Process state and the settings the command line sets: one record for the
// whole program, read by every subsystem that an option steers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum MonitorMode : int32_t { MONITOR_MAIN = 0, MONITOR_INDEX = 1, MONITOR_SPAN = 2 };

struct ProcessSettings {
    bool debugMode = false;
    uint32_t debugOverlayFlags = 0;
    bool scriptTrace = false;
    bool badRefsIgnored = false;  // debug_event VMBadRefsIgnore / VMBadRefsCrash
    bool extensionCallsDisabled = false;
    bool errorDisplay = true;
    bool codeExecutionEnabled = true;
    bool audioDisabled = false;
    bool forceWindowed = false;
    // Off: every tick runs one step and draws it; a late frame waits 0 and
    // the next starts at once, so the game slows with the drawing and every
    // step's input reaches the Draw events. On: the main loop makes up for
    // late frames with steps that draw nothing.
    bool stepCatchUp = false;
    bool crashHandler = false;
    bool fullMinidump = false;
    bool outputDebugString = false;
    std::string minidumpDir;
    std::string restartTarget;  // -exit
    bool inputRecording = false;
    bool inputPlayback = false;
    std::string inputFile;
    bool externalSandboxed = false;
    bool networkDebug = false;
    bool outputLog = false;
    std::string outputLogFile;
    bool debugOutputLog = false;
    std::string debugOutputLogFile;
    bool headless = false;
    bool noSplash = false;
    bool noMainLoop = false;
    bool gcEnabled = true;
    std::string profileDumpFile;
    int32_t profileDumpCount = 0;
    int32_t sleepMargin = 10;  // milliseconds
    bool sleepMarginFromCommandLine = false;
    bool directInputDisabled = false;
    bool wallpaperMode = false;
    MonitorMode monitorMode = MONITOR_MAIN;
    int32_t monitorIndex = -1;
    // -debug on the command line: the debugger link listens, on
    // 127.0.0.1 unless -debuggeraddress names another host[:port].
    bool debuggerListen = false;
    std::string debuggerAddress;
    // -debuggerping host[:port]: while the listener waits for the IDE, the
    // discovery ping goes there (empty: no ping).
    std::string debuggerPingAddress;
    // Stored and otherwise unused (-dir, -zmdebugpath).
    std::string dirArgument;
    std::string debugPathArgument;
    // Decide whether the matching options.ini keys are read.
    bool manualVsyncOption = false;
    bool multiVbOption = false;
    bool noVbOption = false;
};

struct ProcessState {
    int32_t exitCode = 0;
    bool running = false;
    bool quitReceived = false;
    bool restart = false;
    std::string commandLine;
    std::string gameFilePath;  // empty: none
    std::vector<std::string> tokens;
    bool optionsWarned = false;  // unknown options were reported (by the first parse)
    // Scheduler resolution: period in ms, or -1 when none is set.
    int32_t schedulerResolution = -1;
    int32_t savedSleepMargin = 10;
    std::string gameDir;       // cached
    std::string programPath;   // cached
    std::string savePrePend;   // cached
    std::string gameName;      // from the general chunk
    ProcessSettings settings;
};

ProcessState& Process_State();
inline ProcessSettings& Process_Settings() { return Process_State().settings; }
