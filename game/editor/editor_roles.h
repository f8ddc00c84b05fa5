// The objects, sprites and sounds that play the block editor's roles, and the
// constants of its layout and build area.
#pragma once

#include <cstdint>

#include "game/asset_ids.h"

namespace editor_roles {

// Objects.
constexpr int32_t kSolidParent = obj::solid_ground;       // every solid block descends from it
constexpr int32_t kEnemyParent = obj::enemy_parent;       // every enemy descends from it
constexpr int32_t kBlockingA = obj::o_stage_npc2;         // characters; also a ground-bound parent
constexpr int32_t kBlockingB = obj::o_stage_exit_parent;  // exits and portals
constexpr int32_t kBlockingC = obj::o_stage_terminal;     // uplink terminals
constexpr int32_t kGroundParent = obj::o_stage_bubbles;   // stations that stand on the floor
constexpr int32_t kFlyingBase = obj::o_enemy_fly;         // the flying enemy others descend from
constexpr int32_t kFreeFloating = obj::objBlockTechfly;   // floats though a ground-bound kind's child
constexpr int32_t kSecondContact = obj::player_shot_parent;  // the switches react to it too
constexpr int32_t kEraser = obj::objEditorEraser;
constexpr int32_t kScanPointer = obj::o_weapon_gun;

// Sprites.
constexpr int32_t kPlaceholderSprite = spr::spr_editor_unknown;
constexpr int32_t kMarkerPlaceable = spr::spr_editor_corner_ok;
constexpr int32_t kMarkerBlocked = spr::spr_editor_corner_blocked;

// Sound codes (scr_sfx).
constexpr int32_t kSoundAccept = 61;
constexpr int32_t kSoundRefuse = 157;
constexpr int32_t kSoundNotice = 85;  // also the switches' toggle
constexpr int32_t kSoundEraser = 76;

// Layout files.
constexpr int32_t kSlots = 128;
constexpr const char* kSection = "editor";

// Build area (strict bounds).
constexpr double kBuildLeft = 300, kBuildRight = 1100, kBuildTop = 60, kBuildBottom = 512;

}  // namespace editor_roles
