// Particle systems until they are built: none exists, none is made for a
// layer's particle element, and nothing is drawn.
#pragma once

// Fills the particle entries of the layer, room, start-up and asset-name tables.
void Particles_InstallNull();
