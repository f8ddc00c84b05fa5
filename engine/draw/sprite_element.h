// Sprite and background elements: their drawers.
#pragma once

#include <cstdint>

class CLayer;
class CLayerBackgroundElement;
class CLayerSpriteElement;
class CSprite;
struct CullRect;

// Draws a background element over the region: its sprite tiled from the
// layer's offset, or, when the sprite does not exist, a fill of the whole
// target in its blend colour and alpha. Nothing when it is not visible.
void Layer_DrawBackground(const CullRect* region, CLayer* layer, CLayerBackgroundElement* element);
// Draws a sprite element at its position plus the layer's offsets.
void Layer_DrawSpriteElement(const CullRect* region, CLayer* layer, CLayerSpriteElement* element);
