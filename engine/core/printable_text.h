// Text from a file made safe for a terminal: every byte outside printable
// ASCII (space to '~') written as \xNN, so a damaged name shows as escapes
// instead of raw bytes; line feeds stay when asked for (a message of several
// lines). Pure; safe from any thread.
#pragma once

#include <string>
#include <string_view>

std::string Text_Printable(std::string_view text, bool keepLineFeeds = false);
