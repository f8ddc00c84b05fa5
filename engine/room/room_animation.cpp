// The per-frame layer animation of the current room: layer scrolling and the
// image indices of background and sprite elements and tilemap frames.
#include <cmath>

// Rooms read tile sets and background images from the asset tables (assets and rooms call each other).
// Layer elements animate by their sprite's frames and speed, which the asset code owns.
#include "engine/assets/sprite.h"
#include "engine/assets/background.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/time_source.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_lifecycle.h"

namespace {

// An index of n or more loses n once; a negative one gains n once.
float WrapOnce(float index, int32_t frames) {
    if (frames <= 0) return index;
    if (index >= static_cast<float>(frames)) return index - static_cast<float>(frames);
    if (index < 0.0f) return index + static_cast<float>(frames);
    return index;
}

int32_t FrameCount(int32_t sprite) {
    const CSprite* data = Sprite_Data(sprite);
    return data != nullptr ? data->frameCount : 0;
}

void AnimateBackground(CLayerBackgroundElement* element, double gameSpeed) {
    LayerBackground* b = element->background;
    if (b == nullptr) return;
    if (b->speedType == 1) {
        b->imageIndex += b->imageSpeed;
    } else if (gameSpeed != 0.0) {
        b->imageIndex += static_cast<float>(b->imageSpeed / gameSpeed);
    }
    b->imageIndex = WrapOnce(b->imageIndex, FrameCount(b->spriteIndex));
}

void AnimateSprite(CLayerSpriteElement* element, double gameSpeed) {
    const CSprite* sprite = Sprite_Data(element->spriteIndex);
    if (sprite == nullptr) return;
    const int32_t frames = sprite->frameCount, speedType = sprite->playbackSpeedType;
    const float playback = sprite->playbackSpeed;
    if (sprite->sequence != nullptr) {
        Sequence_Provider().AdvanceSpriteElement(element, gameSpeed);
        return;
    }
    if (gameSpeed == 0.0) return;
    const double rate = speedType == 0 ? gameSpeed : 1.0;
    element->imageIndex += static_cast<float>(playback / rate * element->imageSpeed);
    element->imageIndex = WrapOnce(element->imageIndex, frames);
}

void AnimateTilemap(CLayerTilemapElement* element, double gameSpeed) {
    const CBackground* tileSet = Background_Data(element->tileSet);
    if (tileSet == nullptr) return;
    const int64_t frameLength = tileSet->frameTime;
    const int32_t frames = tileSet->framesPerTile;
    if (frameLength <= 0 || frames <= 0 || gameSpeed == 0.0) return;
    element->frame += static_cast<float>((1000000.0 / static_cast<double>(frameLength)) / gameSpeed);
    element->frame = std::fmod(element->frame, static_cast<float>(frames));
}

}  // namespace

void Room_UpdateLayerAnimation(CRoom* room) {
    if (room == nullptr || !Layer_SystemOn() || room->layers == nullptr) return;
    for (CLayer* layer = Room_LayerState(room).head; layer != nullptr; layer = layer->next) {
        const double gameSpeed = TimeSource_GetFPS();
        layer->xOffset += layer->hSpeed;
        layer->yOffset += layer->vSpeed;
        // Instance elements do not animate here: a layer of nothing else has nothing to walk.
        if (layer->instanceElementCount == layer->elementCount) continue;
        for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next) {
            if (e->type == LAYER_ELEMENT_INSTANCE) {
                const CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
                // Deactivated instances' elements end the layer's list.
                if (instance != nullptr && (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED)) break;
            } else if (e->type == LAYER_ELEMENT_BACKGROUND) {
                AnimateBackground(static_cast<CLayerBackgroundElement*>(e), gameSpeed);
            } else if (e->type == LAYER_ELEMENT_SPRITE) {
                AnimateSprite(static_cast<CLayerSpriteElement*>(e), gameSpeed);
            } else if (e->type == LAYER_ELEMENT_TILEMAP) {
                AnimateTilemap(static_cast<CLayerTilemapElement*>(e), gameSpeed);
            }
        }
    }
}
