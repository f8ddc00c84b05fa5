// Registration of the particle and effect builtins.
#pragma once

// The part_*, particle_get_info and effect_* builtins; the ones that name
// layers only in layer mode.
void ParticleBuiltins_Register();
// The part_type_* builtins and particle_get_info (the first of them).
void ParticleBuiltins_RegisterTypes();
