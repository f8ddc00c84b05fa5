// Drawers of the layer elements the room's element walk hands over that are
// neither instances, tilemaps, backgrounds, sprites nor sequences: legacy
// tile lists (kind 3), legacy tiles (kind 7) and particle systems (kind 6).
// Legacy tiles are culled against the region before any sprite is looked up.
#pragma once

class CLayer;
class CLayerOldTilemapElement;
class CLayerParticleElement;
class CLayerTileElement;
struct VisibleRegion;

void Layer_DrawOldTiles(const VisibleRegion& region, CLayer* layer, CLayerOldTilemapElement* element);
void Layer_DrawTile(const VisibleRegion& region, CLayer* layer, CLayerTileElement* element);
void Layer_DrawParticle(const VisibleRegion& region, CLayer* layer, CLayerParticleElement* element);
