// The live-wallpaper settings: the definition the game declares with
// wallpaper_set_config, the struct of current values scripts read through
// wallpaper_config, the host's updates and resets merged into it (each
// followed by the Other 79 event on every instance), and the definition and
// values messages sent over the link in wallpaper mode.
#pragma once

struct RValue;
struct json_object;
class ZMObjectBase;

constexpr int kWallpaperEventSubtype = 79;

// Wallpaper_RegisterBuiltins (engine/code/function_table.h) registers
// wallpaper_set_config.
// Makes the configuration from a definition array (wallpaper_set_config).
void Wallpaper_SetConfig(RValue* definition);
// Merges a host update (JSON) into the values.
void Wallpaper_ApplyUpdate(json_object* value);
// Merges the initial values back in and sends the values.
void Wallpaper_ResetConfig();
void Wallpaper_SendDefinition();
void Wallpaper_SendConfig();
// The values struct, or null before any configuration.
ZMObjectBase* Wallpaper_Values();
// Forgets the configuration (before a new one, and with Net_ResetState).
void Wallpaper_ClearConfig();
