// Building the full text of a runtime error: stack trace, context header and
// the interpreter's position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ErrorInterpreterPosition;
struct StackTraceFrame;

// Where the error happened, as the exception of the error needs it.
struct ErrorTextInfo {
    std::string scriptName;          // stack-trace head, else the interpreter's code, else ""
    int32_t line = -1;
    std::vector<std::string> frames; // "%s (line %d)" or the name alone, innermost first
};

// One text per frame from the linked frame `head` outwards.
std::vector<std::string> Error_StackTraceTexts(const StackTraceFrame* head);
// One text per running frame, innermost first (StackTraceWalk).
std::vector<std::string> Error_RunningStackTraceTexts();

// The context header for the current error context (cut at 32767 characters).
std::string Error_FormatHeader(const char* message, int32_t actionNumber);

// The whole error text (header and interpreter position) for the current
// context and stack trace; fills `info` when given.
std::string Error_BuildText(const char* message, ErrorTextInfo* info);
// As Error_BuildText, with the interpreter at `position` (null: not running).
std::string Error_BuildTextAt(const char* message, ErrorTextInfo* info, const ErrorInterpreterPosition* position);
