// The physics world until it is built: no room gets a world, no instance a
// body, and the physics step never takes over the motion pass.
#pragma once

// Fills the physics entries of the room, collector, frame-pass, instance,
// instance-variable and settings tables.
void Physics_InstallNull();
