// Registration of the skeleton_* builtins (called by the graphics builtin
// registration), and the sprite-level slot data list.
#pragma once

#include <cstdint>
#include <string>

class CSkeletonSprite;

// The animation, skin, attachment, collision-drawing and bone builtins; then,
// after the skeleton drawing builtins (SkeletonDraw_RegisterBuiltins,
// engine/draw/skeleton_draw.h), the name lists, slots, track positions and
// bounds.
void Skeleton_RegisterBuiltins();
void Skeleton_RegisterSlotBuiltins();

// For each slot of the skeleton data a new ds_map {"name", "bone",
// "attachment" (the set-up attachment, or "(none)")} appended to the list.
void Skeleton_ListSpriteSlotData(const CSkeletonSprite* skeleton, int32_t list);
// The slot's bone name and set-up attachment name (unchanged when none).
void Skeleton_SlotSetup(const CSkeletonSprite* skeleton, const char* slot, std::string* bone,
                        std::string* attachment);
