// The run loop's handler list and the ways its handlers share: dispatch,
// a step's outcome, returns, quick calls and builtin calls (macros over the
// loop's labels and locals, undefined again at the end of vm_fast_run.cpp).
// Included by vm_fast_run.cpp only.
#pragma once

// Every handler of the run loop in the order of VMFastRun: its label's name
// and its run.
#define VM_FAST_HANDLERS(X)                                                                                 \
    X(GENERIC, VM_FAST_GENERIC) X(END, VM_FAST_END) X(B, VM_FAST_B) X(BT, VM_FAST_BT) X(BF, VM_FAST_BF)    \
    X(PUSH_REAL, VM_FAST_PUSH_REAL) X(PUSH_INT, VM_FAST_PUSH_INT) X(PUSH_LOCAL, VM_FAST_PUSH_LOCAL)         \
    X(PUSH_ARG, VM_FAST_PUSH_ARG) X(POP_LOCAL, VM_FAST_POP_LOCAL) X(ARITH, VM_FAST_ARITH)                    \
    X(SET, VM_FAST_SET) X(CONV_INT_VAR, VM_FAST_CONV_INT_VAR) X(CONV_VAR_INT, VM_FAST_CONV_VAR_INT)         \
    X(PUSH_LOCAL_ELEMENT, VM_FAST_PUSH_LOCAL_ELEMENT) X(POP_LOCAL_ELEMENT, VM_FAST_POP_LOCAL_ELEMENT)       \
    X(CALL_SCRIPT, VM_FAST_CALL_SCRIPT) X(CALL_BUILTIN, VM_FAST_CALL_BUILTIN) X(RETURN, VM_FAST_RETURN)     \
    X(LOCAL_CMP_CONST_BRANCH, VM_FAST_LOCAL_CMP_CONST_BRANCH)                                               \
    X(ARG_CMP_CONST_BRANCH, VM_FAST_ARG_CMP_CONST_BRANCH)                                                   \
    X(LOCAL_CONST_TO_LOCAL, VM_FAST_LOCAL_CONST_TO_LOCAL)                                                   \
    X(LOCAL_LOCAL_TO_LOCAL, VM_FAST_LOCAL_LOCAL_TO_LOCAL) X(ARG_CONST_PUSH, VM_FAST_ARG_CONST_PUSH)         \
    X(LOCAL_INDEX_PUSH_ELEMENT, VM_FAST_LOCAL_INDEX_PUSH_ELEMENT)                                           \
    X(LOCAL_INDEX_POP_ELEMENT, VM_FAST_LOCAL_INDEX_POP_ELEMENT)                                             \
    X(LOCAL_INDEX_ELEMENT_TO_LOCAL, VM_FAST_LOCAL_INDEX_ELEMENT_TO_LOCAL)                                   \
    X(LOCAL_TO_LOCAL_INDEX_ELEMENT, VM_FAST_LOCAL_TO_LOCAL_INDEX_ELEMENT)                                   \
    X(ARG_CONST_CALL, VM_FAST_ARG_CONST_CALL) X(LOCAL_CALL, VM_FAST_LOCAL_CALL)                             \
    X(ARG_RETURN, VM_FAST_ARG_RETURN) X(ARITH_RETURN, VM_FAST_ARITH_RETURN)                                 \
    X(LOCAL_APPEND_TEXT, VM_FAST_LOCAL_APPEND_TEXT)                                                         \
    X(LOCAL_CONST_TO_LOCAL_CMP_BRANCH, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH)                             \
    X(ARG_CMP_CONST_BRANCH_RETURN, VM_FAST_ARG_CMP_CONST_BRANCH_RETURN)                                     \
    X(ARG_CONST_RETURN, VM_FAST_ARG_CONST_RETURN) X(PUSH_SELF, VM_FAST_PUSH_SELF)                           \
    X(POP_SELF, VM_FAST_POP_SELF) X(SELF_TO_SELF, VM_FAST_SELF_TO_SELF)                                     \
    X(SELF_SELF_TO_SELF, VM_FAST_SELF_SELF_TO_SELF) X(TOP_LOCAL_TO_LOCAL, VM_FAST_TOP_LOCAL_TO_LOCAL)       \
    X(PUSH_REAL_VARIABLE, VM_FAST_PUSH_REAL_VARIABLE) X(ARG_TO_LOCAL, VM_FAST_ARG_TO_LOCAL)                 \
    X(LOCAL_CONST_PUSH, VM_FAST_LOCAL_CONST_PUSH) X(LOCAL_CONST_RETURN, VM_FAST_LOCAL_CONST_RETURN)         \
    X(ARG_ARG_PUSH, VM_FAST_ARG_ARG_PUSH) X(ARG_ARG_CMP_BRANCH, VM_FAST_ARG_ARG_CMP_BRANCH)                 \
    X(ARG_CONST_TO_LOCAL, VM_FAST_ARG_CONST_TO_LOCAL) X(CONST_ARITH, VM_FAST_CONST_ARITH)                   \
    X(LOCAL_CONST_INT, VM_FAST_LOCAL_CONST_INT) X(TOP_LOCAL_CMP_BRANCH, VM_FAST_TOP_LOCAL_CMP_BRANCH)       \
    X(CONST_ARITH_RETURN, VM_FAST_CONST_ARITH_RETURN) X(TOP_LOCAL_ARITH, VM_FAST_TOP_LOCAL_ARITH)           \
    X(TOP_ARG_ARITH, VM_FAST_TOP_ARG_ARITH) X(TOP_LOCAL_ARITH_RETURN, VM_FAST_TOP_LOCAL_ARITH_RETURN)       \
    X(TOP_ARG_ARITH_RETURN, VM_FAST_TOP_ARG_ARITH_RETURN) X(ARG_ARG_ARITH, VM_FAST_ARG_ARG_ARITH)          \
    X(ARG_ARG_ARITH_RETURN, VM_FAST_ARG_ARG_ARITH_RETURN) X(CALL_OPERANDS, VM_FAST_CALL_OPERANDS)          \
    X(LOCAL_ARG_ARITH, VM_FAST_LOCAL_ARG_ARITH) X(NEG, VM_FAST_NEG) X(CALLV, VM_FAST_CALLV)               \
    X(PUSH_STACK_MEMBER, VM_FAST_PUSH_STACK_MEMBER) X(PUSH_TEXT, VM_FAST_PUSH_TEXT)                         \
    X(PUSH_TEXT_VARIABLE, VM_FAST_PUSH_TEXT_VARIABLE) X(APPEND_CONST_TEXT, VM_FAST_APPEND_CONST_TEXT)       \
    X(CONV_VAR_BOOL, VM_FAST_CONV_VAR_BOOL) X(POPZ_VARIABLE, VM_FAST_POPZ_VARIABLE) X(EXIT, VM_FAST_EXIT)    \
    X(LOCAL_LT_CONST_BRANCH, VM_RUN_LOCAL_LT_CONST_BRANCH) X(ARG_LT_CONST_BRANCH, VM_RUN_ARG_LT_CONST_BRANCH) \
    X(ARG_LT_CONST_BRANCH_RETURN, VM_RUN_ARG_LT_CONST_BRANCH_RETURN)                                        \
    X(LOCAL_STEP_LT_BRANCH, VM_RUN_LOCAL_STEP_LT_BRANCH)                                                    \
    X(LOCAL_ADD_LOCAL_IN_PLACE, VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE)                                            \
    X(ARG_ADD_CONST_CALL, VM_RUN_ARG_ADD_CONST_CALL) X(ARG_ADD_CONST_RETURN, VM_RUN_ARG_ADD_CONST_RETURN)   \
    X(ADD_RETURN, VM_RUN_ADD_RETURN) X(CALL_BUILTIN_ONE, VM_RUN_CALL_BUILTIN_ONE)                           \
    X(TOP_ADD_LOCAL_TO_LOCAL, VM_RUN_TOP_ADD_LOCAL_TO_LOCAL) X(CALL_ARG_OPERANDS, VM_RUN_CALL_ARG_OPERANDS)     \
    X(CALL_ARG_OPERANDS_SUM, VM_RUN_CALL_ARG_OPERANDS_SUM) X(ARG_ARG_LT_BRANCH, VM_RUN_ARG_ARG_LT_BRANCH)      \
    X(ARG_ARG_LT_BRANCH_FAIL_RETURN, VM_RUN_ARG_ARG_LT_BRANCH_FAIL_RETURN)                                  \
    X(ARG_ARG_LT_BRANCH_PASS_RETURN, VM_RUN_ARG_ARG_LT_BRANCH_PASS_RETURN)                                  \
    X(LOCAL_STEP_ORDER_BRANCH, VM_RUN_LOCAL_STEP_ORDER_BRANCH)                                              \
    X(ELEMENT_CMP_LOCAL_BRANCH, VM_RUN_ELEMENT_CMP_LOCAL_BRANCH) X(ELEMENT_MOVE, VM_RUN_ELEMENT_MOVE)          \
    X(CALL_VALUE_TEXT_JOIN, VM_RUN_CALL_VALUE_TEXT_JOIN) X(CALL_BUILTIN_DISCARD, VM_RUN_CALL_BUILTIN_DISCARD)  \
    X(POP_LOCAL_PUSH_AGAIN, VM_RUN_POP_LOCAL_PUSH_AGAIN)

#if VM_FAST_THREADED
// Every entry of a built form has its handler bound (VM_BindFastHandlers).
#define DISPATCH() goto* const_cast<void*>(op->handler)
#else
#define DISPATCH() goto dispatch
#endif
// An entry run by its step (Step_*): on at the entry it moved to, else the
// general way (RUN_STEP) or the wider form's handler (RUN_STEP_OR).
#define RUN_STEP_OR(STEP, WIDER)                                                                            \
    do {                                                                                                    \
        if (!(STEP)) goto WIDER;                                                                            \
        DISPATCH();                                                                                         \
    } while (false)
#define RUN_STEP(STEP) RUN_STEP_OR(STEP, run_GENERIC)
// On at the way a test's outcome picks, each way with a jump of its own (the
// way is not computed from the outcome, which would make the next entry wait
// for the test).
#define DISPATCH_WAY(PASSES)                                                                                \
    do {                                                                                                    \
        if (PASSES) {                                                                                       \
            op = WayOn(op, true);                                                                           \
            DISPATCH();                                                                                     \
        }                                                                                                   \
        op = WayOn(op, false);                                                                              \
        DISPATCH();                                                                                         \
    } while (false)
// An entry run by a step that tells its way (StepWay).
#define FOLLOW_STEP(STEP)                                                                                   \
    do {                                                                                                    \
        switch (STEP) {                                                                                     \
            case StepWay::Next: op = op->followEntry; DISPATCH();                                           \
            case StepWay::General: goto run_GENERIC;                                                        \
            case StepWay::Resync: goto resync;                                                              \
            case StepWay::Failed: return VMFastExit::Failed;                                                \
        }                                                                                                   \
        return VMFastExit::Failed;                                                                          \
    } while (false)
// The argument `v` a test-and-return entry just tested handed on as the
// called script's result, its return entry being its follow.
#define RETURN_TESTED_ARGUMENT(v)                                                                           \
    do {                                                                                                    \
        op = op->followEntry; /* the argument's return entry */                                             \
        if (frame->nestedDepth <= 0) goto run_ARG_RETURN;                                                   \
        ++op; /* the return's own entry */                                                                  \
        RETURN_REAL_ARGUMENT(v);                                                                            \
    } while (false)
// A real `X` of an argument-and-constant entry handed on as the called
// script's result (the outermost code pushes it and returns as the return
// instruction does), the entry's return entry being its follow.
#define RETURN_COMPUTED_REAL(X)                                                                             \
    do {                                                                                                    \
        RValue computed;                                                                                    \
        RValue_InitReal(&computed, (X));                                                                    \
        op = op->followEntry; /* the return's own entry */                                                  \
        if (frame->nestedDepth <= 0) {                                                                      \
            stack.PushVariable(computed);                                                                   \
            goto run_RETURN;                                                                                \
        }                                                                                                   \
        RETURN_REAL_ARGUMENT(&computed);                                                                    \
    } while (false)
// The entries of the running buffer's compact form (the running entry is
// one of them: every way into the loop's entries sets `buffer` first, and a
// built form stays while its entries run).
#define OPS() (buffer->BuiltFastOps())
// The entry a call kept to go on at after its return still holds: the
// caller's built entries are those the call left, and no debugger loop is
// stepping. (A state's code is always its buffer's words: both are set
// together, and a buffer's words never move.)
#define RESUME_STILL_HOLDS()                                                                                \
    (resume != nullptr && buffer->BuiltFastOps() == resumeOps && !VM_DebugLoopActive())
// The same for the return of a call whose state was still pending
// (`PENDING`, read from its record before the leave): such a call was made
// by the compact form and has run nothing but its own entries since (every
// other way completes the pending states first), so the entry it kept holds.
#define RESUME_HOLDS(PENDING) ((PENDING) || RESUME_STILL_HOLDS())
// Back in the caller after a return (the result on top of its items): on
// at the entry its call kept when that still holds, else the long way. Each
// return entry has its own copy, so each dispatch learns its own targets.
#define RESUME_AFTER_RETURN(PENDING)                                                                        \
    do {                                                                                                    \
        locals.Forget();                                                                                    \
        buffer = callerBuffer;                                                                              \
        if (RESUME_HOLDS(PENDING)) {                                                                        \
            op = resume;                                                                                    \
            DISPATCH();                                                                                     \
        }                                                                                                   \
        goto returned;                                                                                      \
    } while (false)
// A real result (`R`, an RValue) handed to the entry `op` the caller goes
// on at, when that entry combines the variable on top with a local into a
// local: on at hand_to_local (one place for every return, which takes it
// without the stack where it can). Falls through otherwise.
#define HAND_TO_LOCAL_TO_LOCAL(R)                                                                           \
    do {                                                                                                    \
        if (op->kind == VM_FAST_TOP_LOCAL_TO_LOCAL) {                                                       \
            returnResult = (R);                                                                             \
            goto hand_to_local;                                                                             \
        }                                                                                                   \
    } while (false)
// A real result (`R`, an RValue) given to the caller's entry `op`: added
// in place when that entry adds it to a real variable and returns the sum
// (ADD_RETURN), handed to a local-combining entry, else pushed; then on at
// `op`.
#define GIVE_REAL_RESULT(R)                                                                                 \
    do {                                                                                                    \
        if (op->run == VM_RUN_ADD_RETURN && stack.AddToTopRealVariable((R).real)) goto arith_returned;      \
        HAND_TO_LOCAL_TO_LOCAL(R);                                                                          \
        stack.PushVariable(R);                                                                              \
        DISPATCH();                                                                                         \
    } while (false)
// A real argument `v` of the running called script handed to its caller as
// the result of the return entry `op` (without passing the stack), then on
// in the caller. When the caller goes on at an entry that adds the result to
// a variable holding a real under it and returns the sum (ADD_RETURN), the
// sum takes that variable's place at once and the return follows, as that
// entry would have left them after the result's push; one that combines
// the result with a local into a local takes it without the stack
// (HAND_TO_LOCAL_TO_LOCAL). The return of a call
// still pending goes on at the entry it kept (RESUME_HOLDS), read after the
// leave: such a leave releases texts at most, which leaves the record's way
// back as it was. Any other return goes on at return_real.
#define RETURN_REAL_ARGUMENT(v)                                                                             \
    do {                                                                                                    \
        VMCallRecord* record = frame->callStack.top;                                                        \
        const VMFastOp* const pendingCall = record->state.pendingCall;                                      \
        if (pendingCall == nullptr || !VM_LeavePendingCallRecordQuick(frame, record)) [[unlikely]] {        \
            returnResult = *(v); /* a real: the leave releases nothing it needs */                          \
            goto return_real_whole;                                                                         \
        }                                                                                                   \
        const RValue result = *(v); /* (read after a leave that runs nothing) */                           \
        locals.Forget();                                                                                    \
        buffer = record->callerBuffer;                                                                      \
        op = pendingCall + 1;                                                                               \
        GIVE_REAL_RESULT(result);                                                                           \
    } while (false)
// The usual case of a call whose argument 0 a fused entry computed, straight:
// a one-argument call of a callee already found (while the links stay) that
// declares no more than that one argument, its entry kept, no trace, the
// depth below the limit. The same steps as the general entry (enter_call),
// without its choices; `STORE_ARG` stores argument 0 into args[0] of the
// record. Falls through when the case does not hold.
#define QUICK_CALL_ONE(STORE_ARG) QUICK_CALL_ONE_IF(call->b == 1, STORE_ARG)
// The same for a call whose argument count the build found to be 1 (`ONE`
// true) or that tests it (`ONE` call->b == 1).
#define QUICK_CALL_ONE_IF(ONE, STORE_ARG) QUICK_CALL_ONE_AT(ONE, STORE_ARG, calleeEntry)
// Whether the call entry `call` can be made the quick way (QUICK_CALL_ONE).
#define QUICK_CALL_HOLDS()                                                                                  \
    (call->linkGeneration == Code_LinkGeneration() && !*trace && frame->nestedDepth < frame->callDepthLimit && \
     call->quickEntry != nullptr)
// The same, going on in the callee at START (an entry of the callee's form,
// found from its entry `calleeEntry`: where that entry goes on when the
// caller already knows what it would do).
#define QUICK_CALL_ONE_AT(ONE, STORE_ARG, START)                                                            \
    do {                                                                                                    \
        if ((ONE) && QUICK_CALL_HOLDS()) {                                                                  \
            const VMFastOp* const calleeEntry = call->quickEntry;                                           \
            {                                                                                               \
                VMBuffer* const callee = call->callee;                                                      \
                VMCallRecord* record = VM_OpenCallRecord(frame);                                            \
                RValue* args = record->inlineArgs; /* (where the state's args point) */                    \
                STORE_ARG;                                                                                  \
                record->plainArgs = RValue_Kind(&args[0]) == VALUE_REAL;                                    \
                VM_SaveCaller(record, frame);                                                               \
                record->callerBuffer = buffer;                                                              \
                /* The callee's code fields and place, the caller's place and the way back are left to      \
                   CompleteStates. */                                                                       \
                VM_SwitchToQuickCallee(frame, record, 1);                                                   \
                record->state.pendingCall = call;                                                           \
                locals.Forget();                                                                            \
                buffer = callee;                                                                            \
                op = (START);                                                                               \
                DISPATCH();                                                                                 \
            }                                                                                               \
        }                                                                                                   \
    } while (false)
// A quick call (QUICK_CALL_HOLDS) of a callee whose entry answers argument
// 0, the real `X`, at once (AnswerAtEntry), answered without entering it:
// the caller is left as the call's return leaves it (its place at the call,
// the array owner its self's) with the answer on top, and goes on after the
// call (as RETURN_REAL_ARGUMENT goes on). Falls through otherwise.
#define ANSWER_QUICK_CALL_IF(GATE, X)                                                                       \
    do {                                                                                                    \
        double answer = 0;                                                                                  \
        if (QUICK_CALL_HOLDS() && (GATE) &&                                                                 \
            AnswerAtEntry(call->quickEntry, call->calleeAnswers, arg0, (X), &answer)) {                     \
            VMCallState* const state = frame->state;                                                        \
            state->instruction = call->offset;                                                              \
            state->pc = call->next;                                                                         \
            ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(state->self)));                               \
            op = call + 1;                                                                                  \
            if (op->run == VM_RUN_ADD_RETURN && stack.AddToTopRealVariable(answer)) goto arith_returned;    \
            RValue answered;                                                                                \
            RValue_InitReal(&answered, answer);                                                             \
            stack.PushVariable(answered);                                                                   \
            DISPATCH();                                                                                     \
        }                                                                                                   \
    } while (false)
// The same for a call whose callee mostly answers (its entry is tested in
// AnswerAtEntry alone).
#define ANSWER_QUICK_CALL(X) ANSWER_QUICK_CALL_IF(true, X)

// Whether the call of a CALL_OPERANDS entry (`call` its call's own entry)
// can go the quick way: its callee found while the links stay, a record
// holding its arguments inline, no trace (the depth is tested when its
// record is opened).
#define OPERANDS_CALL_HOLDS()                                                                               \
    (call->linkGeneration == Code_LinkGeneration() && call->quickArgs <= VMCallRecord::INLINE_ARGS && !*trace)
// Whether a CALL_OPERANDS entry `op` can go the quick way with exactly its
// operands for arguments (KeepExactOperandsCall, while the links stay) and
// no trace.
#define EXACT_OPERANDS_CALL_HOLDS() (op->linkGeneration == Code_LinkGeneration() && !*trace)
// The quick call of a CALL_OPERANDS entry `op` (OPERANDS_CALL_HOLDS, `call`
// its call's entry) given the reals of its ARGC operands (VALUES, operand j
// read as [j] once the record is open; the last pushed is argument 0),
// padded to TOTAL arguments, on at
// the callee's entry START with its code fields pending; at the depth
// limit, the run's first instruction the general way.
#define OPERANDS_CALL_TO(VALUES, ARGC, TOTAL, CALLEE, START)                                                \
    do {                                                                                                    \
        VMCallRecord* const opened = VM_OpenQuickCallRecord(frame);                                         \
        if (opened == nullptr) goto run_GENERIC;                                                            \
        OPERANDS_CALL_INTO(opened, VALUES, ARGC, TOTAL, CALLEE, START);                                     \
    } while (false)
// The same in the record RECORD, opened for the call.
#define OPERANDS_CALL_INTO(RECORD, VALUES, ARGC, TOTAL, CALLEE, START)                                      \
    do {                                                                                                    \
        const uint32_t argc = (ARGC);                                                                       \
        const uint32_t total = (TOTAL);                                                                     \
        VMCallRecord* const record = (RECORD);                                                              \
        ClearIndexError();                                                                                  \
        RValue* args = record->inlineArgs; /* (where the state's args point) */                            \
        if (argc == 3) {                                                                                    \
            RValue_InitReal(&args[0], (VALUES)[2]);                                                         \
            RValue_InitReal(&args[1], (VALUES)[1]);                                                         \
            RValue_InitReal(&args[2], (VALUES)[0]);                                                         \
        } else {                                                                                            \
            RValue_InitReal(&args[0], (VALUES)[1]);                                                         \
            RValue_InitReal(&args[1], (VALUES)[0]);                                                         \
        }                                                                                                   \
        for (uint32_t i = argc; i < total; ++i) RValue_InitUndefined(&args[i]);                             \
        record->plainArgs = true; /* reals and undefined padding */                                         \
        VM_SaveCaller(record, frame);                                                                       \
        record->callerBuffer = buffer;                                                                      \
        VM_SwitchToQuickCallee(frame, record, total);                                                       \
        record->state.pendingCall = call;                                                                   \
        locals.Forget();                                                                                    \
        buffer = (CALLEE);                                                                                  \
        op = (START);                                                                                       \
        DISPATCH();                                                                                         \
    } while (false)
#define OPERANDS_CALL(VALUES) OPERANDS_CALL_TO(VALUES, op->branchOn, call->quickArgs, call->callee, call->calleeEntry)
// The same when EXACT_OPERANDS_CALL_HOLDS, for ARGC (2 or 3, the entry's
// count) operands.
#define EXACT_OPERANDS_CALL(VALUES, ARGC)                                                                   \
    do {                                                                                                    \
        call = op->quickEntry;                                                                              \
        OPERANDS_CALL_TO(VALUES, ARGC, ARGC, op->callee, op->calleeEntry);                                  \
    } while (false)

// The quick call of a CALL_ARG_OPERANDS(_SUM) run of COUNT operands
// (SUM_LAST: the last operand an argument plus a number), else the run's
// first instruction the general way.
#define CALL_ARG_OPERANDS_OF(SUM_LAST, COUNT)                                                               \
    do {                                                                                                    \
        if (EXACT_OPERANDS_CALL_HOLDS()) [[likely]] {                                                       \
            /* The record opened first and the operands found in it after: nothing but the loop's own     \
               values lives across the opening (which may make a record). Operands that are not all       \
               reals give the record up again. */                                                          \
            VMCallRecord* const opened = VM_OpenQuickCallRecord(frame);                                     \
            if (opened == nullptr) goto run_GENERIC;                                                        \
            const RValue* at[3];                                                                            \
            if (!FindArgumentSlots<COUNT>(frame, op, arg0, at)) [[unlikely]] {                              \
                frame->callStack.top = opened->outer;                                                       \
                goto run_GENERIC;                                                                           \
            }                                                                                               \
            const double addend = COUNT == 3 ? op->limit : op->addend;                                      \
            const double last = (SUM_LAST) ? at[COUNT - 1]->real + addend : at[COUNT - 1]->real;            \
            const double exact[3] = {at[0]->real, COUNT == 3 ? at[1]->real : last, last};                   \
            call = op->quickEntry;                                                                          \
            OPERANDS_CALL_INTO(opened, exact, COUNT##u, COUNT##u, op->callee, op->calleeEntry);             \
        }                                                                                                   \
        ArgumentOperands<SUM_LAST, COUNT> operands;                                                         \
        if (!FindArgumentOperands(frame, op, arg0, &operands)) goto run_GENERIC;                            \
        call = op + (op->length - 1);                                                                       \
        if (!OPERANDS_CALL_HOLDS()) goto run_GENERIC;                                                       \
        KeepExactOperandsCall(op, call);                                                                    \
        OPERANDS_CALL(operands);                                                                            \
    } while (false)

// The entry of a CALL_ARG_OPERANDS(_SUM) run: three operands or two.
#define CALL_ARG_OPERANDS_ENTRY(SUM_LAST)                                                                   \
    do {                                                                                                    \
        if (op->branchOn == 3) CALL_ARG_OPERANDS_OF(SUM_LAST, 3);                                           \
        CALL_ARG_OPERANDS_OF(SUM_LAST, 2);                                                                  \
    } while (false)

// The entry of an ARG_ARG_LT_BRANCH_*_RETURN run (RETURN_ON_PASS: the way
// the test takes when it passes is the ARG_RETURN entry): as
// ARG_ARG_LT_BRANCH, and on that way a real argument it returns (c) is
// handed to the caller at once, as that entry hands it (read from the same
// look at the state). The outermost code, and an argument that is not a
// real or not there, go on at that entry.
#define ARG_ARG_LT_BRANCH_RETURN(RETURN_ON_PASS)                                                            \
    do {                                                                                                    \
        const VMCallState* const state = frame->state;                                                      \
        const uint32_t slots = state->argSlots;                                                             \
        const uint32_t first = uint32_t(arg0); /* (one read of it) */                                       \
        const uint32_t s0 = uint32_t(op->a) - first;                                                        \
        const uint32_t s1 = uint32_t(op->b) - first;                                                        \
        if (s0 >= slots || s1 >= slots) goto run_ARG_ARG_CMP_BRANCH;                                        \
        const RValue* const in = state->args;                                                               \
        static_assert(VALUE_REAL == 0, "reals have kind 0");                                                \
        if (((in[s0].kind | in[s1].kind) & KIND_MASK) != 0) goto run_ARG_ARG_CMP_BRANCH;                    \
        const double d = in[s1].real - in[s0].real;                                                         \
        if (std::isnan(d)) goto run_ARG_ARG_CMP_BRANCH;                                                     \
        ClearIndexError();                                                                                  \
        if ((d > Epsilon()) != (RETURN_ON_PASS)) {                                                          \
            op = WayOn(op, !(RETURN_ON_PASS));                                                              \
            DISPATCH();                                                                                     \
        }                                                                                                   \
        const uint32_t returned = uint32_t(op->c) - first;                                                  \
        op = WayOn(op, (RETURN_ON_PASS)); /* the ARG_RETURN entry */                                        \
        if (returned >= slots || RValue_Kind(&in[returned]) != VALUE_REAL || frame->callStack.top == nullptr) \
            DISPATCH();                                                                                     \
        ++op; /* the return's own entry */                                                                  \
        RETURN_REAL_ARGUMENT(&in[returned]);                                                                \
    } while (false)

// The call of a builtin entry `op` with ARGC arguments (its own count, or
// a count its narrower handler was picked for). A builtin with its
// arguments all variables (argument 0 on top): they stay on the stack, where
// the collector and an exception's unwinding find them, while the builtin
// reads aligned copies; then they are released and replaced by the result,
// as the general call does.
#define CALL_BUILTIN_ENTRY(ARGC) CALL_BUILTIN_ENTRY_OF(ARGC, false)
// The same, the result released at once when DISCARD (the entry leads to a
// popz.v entry, which it runs as well); it is pushed for that entry when
// the loop takes the long way on.
#define CALL_BUILTIN_ENTRY_OF(ARGC, DISCARD)                                                                \
    do {                                                                                                    \
        const uint32_t argc = (ARGC);                                                                       \
        if (argc > uint32_t(kInlineArguments) || !stack.TopAreVariables(argc)) goto run_GENERIC;            \
        CompleteStates(frame);                                                                              \
        GC_SafePoint();                                                                                     \
        frame->state->instruction = op->offset;                                                             \
        frame->state->pc = op->next;                                                                        \
        /* "new" of a bytecode constructor runs on in this loop as a call, or makes its struct at once     \
           when the constructor only stores its arguments. */                                               \
        const RFunction* const direct = Function_DirectEntry(op->a, int(argc));                             \
        if (direct != nullptr && direct->routine == &F_JS_NewTSKObject) {                                   \
            const VMNewWay way = VM_EnterConstructor(frame, direct, int32_t(argc), op->newSite);                         \
            if (way == VMNewWay::Made) {                                                                    \
                /* (The struct on top, for this call's following entry, a popz.v's when DISCARD.) */         \
                op = op->followEntry;                                                                       \
                DISPATCH();                                                                                 \
            }                                                                                               \
            if (way == VMNewWay::Entered) {                                                                 \
                /* (Its exit goes on at the entry after this call: run_EXIT.) */                            \
                frame->callStack.top->constructedResume = op->followEntry;                                  \
                frame->callStack.top->constructedResumeOps = OPS();                                         \
                goto resync;                                                                                \
            }                                                                                               \
        }                                                                                                   \
        RValue args[kInlineArguments];                                                                      \
        stack.CopyTopVariables(argc, args);                                                                 \
        RValue result;                                                                                      \
        RValue_InitUndefined(&result);                                                                      \
        frame->builtinArgsOnStack = argc;                                                                   \
        {                                                                                                   \
            RValue* const passed = argc > 0 ? args : nullptr;                                               \
            /* (While profiling, the call is marked as a run of the builtin.) */                            \
            if (Profiler_Active()) [[unlikely]]                                                             \
                RunBuiltinProfiled(frame->state, op->a, int(argc), passed, &result);                        \
            else                                                                                            \
                RunBuiltinFrom(direct, frame->state, op->a, int(argc), passed, &result);                    \
        }                                                                                                   \
        frame->builtinArgsOnStack = 0;                                                                      \
        if (DISCARD) {                                                                                      \
            /* The arguments released; the result is the pop's to release. */                               \
            for (uint32_t i = 0; i < argc; ++i) stack.PopVariableReleasing();                               \
        } else if (argc == 0) {                                                                             \
            stack.PushVariable(result); /* (the stack takes over what the result owns) */                   \
        } else {                                                                                            \
            /* The arguments released; the result takes the place of the last. */                           \
            for (uint32_t i = 1; i < argc; ++i) stack.PopVariableReleasing();                               \
            stack.ReplaceTopVariableReleasing(result);                                                      \
        }                                                                                                   \
        if (frame->state->buffer != buffer || frame->state->pc != op->next || frame->failed ||              \
            VM_DebugLoopActive() || Profiler_Active()) {                                                    \
            if (DISCARD) stack.PushVariable(result);                                                        \
            goto resync;                                                                                    \
        }                                                                                                   \
        /* The builtin may have grown or replaced the locals object: its slots are read again at once       \
           (the next entry mostly reads a local). */                                                        \
        locals.Load(frame->state->locals);                                                                  \
        if (DISCARD) {                                                                                      \
            RValue_FreeIfNeeded(&result); /* as the pop releases it */                                      \
            op = op->followEntry; /* the pop's entry */                                                     \
        }                                                                                                   \
        op = op->followEntry;                                                                               \
        DISPATCH();                                                                                         \
    } while (false)
