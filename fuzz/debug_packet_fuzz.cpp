// Fuzz target: debugger requests, as one received chunk on a link, over a
// game with a map, a list, a grid and a buffer to look at.
#include <cstdint>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/debug/debug_bytes.h"
#include "engine/debug/debugger.h"
#include "engine/io/buffer_table.h"
#include "engine/stdlib/ds_grid.h"
#include "engine/stdlib/ds_list.h"
#include "engine/stdlib/ds_map.h"
#include "engine/stdlib/ds_registry.h"
#include "fuzz/support/fuzz_support.h"

namespace {
// Hands over one chunk, then reports the link closed.
class OneChunkLink : public CDebugTransport {
public:
    OneChunkLink(const uint8_t* data, size_t size) : m_chunk(data, data + size) {}
    bool Receive(std::vector<std::vector<uint8_t>>* chunks) override {
        if (!m_given) chunks->push_back(m_chunk);
        m_given = true;
        return false;
    }
    void Send(const uint8_t*, size_t) override {}
    void Close() override {}

private:
    std::vector<uint8_t> m_chunk;
    bool m_given = false;
};

// The structures each input looks at; freed after it.
void MakeGameData() {
    CDS_Map* map = new CDS_Map();
    map->AddByName("key", 1.0, nullptr);
    map->AddByName("text", 0.0, "value");
    DS_Maps().Add(map);
    CDS_List* list = new CDS_List();
    RValue v;
    for (int i = 0; i < 60; ++i) {
        RValue_InitReal(&v, i);
        list->Add(&v);
    }
    DS_Lists().Add(list);
    CDS_Grid* grid = new CDS_Grid();
    grid->ResizeAll(4, 3);
    DS_Grids().Add(grid);
    Buffer_Create(1500, 0, 1);
}

void FreeGameData() {
    for (int32_t i = 0; i < DS_Maps().Used(); ++i) delete DS_Maps().Take(i);
    for (int32_t i = 0; i < DS_Lists().Used(); ++i) delete DS_Lists().Take(i);
    for (int32_t i = 0; i < DS_Grids().Used(); ++i) delete DS_Grids().Take(i);
    Buffer_FreeAll();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorCaptureScope errors;
    Fuzz_Engine();
    MakeGameData();
    Run_FrameSettings().version2 = size > 0 && (data[0] & 1) != 0;
    OneChunkLink link(data, size);
    Debug_Attach(&link);
    Debug_Poll();
    Debug_Attach(nullptr);
    CDebugWriter reply;
    Debug_ProcessPacket(data, size, reply);
    Debug_Reset();
    FreeGameData();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    Run_FrameSettings().waitForDebugger = false;
    Fuzz_Collect();
    return 0;
}
