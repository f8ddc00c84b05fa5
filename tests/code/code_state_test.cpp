// The code area's one reset: every part of the state record is changed
// through the area's own calls, the reset brings each back to its start-up
// value, and the area works again afterwards with its indices starting over.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/string_table_provider.h"
#include "engine/code/dll.h"
#include "engine/code/error_context.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/code/globals.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_debug_loop.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_kept_locals.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_stack.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/code/calling_fixture.h"
#include "tests/support/provider_functions.h"

namespace {

// Only the address of this builtin matters to the tests: it is registered under several names,
// serves as both functions of a rebind, and is wrapped as the unhandled-exception handler. Nothing
// here checks what it returns.
BUILTIN(F_StateNothing) { RValue_InitUndefined(result); }

// The test looks the variable up by name and never reads it, so the 1.0 is not checked.
bool GetStateNothing(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitReal(result, 1.0);
    return true;
}

int ShowStateNothing(ErrorFormRecord&) { return ERROR_FORM_ABORT; }

// Handing back the stack pointer unchanged means the handler neither pushes nor pops. The test
// installs it only to see the table entry return to null.
uint8_t* StateHandlerNothing(uint32_t, uint8_t* sp, const uint8_t*, VMExecFrame*) { return sp; }

// A string table whose every entry reads "text".
class StateStringsNumbered : public CNullStringTableProvider {
public:
    // The index is ignored, so a look-up of any entry shows that the provider is being asked.
    const char* String(uint32_t) override { return "text"; }
};

// Slot lists end at a null entry, so this one-element array is an empty list.
NameSlot* g_stateNoSlots[1] = {nullptr};
// The code table is null with a count of 0, and both slot lists are empty, so linking from this
// source has no entries or names to go through.
CodeLinkTable g_stateSource{nullptr, 0, 4, 6, 0, g_stateNoSlots, g_stateNoSlots, nullptr, &g_StackTraceHead};

using CodeStateTest = CallingTest;

TEST_F(CodeStateTest, ResetStateForgetsEverythingAndTheAreaStartsAgain) {
    // A provider installed before the change stays through the reset.
    FormFunctionProvider form{&ShowStateNothing};
    // The scope lasts until the end of the test, so the provider is still installed when its
    // address is compared after the reset. The form is declared first and therefore outlives the
    // scope that refers to it.
    const ProviderScope<IErrorFormProvider> installedForm{ErrorForm_SetProvider, &form};

    // Change every part through the area's own calls.
    Register("tst_first", F_StateNothing, 0);
    Register("tst_second", F_StateNothing, 0);
    ReleaseMode_AddRebind("tst_first", F_StateNothing, F_StateNothing);
    ReleaseMode_Set(false);
    Function_DenyOutsideAccess(true);
    Function_SetRegistrationContext(FunctionRegistrationContext{true, false});
    // Indices are handed out in order from 0. The script added after the reset must get 0 again;
    // with these two still in the table it would get 2.
    ASSERT_EQ(Script_Add("tsk_Script_scr_one", 0), 0);
    ASSERT_EQ(Script_Add("tsk_Script_scr_two", 0), 1);
    BuiltinVariable_Add("tst_variable", GetStateNothing, nullptr);
    Code_SetCodeChunk(true, 3);
    ASSERT_GE(Code_Add(0, 0), 0);
    Code_SetLinkSource(&g_stateSource);
    CodeLinkTable record{};
    ASSERT_EQ(Code_InitLinkTable(&record), 0);
    RValue argument;
    RValue_InitReal(&argument, 2.0);
    RValue* arguments[1] = {&argument};
    // The state now points at an array on this test's stack, which is why the reset has to clear
    // the vector as well as the count.
    Code_CurrentArguments() = CodeArguments{1, arguments};
    ASSERT_NE(Code_GetStatics(100000), nullptr);
    GameVariables_State().score = 70;
    GameVariables_State().lives = 3;
    GameVariables_Input().lastKey = 65;
    // Four bytes hold "abc" and its terminator. The test never frees the buffer itself: it belongs
    // to the state record from here on.
    GameVariables_Input().text = static_cast<char*>(MemoryManager::Alloc(4, VANTOR_HERE, false));
    std::memcpy(GameVariables_Input().text, "abc", 4);
    ZMObjectBase* wallpaper = NewStruct();
    GameVariables_SetWallpaperValues(wallpaper);
    Variable_InitGlobalFlags();
    ASSERT_NE(Method_GetPrototype(), nullptr);
    RValue unbound;
    // The base plus 1 names the second script added above. The value is released at once, yet the
    // unbound list is still expected to have an entry before the reset.
    Method_MakeUnbound(&unbound, FUNCTION_INDEX_SCRIPT_BASE + 1);
    RValue_FreeIfNeeded(&unbound);
    RValue handlerArg;
    RValue_InitUndefined(&handlerArg);
    handlerArg.obj = JS_CreateNativeFunction(F_StateNothing, 0, false);
    handlerArg.kind = VALUE_OBJECT;
    RValue previousHandler;
    RValue_InitUndefined(&previousHandler);
    // Called directly as a builtin, with no self or other and one argument. The result slot
    // receives a value that the test owns and releases at its very end.
    F_ExceptionUnhandledHandler(&previousHandler, nullptr, nullptr, 1, &handlerArg);
    Error_Context() = ErrorEventContext{3, 4, 5, 6};
    DLL_SetProgramFolder("/nowhere/at/all");
    Variable_SetNoInstanceFlag(true);
    WithState with{};
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    RValue all;
    RValue_InitReal(&all, -3.0);
    // Begin and End must be paired. Even after the loop has ended the block count stays above 0,
    // and that leftover is what the reset has to clear.
    With_Begin(&with, &self, &other, &all);
    With_End(&with, &self, &other);

    // This reference is used on both sides of the reset, which changes the record in place and
    // does not replace it.
    CodeState& s = Code_State();
    s.debugCompanion.size = 9;
    s.extensions.highestId = 4;
    s.extensions.kind.assign(5, 0);
    s.runnerUnusedInteger = 11;
    // These three checks prove that the calls above left something behind; otherwise the matching
    // checks after the reset would pass without it doing anything.
    ASSERT_GT(s.methods.unbound.size(), 0u);
    ASSERT_GT(s.withBlocks.count, 0);
    ASSERT_NE(s.code.statics, nullptr);

    Code_ResetState();

    EXPECT_EQ(Function_Count(), 0);
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
    EXPECT_TRUE(ReleaseMode_IsSafe());
    EXPECT_TRUE(s.functions.rebinds.empty());
    EXPECT_TRUE(s.functions.byName.empty());
    EXPECT_FALSE(Function_OutsideAccessDenied());
    EXPECT_FALSE(Function_GetRegistrationContext().externalSandboxed);
    EXPECT_TRUE(Function_GetRegistrationContext().version2);
    EXPECT_EQ(Script_GetCount(), 0);
    // Checked apart from the count, because a name look-up that outlived the table would still
    // find the old index 0.
    EXPECT_EQ(Script_FindIndexByName("tsk_Script_scr_one"), -1);
    EXPECT_EQ(BuiltinVariable_Find("tst_variable"), -1);
    EXPECT_EQ(s.builtinVariables.count, 0);
    EXPECT_EQ(s.builtinVariables.slotHolder, nullptr);
    EXPECT_FALSE(Code_HasCodeChunk());
    EXPECT_EQ(Code_RoomCodeCount(), 0);
    EXPECT_FALSE(Code_HasCompiledCode());
    EXPECT_EQ(Code_GetLinkTable(), nullptr);
    EXPECT_EQ(Code_CurrentArguments().count, 0);
    EXPECT_EQ(Code_CurrentArguments().vector, nullptr);
    EXPECT_EQ(s.code.statics, nullptr);
    EXPECT_EQ(GameVariables_State().score, 0);
    EXPECT_EQ(GameVariables_State().lives, 0);
    EXPECT_EQ(GameVariables_Input().lastKey, 0);
    EXPECT_EQ(GameVariables_Input().text, nullptr);
    EXPECT_EQ(s.wallpaperValues, nullptr);
    EXPECT_EQ(Variable_GlobalFlagCount(), 0);
    EXPECT_EQ(s.methods.prototype, nullptr);
    // The start-up value here is -1, as it is for the error context's event object, so merely
    // zeroing the record would not be enough.
    EXPECT_EQ(s.methods.prototypeSlot, -1);
    EXPECT_TRUE(s.methods.unbound.empty());
    EXPECT_EQ(RValue_Kind(&Exception_GetUnhandledHandler()), uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(Error_Context().eventType, 0);
    EXPECT_EQ(Error_Context().eventObject, -1);
    EXPECT_EQ(s.debugCompanion.size, 0u);
    EXPECT_EQ(s.extensions.highestId, 0);
    EXPECT_TRUE(s.extensions.kind.empty());
    EXPECT_TRUE(s.libraries.functions.empty());
    EXPECT_FALSE(s.libraries.programFolderOverridden);
    // Only the old override is ruled out; the default folder itself is not pinned down.
    EXPECT_STRNE(DLL_ProgramFolder(), "/nowhere/at/all/");
    EXPECT_FALSE(s.noInstance);
    EXPECT_EQ(s.withBlocks.count, 0);
    EXPECT_EQ(s.runnerUnusedInteger, 0);
    // The providers stay.
    EXPECT_EQ(&ErrorForm_Provider(), &form);

    // The area starts again: indices start over and look-ups work.
    EXPECT_EQ(Register("tst_again", F_StateNothing, 0), 0);
    // Starts at -1 so that the 0 checked below can only have come from the look-up.
    int32_t index = -1;
    EXPECT_TRUE(Function_FindByName("tst_again", &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Script_Add("tsk_Script_scr_again", 0), 0);
    BuiltinVariable_Add("tst_again_variable", GetStateNothing, nullptr);
    EXPECT_EQ(BuiltinVariable_Find("tst_again_variable"), 0);
    Code_SetLinkSource(&g_stateSource);
    EXPECT_EQ(Code_InitLinkTable(&record), 0);
    EXPECT_EQ(Code_GetLinkTable(), &record);
    EXPECT_NE(Method_GetPrototype(), nullptr);
    Variable_InitGlobalFlags();
    // An exact match: one initialisation after the reset gives one full set of flags, with none
    // left from the first.
    EXPECT_EQ(Variable_GlobalFlagCount(), VARIABLE_GLOBAL_FLAG_COUNT);
    RValue_FreeIfNeeded(&previousHandler);
}

TEST_F(CodeStateTest, ResetStateClearsTheInterpretersTablesAndDebugging) {
    // A breakpoint, a step with a break request, a watch's budget, the code
    // chunk, a line table, the listing switch, the debugger's strings, a
    // prepared table, a kept stack block, an idle kept locals object, an
    // installed handler, the compact form switched off and a builtin id
    // looked up.
    uint8_t words[8] = {};
    ASSERT_TRUE(VM_AddBreakpoint(words, 0, nullptr));
    VM_ArmBreakpoints();
    VM_SuspendBreakpoints(true);
    VM_BeginStep(VM_STEP_INTO, nullptr);
    VM_RequestBreak();
    VM_BeginInstructionBudget(0);
    // Makes sure the loop is active beforehand, so that finding it inactive after the reset means
    // something.
    ASSERT_TRUE(VM_DebugLoopActive());
    const uint8_t file[16] = {};
    VMCodeChunk chunk;
    chunk.file = file;
    chunk.fileSize = sizeof file;
    VMCode_SetChunk(&chunk);
    ASSERT_NE(SourceLineTable_Build("a = 1;\nb = 2;\n"), nullptr);
    VM_SetDisassemble(true);
    // The strings are passed by pointer, so the vector is kept alive for the whole test.
    const std::vector<std::string> watchStrings = {"watched"};
    VM_SetDebugStrings(&watchStrings);
    ASSERT_STREQ(VM_DebugStringText(0), "watched");
    { VMStack stack; }
    CodeState::VM& vm = Code_State().vm;
    // The pointer is deliberately empty: the test needs only an entry in the map, keyed by address
    // and size, not a usable prepared table.
    auto prepared = std::shared_ptr<VMPrepared>();
    vm.prepared[{words, 8}] = prepared;
    vm.sincePoll = 3;
    VM_SetHandler(VM_HANDLER_ADD, StateHandlerNothing);
    VM_SetFastFormDisabled(true);
    // Taken before the idle object is added, since this is the count that must remain. With 2 in
    // use and 1 idle, made would be 3 before the reset and 2 after it.
    const uint32_t localsInUse = VM_KeptLocalsInUse();
    VMKeptLocals& pool = vm.keptLocals;
    // There must be room for one more object before the pool's array and counters are changed by
    // hand.
    ASSERT_LT(pool.made, VM_MAX_KEPT_LOCALS);
    ZMObjectBase* idle = new ZMObjectBase(0u, VALUE_UNSET);
    idle->m_class = VM_KEPT_LOCALS_CLASS;
    // The pool owns the object from here and the reset frees it, so the pointer must not be used
    // afterwards. Made counts idle objects too, so both counters go up together.
    pool.idle[pool.idleCount++] = idle;
    ++pool.made;
    // Stored with the current generation and marked as known, so the entry is up to date and only
    // the reset accounts for it becoming unknown.
    vm.builtinIds.argument0 = {7, BuiltinVariable_Generation(), true};
    ASSERT_EQ(VM_BreakpointCount(), 1);
    ASSERT_GT(vm.stackBlocks.count, 0);

    Code_ResetState();

    EXPECT_EQ(VM_BreakpointCount(), 0);
    EXPECT_FALSE(vm.breakpoints.armed);
    EXPECT_FALSE(vm.breakpoints.suspended);
    EXPECT_EQ(vm.breakpoints.polls, 0u);
    EXPECT_EQ(VM_GetStepState().mode, VM_STEP_NONE);
    EXPECT_FALSE(VM_GetStepState().breakRequested);
    EXPECT_FALSE(VM_InstructionBudgetExceeded());
    EXPECT_FALSE(vm.budget.on);
    EXPECT_FALSE(VM_DebugLoopActive());
    EXPECT_EQ(vm.sincePoll, 0u);
    EXPECT_FALSE(vm.haveChunk);
    EXPECT_EQ(vm.chunk.file, nullptr);
    EXPECT_TRUE(vm.sourceLines.empty());
    EXPECT_FALSE(VM_DisassembleOn());
    EXPECT_EQ(VM_DebugStringText(0), nullptr);
    EXPECT_TRUE(vm.prepared.empty());
    EXPECT_EQ(vm.stackBlocks.count, 0);
    EXPECT_EQ(pool.idleCount, 0u);
    EXPECT_EQ(pool.made, localsInUse);  // the idle ones freed, those in use left
    EXPECT_EQ(VM_GetHandler(VM_HANDLER_ADD), nullptr);
    EXPECT_FALSE(VM_FastFormDisabled());
    EXPECT_FALSE(vm.builtinIds.argument0.known);

    // The interpreter's tables work again.
    EXPECT_TRUE(VM_AddBreakpoint(words, 0, nullptr));
    EXPECT_EQ(VM_BreakpointCount(), 1);
    // The breakpoint refers to an array on this test's stack, so it is removed before that array
    // goes away.
    VM_ClearBreakpoints();
    { VMStack stack; }
    // The count was 0 after the reset, so the one stack made and destroyed above accounts for
    // exactly one kept block.
    EXPECT_EQ(vm.stackBlocks.count, 1);
    StateStringsNumbered strings;
    const ProviderScope<IStringTableProvider> stringTable{StringTable_SetProvider, &strings};
    EXPECT_STREQ(VM_StringText(0), "text");
}

}  // namespace
