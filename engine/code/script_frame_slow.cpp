// Script frames' slow paths behind calls that keep every register.
#include "engine/code/script_frame_slow.h"

#include <exception>
#include <utility>

namespace {
// Runs a frame's rare work, a due collection or a deep trace record, through C-linkage routines
// that the assembly entries address by their unmangled names. A collection's exception is parked
// in this pointer and flagged in g_SafePointExceptionKept. Once the registers are back, the inline
// safe point tests that flag and calls SafePoint_ThrowKept, which empties both and throws from an
// ordinary call. Pointer and flag change together: the flag is set only while an exception is held
// here.
std::exception_ptr g_keptSafePointException;
}  // namespace

namespace script_detail {

// Nothing may leave this routine by unwinding: the frame reaches it from inline assembly, where
// the compiler does not expect a throw, and noexcept would turn an escape into std::terminate.
// Catching everything lets the collection fail without either happening.
extern "C" void ScriptFrame_SafePointCollect() noexcept {
    try {
        GC_SafePointCollect();
    } catch (...) {
        // The exception_ptr keeps the exception object alive after this handler ends, until the
        // frame throws it again.
        g_keptSafePointException = std::current_exception();
        // Frames test this bool inline, so the usual case with no exception costs a load and a
        // branch and never touches the pointer.
        g_SafePointExceptionKept = true;
    }
}

// Call only while the flag is set, since std::rethrow_exception requires a non-null pointer.
void SafePoint_ThrowKept() {
    std::exception_ptr kept = std::move(g_keptSafePointException);
    // Both resets come before the throw because nothing after it runs. With the flag left set, the
    // next due safe point would come back here after a collection that had not failed, with no
    // exception to throw.
    g_keptSafePointException = nullptr;
    g_SafePointExceptionKept = false;
    std::rethrow_exception(std::move(kept));
}

}  // namespace script_detail

// The routines the keeping calls run.
extern "C" [[gnu::visibility("hidden")]] StackTraceFrame* ScriptFrame_PushDeepRecord(int64_t owner) noexcept {
    // The owner is still in rdi from the inline assembly. The returned pointer goes from rax to
    // r11 while the saved rax is restored, then back to rax, where the caller's output operand
    // reads it.
    return StackTrace_PushDeep(owner);
}
// There is no result to hand back, so whatever the shared routine leaves in r11 is overwritten
// when the entry pops the caller's r11.
extern "C" [[gnu::visibility("hidden")]] void ScriptFrame_PopDeepRecord(StackTraceFrame* frame) noexcept {
    StackTrace_PopDeep(frame);
}

#if VANTOR_SCRIPT_FRAME_KEEPING_CALLS
// vantor_ScriptFrameKeepingCall runs the routine in r11 with the caller's
// rdi; every register but r11 (which takes the routine's result) is as it
// was. The stack is aligned for the routine whatever it was at the call.
// The entries below name the routine.
asm(R"(
    .text
    .p2align 4
    .type vantor_ScriptFrameKeepingCall, @function
vantor_ScriptFrameKeepingCall:
    .cfi_startproc
    push %rbx
    .cfi_adjust_cfa_offset 8
    .cfi_offset %rbx, -16
    mov %rsp, %rbx
    .cfi_def_cfa_register %rbx
    and $-16, %rsp
    push %rax
    push %rcx
    push %rdx
    push %rsi
    push %rdi
    push %r8
    push %r9
    push %r10
    push %r11
    sub $264, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movdqu %xmm8, 128(%rsp)
    movdqu %xmm9, 144(%rsp)
    movdqu %xmm10, 160(%rsp)
    movdqu %xmm11, 176(%rsp)
    movdqu %xmm12, 192(%rsp)
    movdqu %xmm13, 208(%rsp)
    movdqu %xmm14, 224(%rsp)
    movdqu %xmm15, 240(%rsp)
    call *%r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    movdqu 128(%rsp), %xmm8
    movdqu 144(%rsp), %xmm9
    movdqu 160(%rsp), %xmm10
    movdqu 176(%rsp), %xmm11
    movdqu 192(%rsp), %xmm12
    movdqu 208(%rsp), %xmm13
    movdqu 224(%rsp), %xmm14
    movdqu 240(%rsp), %xmm15
    add $264, %rsp
    pop %r11
    pop %r10
    pop %r9
    pop %r8
    pop %rdi
    pop %rsi
    pop %rdx
    pop %rcx
    mov %rax, %r11
    pop %rax
    mov %rbx, %rsp
    .cfi_def_cfa_register %rsp
    pop %rbx
    .cfi_adjust_cfa_offset -8
    .cfi_restore %rbx
    ret
    .cfi_endproc
    .size vantor_ScriptFrameKeepingCall, .-vantor_ScriptFrameKeepingCall

    .p2align 4
    .globl vantor_ScriptFrame_KeepingSafePoint
    .hidden vantor_ScriptFrame_KeepingSafePoint
    .type vantor_ScriptFrame_KeepingSafePoint, @function
vantor_ScriptFrame_KeepingSafePoint:
    .cfi_startproc
    push %r11
    .cfi_adjust_cfa_offset 8
    .cfi_offset %r11, -16
    lea ScriptFrame_SafePointCollect(%rip), %r11
    call vantor_ScriptFrameKeepingCall
    pop %r11
    .cfi_adjust_cfa_offset -8
    .cfi_restore %r11
    ret
    .cfi_endproc
    .size vantor_ScriptFrame_KeepingSafePoint, .-vantor_ScriptFrame_KeepingSafePoint

    .p2align 4
    .globl vantor_ScriptFrame_KeepingPushDeep
    .hidden vantor_ScriptFrame_KeepingPushDeep
    .type vantor_ScriptFrame_KeepingPushDeep, @function
vantor_ScriptFrame_KeepingPushDeep:
    .cfi_startproc
    push %r11
    .cfi_adjust_cfa_offset 8
    .cfi_offset %r11, -16
    lea ScriptFrame_PushDeepRecord(%rip), %r11
    call vantor_ScriptFrameKeepingCall
    mov %r11, %rax
    pop %r11
    .cfi_adjust_cfa_offset -8
    .cfi_restore %r11
    ret
    .cfi_endproc
    .size vantor_ScriptFrame_KeepingPushDeep, .-vantor_ScriptFrame_KeepingPushDeep

    .p2align 4
    .globl vantor_ScriptFrame_KeepingPopDeep
    .hidden vantor_ScriptFrame_KeepingPopDeep
    .type vantor_ScriptFrame_KeepingPopDeep, @function
vantor_ScriptFrame_KeepingPopDeep:
    .cfi_startproc
    push %r11
    .cfi_adjust_cfa_offset 8
    .cfi_offset %r11, -16
    lea ScriptFrame_PopDeepRecord(%rip), %r11
    call vantor_ScriptFrameKeepingCall
    pop %r11
    .cfi_adjust_cfa_offset -8
    .cfi_restore %r11
    ret
    .cfi_endproc
    .size vantor_ScriptFrame_KeepingPopDeep, .-vantor_ScriptFrame_KeepingPopDeep
)");
#endif
