// The engine's mixer interface: one context with the listener, its sources and
// its buffers, reached through OpenAL-named entry points in namespace zmal.
//
// Every entry point takes the context lock "ALC" (re-entrant) and records a
// failure in the process-wide last error, which alGetError reads and clears.
// Sources and buffers are named by ids; id 0 names nothing. Setters and the
// play-state calls ignore an unknown source id; getters answer
// AL_INVALID_NAME. The mixer (al_mixer.cpp) reads the same records on the
// output device's thread under the same lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/memory/mutex.h"

namespace zmal {

// Errors.
constexpr uint32_t AL_NO_ERROR = 0;
constexpr uint32_t AL_INVALID_NAME = 0xA001;
constexpr uint32_t AL_INVALID_ENUM = 0xA002;
constexpr uint32_t AL_INVALID_VALUE = 0xA003;
// Source states.
constexpr uint32_t AL_INITIAL = 0x1011;
constexpr uint32_t AL_PLAYING = 0x1012;
constexpr uint32_t AL_PAUSED = 0x1013;
constexpr uint32_t AL_STOPPED = 0x1014;
constexpr uint32_t AL_UNDETERMINED = 0x1030;
// Source and listener properties.
constexpr uint32_t AL_SOURCE_RELATIVE = 0x202;
constexpr uint32_t AL_CONE_INNER_ANGLE = 0x1001;
constexpr uint32_t AL_CONE_OUTER_ANGLE = 0x1002;
constexpr uint32_t AL_PITCH = 0x1003;
constexpr uint32_t AL_POSITION = 0x1004;
constexpr uint32_t AL_DIRECTION = 0x1005;
constexpr uint32_t AL_VELOCITY = 0x1006;
constexpr uint32_t AL_LOOPING = 0x1007;
constexpr uint32_t AL_BUFFER = 0x1009;
constexpr uint32_t AL_GAIN = 0x100A;
constexpr uint32_t AL_MIN_GAIN = 0x100D;
constexpr uint32_t AL_MAX_GAIN = 0x100E;
constexpr uint32_t AL_ORIENTATION = 0x100F;
constexpr uint32_t AL_SOURCE_STATE = 0x1010;
constexpr uint32_t AL_BUFFERS_QUEUED = 0x1015;
constexpr uint32_t AL_BUFFERS_PROCESSED = 0x1016;
constexpr uint32_t AL_LOOP_START_SECONDS = 0x1018;
constexpr uint32_t AL_LOOP_END_SECONDS = 0x1019;
constexpr uint32_t AL_REFERENCE_DISTANCE = 0x1020;
constexpr uint32_t AL_ROLLOFF_FACTOR = 0x1021;
constexpr uint32_t AL_CONE_OUTER_GAIN = 0x1022;
constexpr uint32_t AL_MAX_DISTANCE = 0x1023;
constexpr uint32_t AL_SEC_OFFSET = 0x1024;
constexpr uint32_t AL_SAMPLE_OFFSET = 0x1025;
constexpr uint32_t AL_BYTE_OFFSET = 0x1026;
constexpr uint32_t AL_SOURCE_TYPE = 0x1027;
constexpr uint32_t AL_DOPPLER_FACTOR = 0xC000;
constexpr uint32_t AL_DISTANCE_MODEL = 0xD000;
constexpr uint32_t AL_NON_SPATIAL = 0xE000;
// Buffer properties.
constexpr uint32_t AL_FREQUENCY = 0x2001;
constexpr uint32_t AL_BITS = 0x2002;
constexpr uint32_t AL_CHANNELS = 0x2003;
constexpr uint32_t AL_SIZE = 0x2004;
// Distance models.
constexpr uint32_t AL_NONE = 0;
constexpr uint32_t AL_INVERSE_DISTANCE = 0xD001;
constexpr uint32_t AL_INVERSE_DISTANCE_CLAMPED = 0xD002;
constexpr uint32_t AL_LINEAR_DISTANCE = 0xD003;
constexpr uint32_t AL_LINEAR_DISTANCE_CLAMPED = 0xD004;
constexpr uint32_t AL_EXPONENT_DISTANCE = 0xD005;
constexpr uint32_t AL_EXPONENT_DISTANCE_CLAMPED = 0xD006;
constexpr uint32_t AL_INVERSE_DISTANCE_FADE = 0xD007;
constexpr uint32_t AL_EXPONENT_DISTANCE_FADE = 0xD008;
// Formats.
constexpr uint32_t AL_FORMAT_MONO8 = 0x1100;
constexpr uint32_t AL_FORMAT_MONO16 = 0x1101;
constexpr uint32_t AL_FORMAT_STEREO8 = 0x1102;
constexpr uint32_t AL_FORMAT_STEREO16 = 0x1103;
constexpr uint32_t AL_FORMAT_QUAD8 = 0x1204;
constexpr uint32_t AL_FORMAT_QUAD16 = 0x1205;
constexpr uint32_t AL_FORMAT_QUAD32 = 0x1206;
constexpr uint32_t AL_FORMAT_51CHN8 = 0x120A;
constexpr uint32_t AL_FORMAT_51CHN16 = 0x120B;
constexpr uint32_t AL_FORMAT_51CHN32 = 0x120C;
constexpr uint32_t AL_FORMAT_61CHN8 = 0x120D;
constexpr uint32_t AL_FORMAT_61CHN16 = 0x120E;
constexpr uint32_t AL_FORMAT_61CHN32 = 0x120F;
constexpr uint32_t AL_FORMAT_71CHN8 = 0x1210;
constexpr uint32_t AL_FORMAT_71CHN16 = 0x1211;
constexpr uint32_t AL_FORMAT_71CHN32 = 0x1212;
constexpr uint32_t AL_FORMAT_QUAD8_LOKI = 0x10004;
constexpr uint32_t AL_FORMAT_QUAD16_LOKI = 0x10005;
constexpr uint32_t AL_FORMAT_MONO_FLOAT32 = 0x10010;
constexpr uint32_t AL_FORMAT_STEREO_FLOAT32 = 0x10011;
constexpr uint32_t AL_FORMAT_MONO_DOUBLE_EXT = 0x10012;
constexpr uint32_t AL_FORMAT_STEREO_DOUBLE_EXT = 0x10013;

int32_t AL_FormatChannels(uint32_t format);     // 0 for an unknown code
int32_t AL_FormatSampleBytes(uint32_t format);  // 0 for an unknown code

struct ALCdevice_struct;

// One block of sample data.
struct ALCbuffer {
    ALCbuffer* queueNext = nullptr;
    ALCbuffer* queuePrevious = nullptr;
    const uint8_t* data = nullptr;
    int32_t size = 0;
    uint32_t format = 0;
    int32_t frequency = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    uint32_t frameCount = 0;
    uint32_t flags = 0;  // bit 0: owns its data
    uint32_t id = 0;
    std::string name;
};

// Gains of one mixed block: one per output channel and the doppler pitch factor.
struct ALCgains {
    float gains[9] = {};
    float pitchFactor = 0.0f;
};

struct ALCsource {
    ALCbuffer* queueHead = nullptr;
    ALCbuffer* queueTail = nullptr;
    uint32_t queuedCount = 0;
    int32_t processedCount = 0;
    int32_t mask = 1;
    uint32_t id = 0;
    uint32_t state = AL_INITIAL;
    bool firstBlock = false;
    bool nonSpatial = false;
    ALCgains previousGains;
    int64_t playTime = 0;
    int32_t startFrames = 0;
    float pitch = 1.0f;
    float currentGain = 1.0f;
    float targetGain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = 3.4028235e38f;
    float rolloffFactor = 1.0f;
    float position[3] = {};
    float velocity[3] = {};
    float direction[3] = {};
    bool relative = false;
    bool looping = false;
    uint32_t distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t offset = 0;
    uint32_t fraction = 0;
    float dopplerFactor = 1.0f;
    ALCbuffer* currentBuffer = nullptr;
    uint32_t sourceType = AL_UNDETERMINED;
    float blockPitchFactor = 0.0f;
    void* output = nullptr;  // the bus the source is mixed into; null: the main bus
};

struct ALCcontext {
    int32_t distanceModel = 0;
    float listenerPosition[3] = {0, 0, 0};
    float listenerVelocity[3] = {0, 0, 0};
    float listenerUp[3] = {0, 1, 0};
    float listenerAt[3] = {0, 0, -1};
    float listenerGain = 1.0f;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    int32_t nextPlayMask = 1;
    Mutex lock{"ALC"};
    std::vector<ALCsource*> sources;      // creation order
    std::vector<ALCsource*> freeSources;  // back = head of the free list
    uint32_t nextSourceId = 1;
    std::vector<ALCbuffer*> buffers;
    uint32_t nextBufferId = 1;
    ALCdevice_struct* device = nullptr;

    ALCcontext() = default;
    ~ALCcontext();
    ALCcontext(const ALCcontext&) = delete;
    ALCcontext& operator=(const ALCcontext&) = delete;

    ALCsource* FindSource(uint32_t id) const;
    ALCbuffer* FindBuffer(uint32_t id) const;
};

// Context and start-up.
bool ALC_Init(const void* arguments = nullptr, int32_t count = 0);
ALCcontext* alcCreateContext(ALCdevice_struct* device);
bool alcMakeContextCurrent(ALCcontext* context);
ALCcontext* ALC_GetCurrentContext();
void alcDestroyContext(ALCcontext* context);
uint32_t alGetError();
void AL_SetError(uint32_t error);
void alDistanceModel(int32_t model);
void alSetNextPlayMask(int32_t mask);

// The time stamp of the current audio tick (microseconds), given to sources
// started in it.
void ALC_SetTickTime(int64_t us);
int64_t ALC_TickTime();

// Sources.
void alGenSources(int32_t n, uint32_t* ids);
void alDeleteSources(int32_t n, const uint32_t* ids);
void alSourcef(uint32_t id, uint32_t property, float value);
void alSource3f(uint32_t id, uint32_t property, float x, float y, float z);
void alSourcei(uint32_t id, uint32_t property, int32_t value);
void alGetSourcef(uint32_t id, uint32_t property, float* out);
void alGetSourcei(uint32_t id, uint32_t property, int32_t* out);
void alSourcePlay(uint32_t id);
void alSourcePause(uint32_t id);
void alSourceStop(uint32_t id);
void alSourceQueueBuffers(uint32_t id, int32_t n, const uint32_t* buffers);
void alSourceUnqueueBuffers(uint32_t id, int32_t n, uint32_t* buffers);
// Stops the source and unqueues every buffer queued on it.
void AL_StopAndUnqueueAll(uint32_t id);
void alSourceMask(uint32_t id, int32_t mask);
void alSourceOutput(uint32_t id, void* bus);
void alSourceLoopPointf(uint32_t id, uint32_t property, double seconds);

// Buffers.
void alGenBuffers(int32_t n, uint32_t* ids);
void alDeleteBuffers(int32_t n, const uint32_t* ids);
void alBufferData(uint32_t id, uint32_t format, const void* data, int32_t size, int32_t frequency);
void alGetBufferi(uint32_t id, uint32_t property, int32_t* out);
bool alIsBuffer(uint32_t id);
void alBufferOwnData(uint32_t id);
void alBufferName(uint32_t id, const char* name);
uint32_t ALC_CreateBufferFromPCM(const void* data, int32_t size, int32_t channels, int32_t bits, float frequency);
uint32_t ALC_CreateBufferFromWAV(const void* data, int32_t size);

// Listener.
void alListener3f(uint32_t property, float x, float y, float z);
void alListenerf(uint32_t property, float value);
void alListenerfv(uint32_t property, const float* values);

}  // namespace zmal
