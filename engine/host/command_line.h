// Command-line tokens and options: the parse that fills the process settings
// and the token list read by parameter_count / parameter_string.
#pragma once

#include <cstddef>

// Longest token kept; longer tokens are cut to this many characters.
constexpr size_t COMMAND_LINE_TOKEN_MAX = 4095;
// Entries the token list keeps; later tokens are still parsed as options.
constexpr size_t COMMAND_LINE_TOKEN_LIST_MAX = 100;

// Reads the token at or after `position` into `token` (a buffer of at least
// COMMAND_LINE_TOKEN_MAX + 1 bytes), appends it to the token list and returns
// the position after it. Blanks and control characters separate tokens unless
// inside double quotes; the quotes themselves are dropped. At the end of the
// text `token` is empty and nothing is appended.
const char* Runner_NextCommandLineToken(const char* position, char* token);

// Resets the per-parse settings and, for a non-null text, empties the token
// list and applies every option of the text.
void Runner_ParseCommandLine(const char* text);

// Whether the command line holds --help or -h (the token list is left as it was).
bool Runner_CommandLineAsksForHelp(const char* text);
// Prints the options table on the release console.
void Runner_PrintHelp();
