// Registration of the particle and effect builtins.
#pragma once

// Particle_RegisterBuiltins (engine/code/function_table.h) registers the part_*,
// particle_get_info and effect_* builtins; the ones that name layers only in
// layer mode.
// The part_type_* builtins and particle_get_info (the first of them).
void ParticleBuiltins_RegisterTypes();
