// The frame's asynchronous-event pass (see frame_async.h).
#include "engine/host/frame_async.h"

#include "engine/host/dialogs.h"
#include "engine/io/async_request.h"
#include "engine/object/frame_passes.h"

void HandleAsyncQueue() {
    Dialog_PumpOpen();
    FramePassServices& s = FramePass_Services();
    Async_Dispatch([&s](int32_t subtype, const AsyncEventMap& map) {
        FramePass_SetAsyncLoad(-1);
        if (subtype < 60) return;
        const int32_t mapIndex = s.makeAsyncMap ? s.makeAsyncMap(&map) : -1;
        FramePass_SetAsyncLoad(mapIndex);
        HandleAsyncEvent(subtype);
        if (mapIndex >= 0 && s.destroyAsyncMap) s.destroyAsyncMap(mapIndex);
        FramePass_SetAsyncLoad(-1);
    });
}
