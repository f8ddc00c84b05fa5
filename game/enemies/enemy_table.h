// The per-object blocks of the enemy set-up: for every enemy, boss and boss
// part the codename, movement kind, health, sprites, attack, drops and the
// further values its block gives. Values that depend on the room, the
// difficulty or chance are applied by scr_enemy_init itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/code/link_record.h"

// How a row's base health becomes `hpmax`.
enum class EnemyHealth : uint8_t {
    Plain,     // the base itself
    Scaled,    // base times the health multiplier
    BossScaled // (base + bossUp) times the health multiplier
};

// Sprite columns: the block's normal sprite, or the object's own sprite.
constexpr int32_t kEnemySpriteSame = -2;
constexpr int32_t kEnemySpriteOwn = -3;

// One further value of a block: an enemy variable and the number it gets.
struct EnemySetting {
    const NameSlot* variable;
    double value;
};

struct EnemyRow {
    int32_t object;
    const char* name;  // null keeps "Unknown Enemy"
    double kitype;
    double health;
    EnemyHealth scale;
    int32_t sprite;  // kEnemySpriteOwn keeps the object's own sprite
    int32_t spriteFire;
    int32_t downanim;
    int32_t ammotype;
    double attackRange;
    double firecdInit;
    double dropcoin;
    double iamboss;
    std::vector<EnemySetting> further;
};

// The row of an object, or null when no block names it. Built once.
const EnemyRow* EnemyTable_Find(int32_t object);
// Every row, enemies first, then bosses and parts.
const std::vector<EnemyRow>& EnemyTable_Rows();
