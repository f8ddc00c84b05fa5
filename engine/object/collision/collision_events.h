// The frame's collision pass: pairs of colliding instances whose objects have
// a collision event for one another, found from the collision-check list
// through the collision tree, get the event on both sides, with solid
// instances put back out of each other. While a rollback game runs a second,
// exhaustive pass handles the managed objects.
//
// Main thread only, inside the frame lock; no errors are reported. Events run
// by the pass may create, destroy, move or deactivate instances: the pairs
// gathered stay as they are, and later pairs skip what an event destroyed or
// deactivated.
#pragma once

#include <cstdint>

class CInstance;

void HandleCollision();

// The pass number (stamps of the instances gathered in the latest pass are
// one less) and the capacity of the pair buffer (tests, benchmarks).
int32_t CollisionEvents_PassNumber();
int32_t CollisionEvents_PairCapacity();

