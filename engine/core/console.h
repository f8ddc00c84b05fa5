// The three process-wide diagnostic consoles (release, debug, start-up).
// Every text goes to the debugger's console text (while captured), the debug
// overlay's log, the system debugger output (standard error here), the
// console's log file and standard output; tests can capture any console's
// text instead.
#pragma once

#include <string>

struct tagIConsole {
    virtual ~tagIConsole() = default;
    virtual bool IsActive() { return true; }
    virtual void Output(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
};

// A console that writes each line to standard output and, when given, appends
// it to a log file; output is diverted to a capture string while one is set.
class TConsole : public tagIConsole {
public:
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void Write(const char* text);

    void SetLogFile(const char* path);  // null: no log file
    void SetCapture(std::string* capture) { m_capture = capture; }
    std::string* Capture() const { return m_capture; }
    void SetSilent(bool silent) { m_silent = silent; }

private:
    // Every sink but the first generation's standard output.
    void Sinks(const char* text);

    std::string m_logFile;
    std::string* m_capture = nullptr;
    bool m_silent = false;
};

// Writes nothing unless enabled (the start-up console, enabled by -debugoutput).
class DummyConsole : public TConsole {
public:
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }

private:
    bool m_enabled = false;
};

extern TConsole* ReleaseConsole;
extern TConsole* DebugConsole;
extern DummyConsole* StartupConsole;

// When on, every console line is also copied to standard error, standing in
// for the system debugger output (-outputdebugstring).
void Console_SetOutputDebugString(bool on);

// Every formatted text (at most 4095 bytes) also goes to the debug area
// (Debug_Provider().ConsoleText: the debugger's capture, the overlay's log).
// Carriage-return and line-feed pairs (either order) become one line feed;
// lone ones stay. The standard-output form of a second-generation game.
std::string Console_FoldLineEnds(const char* text);

// Diverts a console's output into a string for the lifetime of the object.
class ConsoleCapture {
public:
    explicit ConsoleCapture(TConsole* console) : m_console(console), m_previous(console->Capture()) {
        m_console->SetCapture(&m_text);
    }
    ~ConsoleCapture() { m_console->SetCapture(m_previous); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    TConsole* m_console;
    std::string* m_previous;
    std::string m_text;
};
