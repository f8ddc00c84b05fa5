// Debugger breakpoints set by code handle (code index and instruction
// offset, checked against the code), each with the bytes of its condition.
#include "engine/code/code.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/core/frame_settings.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_state.h"

namespace {
// The instruction word a handle names, or null when the code index, the
// offset or the instruction boundary is wrong.
uint8_t* InstructionOf(uint64_t handle) {
    const int32_t codeIndex = static_cast<int32_t>(handle >> 32);
    const uint32_t offset = static_cast<uint32_t>(handle);
    CCode* code = nullptr;
    for (CCode* c = Code_ListHead(); c != nullptr && codeIndex >= 0; c = c->m_pNext) {
        if (c->m_codeIndex == codeIndex) {
            code = c;
            break;
        }
    }
    VMBuffer* vm = code != nullptr ? static_cast<VMBuffer*>(code->m_pVM) : nullptr;
    if (vm == nullptr || vm->m_pCode == nullptr || !vm->Prepare()) return nullptr;
    if (offset >= vm->m_size || vm->InstructionAt(offset) < 0) return nullptr;
    return const_cast<uint8_t*>(vm->m_pCode) + offset;
}

}  // namespace

bool Debug_SetBreakpoints(CDebugReader& in) {
    const bool conditions = Run_FrameSettings().version2;
    uint32_t n = 0;
    if (!in.Count(&n, 12)) return false;
    Debug_State().link.breakpointsReceived = true;
    for (uint32_t k = 0; k < n; ++k) {
        uint64_t handle = 0;
        uint32_t enabled = 0, conditionBytes = 0;
        std::vector<uint8_t> condition;
        if (!in.U64(&handle) || !in.U32(&enabled)) return false;
        if (conditions) {
            if (!in.Count(&conditionBytes, 1)) return false;
            condition.resize(conditionBytes);
            if (!in.Bytes(condition.data(), conditionBytes)) return false;
        }
        uint8_t* address = InstructionOf(handle);
        if (address == nullptr) continue;  // a stale or wrong handle sets nothing
        if (enabled != 0) {
            VM_AddBreakpoint(address, conditionBytes, condition.empty() ? nullptr : condition.data());
        } else {
            VMDebug_RestoreAllBreakpoints();
            VMDebug_ForgetBreakpoint(address);
        }
    }
    VM_ArmBreakpoints();
    return true;
}
