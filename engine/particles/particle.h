// Particle types, emitters and systems: the records, their index tables, and
// the operations that create, clear, spawn, update and destroy them.
//
// Types and systems are addressed by table index, emitters by system and
// emitter index. A missing system, emitter or type makes every operation do
// nothing (queries answer false, 0 or -1). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// How a particle looks, moves, changes over its life and what it spawns.
struct CParticleType {
    int32_t sprite = -1;
    int32_t frame = 0;
    bool animate = true;
    bool stretch = false;
    bool random = false;
    int32_t shape = 0;
    float sizeXMin = 1, sizeXMax = 1, sizeYMin = 1, sizeYMax = 1;
    float sizeXIncr = 0, sizeYIncr = 0;
    float sizeXWiggle = 0, sizeYWiggle = 0;
    float xScale = 1, yScale = 1;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
    float speedMin = 0, speedMax = 0, speedIncr = 0, speedWiggle = 0;
    float dirMin = 0, dirMax = 0, dirIncr = 0, dirWiggle = 0;
    float gravAmount = 0, gravDir = 270;
    float angMin = 0, angMax = 0, angIncr = 0, angWiggle = 0;
    bool angRelative = false;
    // 0 one colour, 1 two-colour gradient, 2 three-colour gradient, 3 random
    // RGB, 4 random HSV, 5 random mix of colours[0] and colours[1].
    int32_t colourMode = 0;
    // 0xBBGGRR; modes 3 and 4 read them as three (minimum, maximum) pairs.
    uint32_t colours[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float alpha1 = 1, alpha2 = 1, alpha3 = 1;
    bool additive = false;
};

struct CParticle {
    bool alive = false;
    bool motionKnown = false;  // motionX/motionY hold the vector of motionDirection
    int32_t type = 0;
    int32_t age = 0;
    int32_t life = 0;
    float x = 0, y = 0;
    float xPrevious = 0, yPrevious = 0;
    float speed = 0;
    float direction = 0;  // degrees, counter-clockwise, 0 = right
    float angle = 0;      // drawing angle, degrees
    uint32_t colour = 0;
    float alpha = 0;
    float sizeX = 0, sizeY = 0;
    int32_t subimage = 0;
    int32_t seed = 0;  // 0-99999, fixes the phases of the wiggles
    // The screen vector of motion last computed and the direction (its bits)
    // it is for, so a steady direction costs no cosine and sine; valid while
    // motionKnown is set.
    uint32_t motionDirection = 0;
    float motionX = 0, motionY = 0;
};

// A region of a system that spawns particles; it keeps the particles made
// through it, live ones in slots 0..count-1, oldest first.
struct CParticleEmitter {
    std::vector<CParticle> particles;
    bool inUse = true;
    bool draining = false;
    const char* name = nullptr;  // not owned
    bool enabled = true;
    int32_t mode = -1;  // -1 made by script, 0 stream, 1 burst
    float number = 0;
    bool relative = false;
    double delayMin = 0, delayMax = 0, delayLeft = 0;
    int32_t delayUnit = 1;  // 1 frames, anything else seconds
    double intervalMin = 0, intervalMax = 0, intervalLeft = 0;
    int32_t intervalUnit = 1;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t distribution = 0;  // 0 linear, 1 gaussian, 2 inverse gaussian
    int32_t shape = 0;         // 0 rectangle, 1 ellipse, 2 diamond, 3 line
    int32_t streamType = 0;
};

struct CParticleSystem {
    std::vector<std::unique_ptr<CParticleEmitter>> emitters;
    bool oldToNew = true;
    float depth = 0;
    float x = 0, y = 0;
    bool autoUpdate = true;
    bool autoDraw = true;
    uint32_t colour = 0xFFFFFF;
    float alpha = 1;
    float angle = 0;
    bool globalSpace = false;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // row-major, row vectors
    int32_t elementId = -1;
    bool destroyAtRoomEnd = false;
    bool capReported = false;    // the particle cap message was written
    bool spawnReported = false;  // the spawn budget message was written
};

// Most live particles one system holds; creation beyond it is dropped with a
// console message.
constexpr int32_t PARTICLE_SYSTEM_CAP = 500000;
// Most particles step and death spawns add to one emitter in one update.
constexpr int32_t PARTICLE_SPAWNS_PER_UPDATE = 65536;

// --- types ---------------------------------------------------------------------------
int32_t ParticleType_Create();
void ParticleType_Clear(int32_t index);
void ParticleType_Destroy(int32_t index);
bool ParticleType_Exists(int32_t index);
CParticleType* ParticleType_Get(int32_t index);  // null when missing
void ParticleType_FreeAll();
// Live types; highest live index (-1 none) and slot count.
int32_t ParticleType_Count(int32_t* highest, int32_t* slots);

// --- systems -------------------------------------------------------------------------
// Takes a slot and binds it to `element` (a CLayerParticleElement); with a
// layer id other than -1 the depth becomes the element's layer depth.
int32_t ParticleSystem_Alloc(int32_t layerId, bool persistent, void* element);
bool ParticleSystem_Exists(int32_t index);
CParticleSystem* ParticleSystem_Get(int32_t index);  // null when missing
// Frees particles and emitters and restores the defaults; with `replace` the
// system moves to a layer of depth 0 unless its layer already has that depth.
void ParticleSystem_Reset(int32_t index, bool replace);
void ParticleSystem_Destroy(int32_t index);
void ParticleSystem_DestroyAll();
void ParticleSystem_ClearParticles(int32_t index);
int32_t ParticleSystem_CountParticles(int32_t index);
void ParticleSystem_FreeEmitters(int32_t index);
void ParticleSystem_SetMatrix(int32_t index, const float matrix[16]);
int32_t ParticleSystem_Count(int32_t* highest, int32_t* slots);
int32_t ParticleSystem_SlotCount();

// --- emitters ------------------------------------------------------------------------
int32_t ParticleEmitter_Create(int32_t system);
CParticleEmitter* ParticleEmitter_Get(int32_t system, int32_t emitter);  // valid (in use) only
void ParticleEmitter_Clear(int32_t system, int32_t emitter);
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
bool ParticleEmitter_Exists(int32_t system, int32_t emitter);
int32_t ParticleEmitter_LiveCount();  // emitters in use (debug counts)

// --- spawning and simulation -------------------------------------------------------
float Particle_RandomInRange(float min, float max, int32_t distribution);
void Particle_Create(int32_t system, int32_t emitter, float x, float y, int32_t type, int32_t count, bool useColour,
                     uint32_t colour);
void ParticleSystem_CreateParticles(int32_t system, float x, float y, int32_t type, int32_t count, bool useColour,
                                    uint32_t colour);
void ParticleEmitter_SpawnInRegion(int32_t system, int32_t emitter, float xmin, float ymin, float width, float height,
                                   int32_t shape, int32_t distribution, int32_t type, float number);
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, float number);
void ParticleEmitter_ResetDelay(CParticleEmitter* emitter);
void ParticleEmitter_ResetInterval(CParticleEmitter* emitter);
void ParticleSystem_Update(int32_t system);
void Particle_UpdateAll();

// --- drawing -------------------------------------------------------------------------
void ParticleSystem_Draw(int32_t system, uint32_t colour, float alpha);
void ParticleEmitter_Draw(int32_t system, int32_t emitter, int32_t first, int32_t end, int32_t step, uint32_t colour,
                          float alpha);
void Particle_CreateShapeTextures();
// Binds the embedded images whose names hold a shape's name (after EMBI).
void Particle_BindShapeImages();

// --- start-up and shutdown ---------------------------------------------------------
void Particle_InitTables();
