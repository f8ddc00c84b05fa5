// The interpreter's compact instruction form: one entry per instruction of
// a code buffer, operands decoded once (constants, local and argument ids,
// branch targets as instruction numbers), and fused entries for frequent
// runs of instructions (a local compared with a constant and a branch; a
// local plus a constant stored into a local; a text appended to a local
// text; ...).
//
// Entry n always stands for instruction n, so a branch to any instruction -
// also one inside a fused run - lands on an entry that runs from there. A
// fused entry runs its whole run only when its operands have the plain types
// it expects; otherwise it runs its first instruction the general way and
// goes on with the next entry. The instruction words stay the truth: any
// entry the compact form does not cover is run from the words themselves.
//
// The form is built from the words on the first run of a buffer and used
// only while the debugging loop is off (armed breakpoints patch the words; any
// other code that rewrites instruction words after a buffer first ran must
// go through the breakpoint table's flag or release the prepared tables).
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct VMExecFrame;
struct VMBuffer;
struct VMNewSite;
class CCode;

enum VMFastKind : uint8_t {
    VM_FAST_GENERIC = 0,  // run from the instruction word
    VM_FAST_END,          // the end of the code (the spare entry)
    VM_FAST_B,
    VM_FAST_BT,
    VM_FAST_BF,
    VM_FAST_PUSH_REAL,     // push.d constant
    VM_FAST_PUSH_INT,      // pushi.e / push.i constant
    VM_FAST_PUSH_LOCAL,    // push.v local.x (plain) holding a real or a text
    VM_FAST_PUSH_ARG,      // push.v arg.argumentN (plain)
    VM_FAST_POP_LOCAL,     // pop.v.v / pop.v.d local.x (plain) of a real or a text
    VM_FAST_ARITH,         // add/sub/mul/div of two plain reals (add of two texts too)
    VM_FAST_SET,           // comparison of two plain reals
    VM_FAST_CONV_INT_VAR,  // conv.i.v
    VM_FAST_CONV_VAR_INT,  // conv.v.i of a real
    VM_FAST_PUSH_LOCAL_ELEMENT,  // push.v local.x[] with an int index on top
    VM_FAST_POP_LOCAL_ELEMENT,   // pop.v.v local.x[] with an int index over a variable
    VM_FAST_CALL_SCRIPT,         // call of a script by index (bytecode callees run in this frame)
    VM_FAST_CALL_BUILTIN,        // call of a builtin by index
    VM_FAST_RETURN,              // ret.v
    // Fused runs.
    VM_FAST_LOCAL_CMP_CONST_BRANCH,  // push.v local; push.d k; set.d.v; bt/bf
    VM_FAST_ARG_CMP_CONST_BRANCH,    // push.v arg;   push.d k; set.d.v; bt/bf
    VM_FAST_LOCAL_CONST_TO_LOCAL,    // push.v local; push.d k; op.d.v; pop.v.v local
    VM_FAST_LOCAL_LOCAL_TO_LOCAL,    // push.v local; push.v local; op.v.v; pop.v.v local
    VM_FAST_ARG_CONST_PUSH,          // push.v arg;   push.d k; op.d.v
    VM_FAST_LOCAL_INDEX_PUSH_ELEMENT,  // push.v local.i; conv.v.i; push.v local.a[]
    VM_FAST_LOCAL_INDEX_POP_ELEMENT,   // push.v local.i; conv.v.i; pop.v.v local.a[]
    VM_FAST_LOCAL_INDEX_ELEMENT_TO_LOCAL,  // push.v local.i; conv.v.i; push.v local.a[]; op.v.v; pop.v.v local
    VM_FAST_LOCAL_TO_LOCAL_INDEX_ELEMENT,  // push.v local.x; push.v local.i; conv.v.i; pop.v.v local.a[]
    VM_FAST_ARG_CONST_CALL,          // push.v arg;   push.d k; op.d.v; call script (the operation's result is argument 0)
    VM_FAST_LOCAL_CALL,              // push.v local; call script (the local is argument 0)
    VM_FAST_ARG_RETURN,              // push.v arg;   ret.v
    VM_FAST_ARITH_RETURN,            // op.v.v;       ret.v
    VM_FAST_LOCAL_APPEND_TEXT,       // push.v local; push.s k; add.s.v; pop.v.v the same local
    VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH,  // a LOCAL_CONST_TO_LOCAL run leading to the
                                              // LOCAL_CMP_CONST_BRANCH entry of its destination;
                                              // keeps that entry's kind (type1), branchOn,
                                              // target and follow (b)
    VM_FAST_ARG_CMP_CONST_BRANCH_RETURN,  // an ARG_CMP_CONST_BRANCH entry whose way on without
                                          // the branch is the ARG_RETURN entry of the same
                                          // argument: that way returns the argument at once
    VM_FAST_ARG_CONST_RETURN,  // an ARG_CONST_PUSH entry whose way on is a RETURN entry: the
                               // operation's result is returned at once
    VM_FAST_PUSH_SELF,  // push.v self.x (plain) of a real held by self's own variable
    VM_FAST_POP_SELF,   // pop.v.v / pop.v.d self.x (plain) of a real over a real of self's own
    VM_FAST_SELF_TO_SELF,       // push.v self.x; pop.v.v self.y (reals of self's own)
    VM_FAST_SELF_SELF_TO_SELF,  // push.v self.x; push.v self.y; op.v.v; pop.v.v self.z (the same)
    VM_FAST_TOP_LOCAL_TO_LOCAL,  // push.v local; op.v.v; pop.v.v local (the item under the local is the
                                 // left operand: a call's result combined with a local, say)
    VM_FAST_PUSH_REAL_VARIABLE,  // push.d k; conv.d.v (the constant pushed as a variable)
    VM_FAST_ARG_TO_LOCAL,        // push.v arg;   pop.v.v local
    VM_FAST_LOCAL_CONST_PUSH,    // push.v local; push.d k; op.d.v
    VM_FAST_LOCAL_CONST_RETURN,  // a LOCAL_CONST_PUSH entry whose way on is a RETURN entry: the
                                 // operation's result is returned at once
    VM_FAST_ARG_ARG_PUSH,        // push.v arg;   push.v arg (b: the second argument's id)
    VM_FAST_ARG_ARG_CMP_BRANCH,  // push.v arg;   push.v arg; set.v.v; bt/bf
    VM_FAST_ARG_CONST_TO_LOCAL,  // push.v arg;   push.d k; op.d.v; pop.v.v local
    VM_FAST_CONST_ARITH,         // push.d k;     op.d.v (a variable holding a real on top combined with k)
    VM_FAST_LOCAL_CONST_INT,     // push.v local; push.d k; op.d.v; conv.v.i (an index computed from a local)
    VM_FAST_TOP_LOCAL_CMP_BRANCH,  // push.v local; set.v.v; bt/bf (the item under the local compared with it)
    VM_FAST_CONST_ARITH_RETURN,  // a CONST_ARITH entry whose way on is a RETURN entry
    VM_FAST_TOP_LOCAL_ARITH,     // push.v local; op.v.v (the item under the local combined with it)
    VM_FAST_TOP_ARG_ARITH,       // push.v arg;   op.v.v (the same with an argument)
    VM_FAST_TOP_LOCAL_ARITH_RETURN,  // TOP_LOCAL_ARITH / TOP_ARG_ARITH entries whose way on is a
    VM_FAST_TOP_ARG_ARITH_RETURN,    // RETURN entry
    VM_FAST_ARG_ARG_ARITH,           // push.v arg;   push.v arg; op.v.v (b: the second argument's id)
    VM_FAST_ARG_ARG_ARITH_RETURN,    // an ARG_ARG_ARITH entry whose way on is a RETURN entry
    VM_FAST_CALL_OPERANDS,           // two or three operands pushed, then a script call taking them all
                                     // (VM_CallOperand* below)
    VM_FAST_LOCAL_ARG_ARITH,         // push.v local; push.v arg; op.v.v (b: the argument's id)
    VM_FAST_NEG,                     // neg.v of a variable holding a real
    VM_FAST_CALLV,                   // callv (b: the argument count) of a script named by a real
    VM_FAST_PUSH_STACK_MEMBER,       // push.v of a real member of the struct on the stack (stack-top
                                     // code, in the word or, type1 1, popped from above the struct)
    VM_FAST_PUSH_TEXT,               // push.s k (b: the string-table index)
    VM_FAST_PUSH_TEXT_VARIABLE,      // push.s k; conv.s.v (the constant text pushed as a variable)
    VM_FAST_APPEND_CONST_TEXT,       // push.s k; add.s.v (the variable text on top joined with k)
    VM_FAST_CONV_VAR_BOOL,           // conv.v.b of a real or a truth
    VM_FAST_POPZ_VARIABLE,           // popz.v
    VM_FAST_EXIT,                    // exit (a constructor's, left in the loop; others the general way)
    VM_FAST_KIND_COUNT,
};

// Handlers for an entry of a given kind in a narrower case fixed when the
// form is built (VMFastOp::run); each hands the entry to its kind's own
// handler when its operands are not the plain ones it expects.
enum VMFastRun : uint8_t {
    // LOCAL_CMP_CONST_BRANCH / ARG_CMP_CONST_BRANCH / ARG_CMP_CONST_BRANCH_RETURN
    // with "less than" and a finite constant (the last with bf only).
    VM_RUN_LOCAL_LT_CONST_BRANCH = VM_FAST_KIND_COUNT,
    VM_RUN_ARG_LT_CONST_BRANCH,
    VM_RUN_ARG_LT_CONST_BRANCH_RETURN,
    // LOCAL_CONST_TO_LOCAL_CMP_BRANCH stepping a local in place by a number
    // (add or sub) and testing it with "less than" against a finite constant.
    VM_RUN_LOCAL_STEP_LT_BRANCH,
    // LOCAL_LOCAL_TO_LOCAL adding the second local into the first.
    VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE,
    // ARG_CONST_CALL (of a call with one argument) / ARG_CONST_RETURN adding
    // or subtracting a number.
    VM_RUN_ARG_ADD_CONST_CALL,
    VM_RUN_ARG_ADD_CONST_RETURN,
    // ARITH_RETURN of an add.
    VM_RUN_ADD_RETURN,
    // CALL_BUILTIN of one argument.
    VM_RUN_CALL_BUILTIN_ONE,
    // TOP_LOCAL_TO_LOCAL of an add.
    VM_RUN_TOP_ADD_LOCAL_TO_LOCAL,
    // CALL_OPERANDS whose operands are all arguments as they are, and the
    // same but for the last pushed (argument 0), which is an argument plus
    // or minus a number (the build keeps a sub as an add of the negated
    // number: the same result for every argument).
    VM_RUN_CALL_ARG_OPERANDS,
    VM_RUN_CALL_ARG_OPERANDS_SUM,
    // ARG_ARG_CMP_BRANCH with "less than".
    VM_RUN_ARG_ARG_LT_BRANCH,
    // The same when the way on the test takes when it fails (or passes) is
    // an ARG_RETURN entry: c holds that entry's argument, returned at once
    // when that way is taken.
    VM_RUN_ARG_ARG_LT_BRANCH_FAIL_RETURN,
    VM_RUN_ARG_ARG_LT_BRANCH_PASS_RETURN,
    // Order tests as one test of a difference below -epsilon: x < y is
    // x - y < -epsilon, x > y is y - x < -epsilon, x <= y and x >= y the
    // failing of the other two (exact for every difference but NaN, which
    // these handlers leave to the wider form). Bit 0 of type2: the
    // difference is right minus left; bit 1: the test passes when it fails.
    // - LOCAL_CONST_TO_LOCAL_CMP_BRANCH stepping a local in place by a
    //   number (addend) and testing it against a finite constant (limit)
    //   with "greater than", "at most" or "at least".
    VM_RUN_LOCAL_STEP_ORDER_BRANCH,
    // - LOCAL_INDEX_PUSH_ELEMENT leading to a TOP_LOCAL_CMP_BRANCH entry of
    //   an order test: a real element compared with that entry's local (b)
    //   holding a real, then the branch, without the stack; the ways on
    //   (passDistance, failDistance) are that entry's.
    VM_RUN_ELEMENT_CMP_LOCAL_BRANCH,
    // LOCAL_INDEX_PUSH_ELEMENT leading to a LOCAL_CONST_INT entry adding a
    // number (addend, a sub's negated) to a local (b), which leads to a
    // POP_LOCAL_ELEMENT entry of the same array: the element copied to the
    // place that index gives, without the stack; the entry after the store
    // is passDistance bytes on.
    VM_RUN_ELEMENT_MOVE,
    // CALL_BUILTIN of one argument leading to the ARITH entry of an add of
    // texts whose right operand is the call's result: a call of the builtin
    // that gives its argument's text, joined with the text under the
    // argument without the call where it can (JoinValueText), the add's
    // entry run as well.
    VM_RUN_CALL_VALUE_TEXT_JOIN,
    // CALL_BUILTIN leading to a POPZ_VARIABLE entry: the call's result
    // released where the pop would release it, without the stack, and the
    // pop's entry run as well.
    VM_RUN_CALL_BUILTIN_DISCARD,
    // POP_LOCAL of a variable leading to the PUSH_LOCAL entry of the same
    // local: the value stored and left on the stack (Step_PopLocalPushAgain),
    // the push's entry run as well.
    VM_RUN_POP_LOCAL_PUSH_AGAIN,
    VM_RUN_COUNT,
};

// The operands of a CALL_OPERANDS entry, in the order they are pushed
// (the last pushed is argument 0): each a real read from an argument, a
// local or a constant, or an argument combined with a constant. Operand j
// has its kind in bits 2j..2j+1 of the entry's type1, its argument or local
// id in a, b or c, its constant in k, addend or limit and, for a combined
// argument, its operation (VMCallOperandOp) in bits 2j..2j+1 of type2;
// branchOn holds the operand count and length the instructions covered,
// the call's own among them (its entry is the run's last).
enum VMCallOperandKind : uint8_t {
    VM_CALL_OPERAND_ARG = 0,        // push.v arg
    VM_CALL_OPERAND_LOCAL = 1,      // push.v local
    VM_CALL_OPERAND_CONST = 2,      // push.d k; conv.d.v
    VM_CALL_OPERAND_ARG_ARITH = 3,  // push.v arg; push.d k; op.d.v
};
enum VMCallOperandOp : uint8_t { VM_CALL_OPERAND_ADD, VM_CALL_OPERAND_SUB, VM_CALL_OPERAND_MUL, VM_CALL_OPERAND_DIV };
constexpr uint32_t VM_MAX_CALL_OPERANDS = 3;

struct VMFastOp {
    uint8_t kind = VM_FAST_GENERIC;
    uint8_t op = 0;        // arithmetic opcode byte or comparison kind
    uint8_t type1 = 0;     // word types of a single arithmetic/comparison entry
    uint8_t type2 = 0;
    uint8_t branchOn = 0;  // compare-and-branch: branch when the comparison gives this
    uint8_t length = 1;    // instructions the entry covers
    uint8_t run = 0;       // the handler that runs the entry: its kind or a VMFastRun
    // Call of a script: the callee as last found starts with an entry that
    // can answer argument 0 at the call (a test-and-return, a return or a
    // sum of argument 0: engine/code/vm/vm_fast_run_helpers.h AnswerAtEntry), so
    // the call tries that first.
    mutable uint8_t calleeAnswers = 0;
    int32_t a = -1;        // first local or argument variable id
    int32_t b = -1;        // second id (the index or destination local of an element entry;
                           // the string-table index of a text append)
    int32_t c = -1;        // destination local id (the array local of an element entry)
    int32_t target = -1;   // branch target (instruction number)
    int32_t follow = 0;    // the entry after the covered run; both this and the
                           // target skip unconditional branches they lead to
    union {
        // Self's variable: its slot-block index as last found (checked
        // against the layout of the self at hand at every run), or on a
        // self without a block the entry of its variable map it was last
        // found at (CHashMap::FindValueNear; checked against the key). A
        // fused entry over self's variables keeps the index of each in the
        // entry of the instruction that names it.
        mutable uint32_t blockIndex = 0;
        // Call of a script: the number of arguments its call record takes
        // when the call goes the quick way (its own count padded to the
        // callee's declared one), found with the callee; over
        // VMCallRecord::INLINE_ARGS when it cannot (no entry found, or more
        // than a record holds inline). One test at the call then stands for
        // all of these.
        mutable uint32_t quickArgs;
    };
    // Where the run loop's code for `run` starts (bound when the form is
    // built; the loop goes on at an entry with one read of it).
    const void* handler = nullptr;
    // Constant. A callv entry keeps here the number its callee (below) was
    // found by.
    mutable double k = 0;
    // The narrower handlers' operands: the number an add or sub of k adds
    // (k, or -k for a sub: the same result for every x when k is not NaN)
    // and the constant of the test a step entry leads to. A
    // compare-and-branch entry (and a step entry leading to its test) keeps
    // the entries it goes on at when its test passes and when it fails as
    // their distances in bytes from itself, so the loop reaches them from
    // the entry at hand (the distances hold wherever the table lies).
    double addend = 0;
    double limit = 0;
    int32_t passDistance = 0;
    int32_t failDistance = 0;
    uint32_t offset = 0;   // byte offset of the instruction
    uint32_t next = 0;     // byte offset of the instruction after this one
    // Call of a script: the callee as last found (its buffer, code object
    // and the entry of its compact form it starts at, null when no
    // instruction starts at its entry offset), trusted while the code link
    // generation (engine/code/code_link.h) is the one seen then: a change of
    // the callee's entry offset moves it on too. A stale callee is simply
    // found again. `quickEntry` is that entry when the callee declares at
    // most one argument (null otherwise): a call of one argument then needs
    // no padding.
    // A CALL_OPERANDS entry (no call itself) keeps here what its call goes
    // the quick way with when that call takes exactly its operands for
    // arguments: the link generation, the callee and its entry as its call
    // found them, and in quickEntry the call's own entry.
    mutable uint64_t linkGeneration = 0;
    mutable VMBuffer* callee = nullptr;
    mutable CCode* calleeCode = nullptr;
    union {
        mutable const VMFastOp* calleeEntry = nullptr;
        // A CALL_BUILTIN entry of "new" (the builtin that makes a script's
        // struct, found when the form is built): what its "new" found last
        // (engine/code/vm/vm_new_site.h), kept with the prepared tables; null
        // for every other builtin call.
        VMNewSite* newSite;
    };
    mutable const VMFastOp* quickEntry = nullptr;
    // The entry `follow` names, bound with the handler (VM_BindFastHandlers):
    // the loop goes on there with one read. An entry's table never moves
    // once built.
    const VMFastOp* followEntry = nullptr;
};
static_assert(sizeof(VMFastOp) == 128, "entries are found by shifting their number");

// Builds the compact form of checked code: `count` instructions and the
// spare end entry. `offsetIndex` maps 4-byte positions to instruction
// numbers (size / 4 + 1 entries).
std::vector<VMFastOp> VM_BuildFastOps(const uint8_t* code, uint32_t size, const int32_t* offsetIndex, int32_t count);

// Binds each entry's handler (VMFastOp::handler) to the run loop's code
// for its `run`, and its followEntry to the entry of `ops` its follow names;
// VM_BuildFastOps does it for every form it builds.
void VM_BindFastHandlers(VMFastOp* ops, size_t count);

// How a run of the compact form ended.
enum class VMFastExit {
    Finished,  // ret/exit of the outermost code: the result is on top
    Failed,    // an error stopped the run
    Slow,      // run the instruction at frame->state->pc the word-by-word way
};
// Runs the frame from frame->state->pc in the compact form until it ends or needs
// the word-by-word loop (no compact form, the debugging loop on, the end of a
// called script's code). frame->state->pc and frame->state->instruction are kept right
// wherever the run leaves the compact entries.
VMFastExit VM_RunFast(VMExecFrame* frame);

// Switches the compact form off (true) or on again, for tests that compare
// both ways of running. On by default.
void VM_SetFastFormDisabled(bool disabled);
// Holds the compact form off whatever the switch says (while calls that
// opened a profiler marker are open: they are left the general way).
void VM_HoldFastForm(bool held);
// True while the compact form is switched off or held.
bool VM_FastFormDisabled();
