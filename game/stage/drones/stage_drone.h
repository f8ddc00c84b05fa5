// The stage drone family's shared rules: the home and player tests, the
// travelling step (speed, steering, count-down), the picks of a spot near home
// or beside the player, and the burst on a player's shot.
#pragma once

#include "engine/code/script_api.h"

// What one drone kind steers by.
struct DroneKind {
    int32_t steerEvery;   // movecd after a steering
    int32_t jitterX;      // steering jitter, ± pixels
    int32_t jitterY;
    int32_t stayMin;      // travel time after a spot near home or beside the player
    int32_t stayMax;
};

// The drone's home, its travel state and its light at creation.
void Drone_Create(ScriptFrame& frame, ZMObjectBase* self, int32_t movecd, double tspMax, int32_t stayMin,
                  int32_t stayMax, int32_t lightSprite);
// The player within 128 px, and the drone inside the view.
bool Drone_PlayerNear(ScriptFrame& frame);
bool Drone_OnScreen(ZMObjectBase* self);
// Resting: a spot near home and the travel time.
void Drone_LeaveRest(ScriptFrame& frame, ZMObjectBase* self, const DroneKind& kind);
// Travelling, while the travel time lasts: the speed rule and the steering.
void Drone_Travel(ScriptFrame& frame, ZMObjectBase* self, const DroneKind& kind);
// A spot beside and above the player.
void Drone_JoinPlayer(ScriptFrame& frame, ZMObjectBase* self, const DroneKind& kind);
// The position of the nearest coin; false when there is none.
bool Drone_NearestCoin(ScriptFrame& frame, ZMObjectBase* self, CValue* cx, CValue* cy);
// A coin within 192 px.
bool Drone_CoinNear(ScriptFrame& frame, ZMObjectBase* self);
// A hit by a player's shot: explosion, effect, maybe a coin, and the drone gone.
// True when it burst.
bool Drone_HitTest(ScriptFrame& frame, ZMObjectBase* self);
