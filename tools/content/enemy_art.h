// Enemy robots (enemy:SHAPE:RRGGBB), facing right in a body of the colour
// with a red eye: walker and walkerfire (on two legs; firing, a barrel with
// its flash), crawler (low, on six legs), fly (round, on beating wings),
// explorer and explorerfire (a hovering saucer; firing, its port lit), and
// what is left of one: wreck (a heap of scrap) and down (a burst of sparks
// that flickers from frame to frame). The autogun hangs from its place:
// turretclosed, turrethalf (opening or closing), turretopen (firing, its
// flash on every other frame) and turretwreck. The blaster and blasterfire
// stand on short legs with a cannon on the shoulder; the wheeler is a wheel
// whose spokes turn from frame to frame; the spawner is a pod whose core
// glows up and down over eight frames; head is one knocked off, thrown;
// blasterhelm is the armour later blasters wear over their head; burner and
// burnerfire a squat body with a nozzle that spits flame; plate a riveted
// armour plate.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

constexpr uint32_t kEnemyEye = 0xFF3020FF;
constexpr uint32_t kEnemyFlash = 0xFFE080FF;

// Whether `kind` is an enemy kind.
bool Art_IsEnemyKind(const std::string& kind);
// Frame `frame` of an enemy sprite into `out`; false (and `out` untouched)
// when the kind is not one.
bool Art_EnemyFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

}  // namespace content
