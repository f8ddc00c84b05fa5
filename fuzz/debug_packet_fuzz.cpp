// Fuzz target: debugger requests, as one received chunk on a link, over a
// game with a map, a list, a grid, a buffer and a code object to look at;
// afterwards the code runs, so breakpoints set by the request stop it and
// their conditions are evaluated. The low bit of the request's unread header
// word picks a second-generation game (breakpoints carry conditions).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_interp.h"

#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/debug/debug_bytes.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "fuzz/support/fuzz_support.h"

namespace {
// Hands over one chunk, then reports the link closed at the next poll.
class OneChunkLink : public CDebugTransport {
public:
    OneChunkLink(const uint8_t* data, size_t size) : m_chunk(data, data + size) {}
    bool Receive(std::vector<std::vector<uint8_t>>* chunks) override {
        if (m_given) return false;
        chunks->push_back(m_chunk);
        m_given = true;
        return true;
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

// Code index 1: push.i 7, popz.i, push.i 5, conv.i.v, ret.v (offsets 0, 8,
// 12, 20, 24).
constexpr int32_t kCodeIndex = 1;
std::unique_ptr<VMBuffer> MakeCode() {
    const uint32_t words[] = {VM_MakeWord(VM_OP_PUSH, VM_TYPE_INT, 0, 0), 7, VM_MakeWord(VM_OP_POPZ, VM_TYPE_INT, 0, 0),
                              VM_MakeWord(VM_OP_PUSH, VM_TYPE_INT, 0, 0), 5,
                              VM_MakeWord(VM_OP_CONV, VM_TYPE_INT, VM_TYPE_VARIABLE, 0),
                              VM_MakeWord(VM_OP_RET, VM_TYPE_VARIABLE, 0, 0)};
    return VMBuffer::Copy(reinterpret_cast<const uint8_t*>(words), sizeof words, 0, 0, "fuzz_code");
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
    std::unique_ptr<VMBuffer> buffer = MakeCode();
    CCode code(kCodeIndex, 0);
    code.m_pVM = buffer.get();
    Run_FrameSettings().version2 = size > 8 && (data[8] & 1) != 0;
    OneChunkLink link(data, size);
    Debug_Attach(&link);
    Debug_Poll();
    RValue result;
    RValue_InitUnset(&result);
    VM_Execute(buffer.get(), nullptr, nullptr, &result, 0, nullptr);
    RValue_FreeIfNeeded(&result);
    Debug_Attach(nullptr);
    code.m_pVM = nullptr;
    CDebugWriter reply;
    Debug_ProcessPacket(data, size, reply);
    Debug_ResetState();
    FreeGameData();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    Run_FrameSettings().waitForDebugger = false;
    Fuzz_Collect();
    return 0;
}
