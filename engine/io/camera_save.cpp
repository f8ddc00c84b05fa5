// The cameras' part of a saved game: every slot of the camera table with its
// camera's matrices, view, following settings, scripts and flags.
#include "engine/io/camera_save.h"

#include "engine/file/saved_stream.h"
#include "engine/room/camera.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Smallest saved camera after its present flag: id, 96 + 9 floats, target,
// three scripts and two flags.
constexpr int32_t kCameraBytes = 4 * (1 + 96 + 9 + 1 + 3 + 2);

// A script held as an object has no number to store, so it is written as -1 and comes back as the
// real -1.
int32_t ScriptToSave(const RValue& v) { return RValue_Kind(&v) == VALUE_OBJECT ? -1 : RValue_ToInt32(&v); }

// The old value is released before the slot is overwritten; otherwise whatever it held would leak.
void ScriptFromSave(RValue& slot, int32_t value) {
    RValue_FreeIfNeeded(&slot);
    RValue_InitReal(&slot, value);
}

}  // namespace

bool CameraManager_SaveToBuffer(IBuffer* buffer) {
    SavedWriter w(buffer);
    const int32_t capacity = CameraManager_Capacity();
    // The slot count goes first because the loader needs it both to bound its loop and to check
    // ids. From here on, the order of writes must match the order of reads in
    // CameraManager_LoadFromBuffer, as the stream carries no field names.
    w.I32(capacity);
    for (int32_t slot = 0; slot < capacity; ++slot) {
        CCamera* c = CameraManager_Get(slot);
        // An empty slot takes just this flag.
        w.I32(c != nullptr ? 1 : 0);
        if (c == nullptr) continue;
        w.I32(c->id);
        for (const float* m : {c->projMatrix, c->viewMatrix, c->viewProjMatrix, c->invProjMatrix, c->invViewMatrix,
                               c->invViewProjMatrix}) {
            for (int i = 0; i < 16; ++i) w.F32(m[i]);
        }
        for (float f : {c->viewX, c->viewY, c->viewW, c->viewH, c->hSpeed, c->vSpeed, c->hBorder, c->vBorder, c->angle}) {
            w.F32(f);
        }
        w.I32(c->target);
        for (const RValue* script : {&c->beginScript, &c->endScript, &c->updateScript}) w.I32(ScriptToSave(*script));
        w.I32(c->is2D ? 1 : 0);
        w.I32(c->dirty ? 1 : 0);
    }
    return true;
}

bool CameraManager_LoadFromBuffer(IBuffer* buffer) {
    // The present cameras go before anything is read, so a load that fails later leaves only those
    // inserted up to then.
    CameraManager_FreeAll();
    SavedReader r(buffer);
    const int32_t capacity = r.Count(4);  // a present flag per slot
    for (int32_t slot = 0; slot < capacity && r.ok; ++slot) {
        if (r.I32() == 0) continue;
        // One check covers all the reads of this camera, 4 * 112 = 448 bytes. It stands before the
        // allocation, so returning here leaves nothing to free.
        if (r.Remaining() < kCameraBytes) return false;
        const int32_t id = r.I32();
        if (id < 0 || id >= capacity) return false;  // ids name slots of the saved table
        auto* c = new CCamera();
        for (float* m : {c->projMatrix, c->viewMatrix, c->viewProjMatrix, c->invProjMatrix, c->invViewMatrix,
                         c->invViewProjMatrix}) {
            for (int i = 0; i < 16; ++i) m[i] = r.F32();
        }
        for (float* f : {&c->viewX, &c->viewY, &c->viewW, &c->viewH, &c->hSpeed, &c->vSpeed, &c->hBorder, &c->vBorder,
                         &c->angle}) {
            *f = r.F32();
        }
        c->target = r.I32();
        for (RValue* script : {&c->beginScript, &c->endScript, &c->updateScript}) ScriptFromSave(*script, r.I32());
        c->is2D = r.I32() != 0;
        c->dirty = r.I32() != 0;
        // The saved id, not the loop's slot, decides where the camera goes.
        CameraManager_Insert(c, id);
    }
    // A stream that runs short while reading a present flag ends the loop through r.ok and is
    // reported here.
    return r.ok;
}
