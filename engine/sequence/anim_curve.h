// Animation curves: a curve maps a position to a value through named
// channels; a channel holds points and an interpolation type (0 linear,
// 1 catmull-rom, 2 bezier; any other type builds as linear) and turns them
// into a sample cache, a polyline of (x, y) pairs from which values are read.
// Curves come from the ACRV chunk, from sequence tracks (embedded curves,
// read with the same channel layout) and from animcurve_create.
//
// Curves, channels and points are script-visible structs of the classes
// "AnimationCurve", "AnimationCurveChannel" and "CurvePoint" (object kinds
// 11, 12, 13). They belong to the collector: the curve table keeps its
// curves alive as collector roots, a curve marks its channels and a channel
// its points. Owners never destroy what they hold.
//
// The curve table (one per process) names curves by index; a new curve takes
// the lowest empty slot and its index is its slot. Curves of the data file
// carry the from-data-file flag and cannot be destroyed by script.
//
// Caches are rebuilt lazily, when a point changed since the cache was built
// (change stamps) or after a setter emptied the cache. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sequence/sequence_base.h"

constexpr int32_t ANIMCURVE_LINEAR = 0;
constexpr int32_t ANIMCURVE_CATMULL_ROM = 1;
constexpr int32_t ANIMCURVE_BEZIER = 2;

class CCurvePoint : public CSequenceBaseClass {
public:
    CCurvePoint();
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    float posx = 0.0f, value = 0.0f;
    // Handles, offsets from the point (bezier channels only).
    float inX = 0.0f, inY = 0.0f, outX = 0.0f, outY = 0.0f;
};

struct CurveSample {
    float x, y;
};

class CAnimCurveChannel : public CSequenceBaseClass {
public:
    CAnimCurveChannel();
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;
    // Rebuilds the cache when a point changed since the channel's stamp,
    // then takes the greatest of its own and its points' stamps.
    void UpdateStamp() override;

    // Stores the point (write barrier); the cache is emptied.
    void SetPoints(std::vector<CCurvePoint*> list);
    void AddPoint(CCurvePoint* point);
    // Appends a sample (0, 0) and returns it.
    CurveSample& AddCachePoint();
    // The greatest change stamp of the channel and its points.
    int32_t NewestStamp() const;

    std::optional<std::string> name;
    int32_t type = ANIMCURVE_LINEAR;
    int32_t iterations = 16;
    std::vector<CCurvePoint*> points;
    std::vector<CurveSample> cache;  // empty: stale
};

class CAnimCurve : public CSequenceBaseClass {
public:
    CAnimCurve();
    ~CAnimCurve() override;
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;
    // Leaves the curve table and the collector's roots (main thread).
    void PreFree() override;
    // Takes the greatest stamp of the channels changed since its own.
    void UpdateStamp() override;

    void SetChannels(std::vector<CAnimCurveChannel*> list);
    void AddChannel(CAnimCurveChannel* channel);
    // The first channel of that exact name, or -1.
    int32_t FindChannel(const char* text) const;

    int32_t index = -1;  // slot in the curve table, -1 outside it
    std::optional<std::string> name;
    std::vector<CAnimCurveChannel*> channels;
    bool fromDataFile = false;
};

// --- the curve table ----------------------------------------------------------------------
// A new empty curve in the lowest empty slot (index set, a collector root);
// null when no slot could be had.
CAnimCurve* AnimCurve_New();
bool AnimCurve_Exists(int32_t index);
// The curve in the slot, null outside the table or for an empty slot.
CAnimCurve* AnimCurve_Get(int32_t index);
bool AnimCurve_Contains(const CAnimCurve* curve);
// Index of the first curve (slot order) of exactly that name; unnamed curves
// are skipped; -1 when none.
int32_t AnimCurve_FindByName(const char* name);
// Null for an invalid index or an empty slot; "" for a curve without a name.
const char* AnimCurve_GetName(int32_t index);
// Slots in the table (capacity).
int32_t AnimCurve_Capacity();
int32_t AnimCurve_Count();
// The slots, for argument checks (null entries are empty slots).
void* const* AnimCurve_Slots();
// Empties the curve's slot; the collector frees it once unreachable. A curve
// outside the table is left alone.
void AnimCurve_Destroy(CAnimCurve* curve);

// --- evaluation -------------------------------------------------------------------------
// Empties and rebuilds the sample cache by type; the channel's stamp becomes
// the greatest of its own and its points'. A spline's samples per segment are
// cut down so that the cache stays within 2^20 samples.
void AnimCurveChannel_BuildCache(CAnimCurveChannel* channel);
// Rebuilds a stale cache (empty, or a point changed since it was built).
void AnimCurveChannel_RefreshCache(CAnimCurveChannel* channel);
// The value at x, clamped to [0, 1]; between samples linear, beyond the last
// sample along the last segment. A cache of one sample gives its value, an
// empty cache 0.
float AnimCurveChannel_Evaluate(CAnimCurveChannel* channel, float x);

// --- the game data file ---------------------------------------------------------------
// Reads `count` channel records from `at` into the curve; false (after a
// debug-console line naming `what`) when a record or its points leave the
// file. *end receives the offset after the last record. Shared with the
// embedded curves of sequence tracks.
bool AnimCurve_ReadChannels(CAnimCurve* curve, const uint8_t* file, size_t fileSize, size_t at, uint32_t count,
                            size_t* end, const char* what);
// The ACRV chunk's main-pass loader (chunk_loaders.h signature).
bool AnimCurve_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// --- script side --------------------------------------------------------------------------
// The object of a value when it is a curve, channel or point struct, or null.
CAnimCurve* AnimCurve_FromValue(const RValue* value);
CAnimCurveChannel* AnimCurveChannel_FromValue(const RValue* value);
CCurvePoint* CurvePoint_FromValue(const RValue* value);
// result := the object as a struct value.
void AnimCurve_SetObjectResult(RValue* result, ZMObjectBase* object);
// The animcurve_* builtins.
void AnimCurve_RegisterBuiltins();
