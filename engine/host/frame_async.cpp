// The frame's asynchronous-event pass (see frame_async.h).
#include "engine/host/frame_async.h"

#include "engine/host/dialogs.h"
#include "engine/file/async_request.h"
#include "engine/code/ds_provider.h"
#include "engine/object/frame_passes.h"

// Pumps open dialogs, then gives each dispatched event of subtype 60 or above a temporary map,
// whose index is the async load value only while that event runs; lower subtypes just leave the
// value at -1.
void HandleAsyncQueue() {
    Dialog_PumpOpen();
    Async_Dispatch([](int32_t subtype, const AsyncEventMap& map) {
        IDataStructureProvider& ds = DS_Provider();
        FramePass_SetAsyncLoad(-1);
        if (subtype < 60) return;
        const int32_t mapIndex = ds.MapFromAsyncEvent(&map);
        FramePass_SetAsyncLoad(mapIndex);
        HandleAsyncEvent(subtype);
        if (mapIndex >= 0) ds.MapDestroy(mapIndex);
        FramePass_SetAsyncLoad(-1);
    });
}
