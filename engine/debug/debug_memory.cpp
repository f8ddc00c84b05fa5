// Memory figures of the debugger's status and game-state replies, from the
// memory manager's own figures.
#include <algorithm>

#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_state.h"
#include "engine/memory/memory_manager.h"

void Debug_GetMemoryTotals(int64_t* inUse, int64_t* poolFree, int64_t* peak) {
    MemoryManager::GetFigures(inUse, poolFree, peak);
}

// uint32 bytes in use (less what the debugger itself holds: the captured
// console text and the reply buffer), uint64 free bytes inside the pools.
void Debug_WriteMemoryFigures(CDebugWriter& out) {
    int64_t inUse = 0, poolFree = 0, peak = 0;
    Debug_GetMemoryTotals(&inUse, &poolFree, &peak);
    const DebugLinkState& s = Debug_State().link;
    inUse -= static_cast<int64_t>(s.consoleText.capacity() + s.reply.Bytes().capacity());
    out.U32(static_cast<uint32_t>(std::clamp<int64_t>(inUse, 0, UINT32_MAX)));
    out.U64(static_cast<uint64_t>(std::max<int64_t>(poolFree, 0)));
}
