// The live-wallpaper settings and their messages.
#include "engine/net/wallpaper/wallpaper_config.h"

void Wallpaper_RegisterConfigBuiltins() {}
void Wallpaper_ApplyUpdate(RValue*) {}
void Wallpaper_ResetConfig() {}
void Wallpaper_SendDefinition() {}
void Wallpaper_SendConfig() {}
bool Wallpaper_GetConfig(RValue*) { return false; }
void Wallpaper_ClearConfig() {}
