// The texture pages' entries in start-up: the TXTR/TPAG/EMBI chunk loaders,
// the built-in image table, the texture load manager, and the provider
// through which the texture table (engine/graphics/texture_table.h) loads
// the data file's pages on demand.
#pragma once

class ITextureProvider;

// Start-up: the loaders, the built-in images, the load manager and the
// provider.
void Textures_Install();
// The program's texture provider: the texture groups, the load manager and
// its default sprite.
ITextureProvider& Textures_EngineProvider();
// The group table was replaced or emptied: the provider learns again
// whether any group loads as a whole.
void Textures_GroupsChanged();
