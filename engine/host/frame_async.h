// The frame's asynchronous-event pass.
#pragma once

// Delivers every queued asynchronous event in posting order: each becomes a
// ds_map (async_load) for the length of its other-event, then is destroyed.
void HandleAsyncQueue();
