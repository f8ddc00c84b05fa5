// The world the benchmarks load, taken down again after Room_FreeAll: rooms,
// instances, objects, frame passes, layers, code and the data file, then the
// collector's thread, so the next benchmark starts from nothing.
#pragma once

#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_state.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "engine/room/room_state.h"
#include "engine/value/gc.h"

inline void Bench_FreeWorld() {
    Room_ResetState();
    // Instances still held (by the collector's roots or a camera's script
    // instance) leave their objects as the objects go, then the collector
    // frees them.
    Object_ResetState();
    GC_FreeAll();
    Code_FreeRoomCode();
    Host_ResetState();
    Function_FreeTable();
    DataFile_ResetState();
    Code_FreeLinkData();
    Code_SetLinkSource(nullptr);
}

// A load after an earlier game start in the program makes the global object
// and starts the collector's thread: it stops after the world's last
// collection has freed what the world left.
inline void Bench_StopCollector() {
    GC_WaitForThread();
    if (GC_ThreadRunning()) GC_StopThread();
}
