// Whether the game's debug log writes anything. Its switch stands at 0, so
// callers build their debug texts, and call the log, only when this is true.
#pragma once

constexpr bool kDebugLogOn = false;
