// Writers of the PSEM chunk (particle emitter assets, each with the particle
// type it emits) and the PSYS chunk (particle system assets). Both start
// with a zero word, the entry count and one file offset per entry; a PSEM
// entry is 236 bytes, a PSYS entry 24 bytes and one int32 emitter-asset
// index per emitter.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct ParticleEmitterAsset {
    Text name;
    bool enabled = true;
    int32_t mode = 0;  // 0 stream, 1 burst
    float number = 1;
    bool relative = false;
    float delayMin = 0, delayMax = 0;
    int32_t delayUnit = 1;  // 0 seconds, 1 frames
    float intervalMin = 0, intervalMax = 0;
    int32_t intervalUnit = 1;
    int32_t distribution = 0;
    int32_t regionShape = 0;
    float centreX = 0, centreY = 0, width = 0, height = 0;
    int32_t sprite = -1;
    int32_t particleShape = 0;
    float frame = 0;
    bool animate = true, stretch = false, random = false;
    // Colour in the low 24 bits (red lowest), alpha in the high byte.
    uint32_t colour1 = 0xFFFFFFFF, colour2 = 0xFFFFFFFF, colour3 = 0xFFFFFFFF;
    bool additive = false;
    float lifeMin = 100, lifeMax = 100;
    float xScale = 1, yScale = 1;
    float sizeXMin = 1, sizeXMax = 1, sizeYMin = 1, sizeYMax = 1;
    float sizeXIncr = 0, sizeYIncr = 0, sizeXWiggle = 0, sizeYWiggle = 0;
    float speedMin = 0, speedMax = 0, speedIncr = 0, speedWiggle = 0;
    float gravAmount = 0, gravDir = 270;
    float dirMin = 0, dirMax = 0, dirIncr = 0, dirWiggle = 0;
    float angMin = 0, angMax = 0, angIncr = 0, angWiggle = 0;
    bool angRelative = false;
    int32_t deathType = 0, deathNumber = 0, stepType = 0, stepNumber = 0;
};

struct ParticleSystemAsset {
    Text name;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t drawOrder = 0;  // 0 oldest first
    bool globalSpace = false;
    std::vector<int32_t> emitters;  // indexes into the PSEM entries
};

void WriteParticleEmitters(DataFileWriter& writer, const std::vector<ParticleEmitterAsset>& emitters);
void WriteParticleSystems(DataFileWriter& writer, const std::vector<ParticleSystemAsset>& systems);

}  // namespace datafile
