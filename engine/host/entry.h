// The program body: runs init, start-up, main loop and shut-down in passes,
// again with a rebuilt command line while a game asks for a restart (-exit).
#pragma once

#include <string>

// Runs every pass on the given command line (its first token is the program
// path as it was given); returns the exit code.
int Runner_Main(const char* commandLine);

// The command line of a program's arguments: each argument becomes one token
// (arguments holding blanks or control characters, or empty ones, are quoted;
// double quotes inside an argument are dropped, as the tokeniser drops them).
std::string Runner_BuildCommandLine(int argc, const char* const* argv);

// `path` made absolute against the current directory and normalised lexically
// ("." and empty components dropped, ".." removes the previous component).
std::string Runner_GetFullPathName(const std::string& path);
