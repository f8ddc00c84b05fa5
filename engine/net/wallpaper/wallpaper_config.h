// The live-wallpaper settings: the definition the game declares with
// wallpaper_set_config, the struct of current values scripts read through
// wallpaper_config, the host's updates and resets merged into it (each
// followed by the Other 79 event on every instance), and the definition and
// values messages sent over the link in wallpaper mode.
#pragma once

struct RValue;

constexpr int kWallpaperEventSubtype = 79;

// Registers wallpaper_set_config.
void Wallpaper_RegisterConfigBuiltins();
// Merges a host update into the values.
void Wallpaper_ApplyUpdate(RValue* value);
// Merges the initial values back in and sends the values.
void Wallpaper_ResetConfig();
void Wallpaper_SendDefinition();
void Wallpaper_SendConfig();
// The values struct into *out (undefined before any configuration); false when none.
bool Wallpaper_GetConfig(RValue* out);
// Forgets the configuration (tests, game end).
void Wallpaper_ClearConfig();
