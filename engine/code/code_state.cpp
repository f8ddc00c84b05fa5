// The code area's one state record and its reset.
#include "engine/code/code_state.h"

#include "engine/code/script.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"

namespace code_state_detail {
CodeState g_code;
FunctionCallState g_calls;
}  // namespace code_state_detail

namespace {

// Frees what the game-wide variables and the script-set error text hold and
// restores every default.
void ResetGameVariables(CodeState& s) {
    GameVariableState& state = s.gameVariables;
    RefString::Release(state.captionScore);
    RefString::Release(state.captionLives);
    RefString::Release(state.captionHealth);
    MemoryManager::Free(state.displayName);
    MemoryManager::Free(state.projectName);
    MemoryManager::Free(state.workingDirectory);
    state = GameVariableState{};
    MemoryManager::Free(s.gameInput.text);
    s.gameInput = GameInputState{};
    s.wallpaperValues = nullptr;
    ErrorState& errors = Error_State();
    RefString::Release(errors.lastText);
    errors.lastText = nullptr;
}

void FreeKeptWithBlocks(CodeState::WithBlocks& kept) {
    for (int32_t i = 0; i < kept.count; ++i) MemoryManager::Free(kept.blocks[i]);
    kept = CodeState::WithBlocks{};
}

}  // namespace

void Code_ResetState() {
    CodeState& s = Code_State();
    // The tables the data file and the registration filled, in the order the
    // shut-down has always freed them.
    Function_FreeTable();
    s.functions.registration = FunctionRegistrationContext{};
    Function_CallState().outsideDenied = false;
    Script_Free();
    BuiltinVariable_Clear();
    s.builtinVariables.slotHolder = nullptr;
    Code_FreeRoomCode();
    Code_FreeLinkData();
    s.link.source = nullptr;
    s.extensions.highestId = 0;
    s.extensions.libraryIndex.clear();
    s.extensions.kind.clear();
    s.extensions.packages.clear();
    s.extensions.functionIds.clear();
    DLL_FreeAll();
    s.libraries.programFolder.clear();
    s.libraries.programFolderOverridden = false;
    std::vector<uint8_t>().swap(s.globalFlags);

    // The code objects' own tables. The list of live code objects is left:
    // its objects belong to their owners and leave it as they are deleted.
    s.code.hasCodeChunk = false;
    s.code.codeChunkEntries = 0;
    delete s.code.statics;  // the structs stay collector roots
    s.code.statics = nullptr;
    s.code.arguments = CodeArguments{};

    ResetGameVariables(s);
    // The method prototype and the unbound methods are collector roots and
    // die with the collector's objects; the next use makes them anew.
    s.methods.prototype = nullptr;
    s.methods.prototypeSlot = -1;
    s.methods.unbound.clear();
    if (RValue_Kind(&s.unhandledHandler) != VALUE_OBJECT) RValue_FreeIfNeeded(&s.unhandledHandler);
    RValue_InitUndefined(&s.unhandledHandler);
    s.errorContext = ErrorEventContext{};
    s.debugCompanion = CodeState::DebugCompanion{};
    FreeKeptWithBlocks(s.withBlocks);
    s.noInstance = false;
    s.runnerUnusedInteger = 0;

    // The interpreter: breakpoints (nothing is written back: the code they
    // patched may be gone), stepping, a watch's budget, the code chunk, the
    // line tables, the prepared tables, the debugger's strings, the array
    // reference holders, the kept stack blocks and locals objects, the
    // installed handlers, the switch of the compact form and the builtin ids
    // it looked up. The frames running, the profiled calls' hold of the
    // compact form and an attached debugger's reason for the debugging loop
    // are their guards' and the debugger's to undo.
    VM_ClearBreakpoints();
    s.vm.breakpoints.polls = 0;
    s.vm.breakpoints.suspended = false;
    VM_EndStep();
    VM_ClearBreakRequest();
    VM_EndInstructionBudget();
    s.vm.sincePoll = 0;
    s.vm.chunk = VMCodeChunk{};
    s.vm.haveChunk = false;
    s.vm.prepared.clear();
    s.vm.debugStrings = nullptr;
    s.vm.sourceLines.clear();
    s.vm.disassemble = false;
    s.vm.refHolder = nullptr;
    s.vm.savedRefHolder = nullptr;
    s.vm.stackBlocks.Free();
    VM_FreeIdleKeptLocals();
    for (VMHandler& handler : s.vm.handlers) handler = nullptr;
    VM_SetFastFormDisabled(false);
    s.vm.builtinIds = CodeState::VM::BuiltinIds{};
    s.vm.lineText[0] = '\0';
}
