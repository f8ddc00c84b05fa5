// Sprite and background elements: their drawers, the sprite-drawing calls
// they go through, and the image-index rules of their builtins.
#pragma once

#include <cstdint>

class CLayer;
class CLayerBackgroundElement;
class CLayerSpriteElement;
class CSprite;
struct CullRect;

// What sprite elements need of the sequence player, which sits above the
// rooms. The sequence player's start-up (Sequence_Install) fills it; while
// null a sprite has no frame sequence.
struct SpriteElementDrawServices {
    // A sprite's own frame sequence: the keyframe count of its sprite-frames
    // track (0: none), and the position and length of one keyframe.
    int32_t (*frameKeyCount)(int32_t sprite) = nullptr;
    bool (*frameKey)(int32_t sprite, int32_t key, float* position, float* length) = nullptr;
};
SpriteElementDrawServices& SpriteElement_DrawServices();
void SpriteElementDrawServices_Reset();

// Draws a background element over the region: its sprite tiled from the
// layer's offset, or, when the sprite does not exist, a fill of the whole
// target in its blend colour and alpha. Nothing when it is not visible.
void Layer_DrawBackground(const CullRect* region, CLayer* layer, CLayerBackgroundElement* element);
// Draws a sprite element at its position plus the layer's offsets.
void Layer_DrawSpriteElement(const CullRect* region, CLayer* layer, CLayerSpriteElement* element);

// An image index wrapped into [0, count) with floating remainders (unchanged
// when count <= 0 or already inside).
float Layer_WrapImageIndex(float index, int32_t count);
