// Script exceptions: a runtime error travels as a C++ exception of type
// ZMTSKException whose payload is one script value, normally a struct of
// class "ZMTSKException" (message, longMessage, script, line, stacktrace).
// Script code catches it; the engine's outermost catch points hand what
// nobody caught to Exception_HandleUnhandled.
//
// Unwinding releases compiled code's temporaries and pops its stack-trace
// frames (ScriptFrame and CValue destructors). A script exception must not
// unwind through a C library's frames: every C callback that can run script
// code runs it inside a CExceptionBarrier and the exception is rethrown once
// the C code has returned.
#pragma once

#include <cstdint>
#include <exception>

#include "engine/code/function_table.h"
#include "engine/code/script_value.h"

struct ErrorTextInfo;

// The thrown object. Not derived from std::exception: catch points test for
// this type only.
class ZMTSKException {
public:
    explicit ZMTSKException(const RValue& value) : m_value(CValue::Copy(value)) {}
    explicit ZMTSKException(CValue value) : m_value(std::move(value)) {}

    const CValue& Value() const { return m_value; }
    // The struct's "message" member, or "" for other values.
    const char* Message() const;

private:
    CValue m_value;
};

// out := a new ZMTSKException struct (self and other are not used). The frame
// texts are copied; the caller keeps them.
void Exception_Create(RValue* out, ZMObjectBase* self, ZMObjectBase* other, const char* message,
                      const char* longMessage, const char* script, int32_t line, const char* const* frames,
                      int32_t frameCount);
// Adds the members that say where an error happened, in this order:
// longMessage, script, line (a real) and stacktrace (an array of the frame
// texts, innermost first; the texts are copied).
void Exception_AddDetails(ZMObjectBase* obj, const char* longMessage, const char* script, int32_t line,
                          const char* const* frames, int32_t frameCount);

// Language error objects (engine/code/exception_error.cpp): what the object
// model and the operators' script-language modes throw as reference and
// type errors. A struct of class "Error" with the given prototype, the
// extensible flag and members message, name and callstack (the empty text);
// its variable slot 0 holds a struct whose member "constructor" is the error
// itself (prototype the Object prototype). `out` is overwritten, not released.
void Error_CreateObject(const char* name, ZMObjectBase* prototype, RValue* out, const char* message);
// The error object thrown by JS_ThrowReferenceError / JS_ThrowTypeError
// (the runner provider's CreateError, installed by VM_InstallTryOps): an
// Error_CreateObject error with the Object prototype, and the details of the
// place it was thrown from (Exception_AddDetails with the text, script, line
// and stack trace a runtime error there would get).
ZMObjectBase* Error_CreateThrown(const char* name, const char* message);
// Throws a retained copy of the value as a script exception.
[[noreturn]] void Exception_ThrowValue(const RValue& value);
// Error_Show's throw: the exception struct of a runtime error with its full
// text and the stack trace collected for it.
[[noreturn]] void Exception_ThrowError(const char* message, const char* longMessage, const ErrorTextInfo& info);
// The same, building the texts from the current error context and stack trace.
[[noreturn]] void Exception_ThrowReport(const char* message);

// The unhandled path without ending the process: runs the installed handler
// (capture is then switched on for good) or shows the framed error text
// (abort). Returns the exit code: the handler's result as an int32, else 1.
int32_t Exception_HandleUnhandledCode(const RValue& exception);
// Exception_HandleUnhandledCode, then the exit code is stored and the process ends.
[[noreturn]] void Exception_HandleUnhandled(const RValue& exception);
// Catch-point form for std::exception_ptr hooks (the frame tick): a script
// exception goes to Exception_HandleUnhandled; anything else is rethrown.
void Exception_HandleUnhandledPtr(std::exception_ptr error);

// exception_unhandled_handler(handler): installs the handler, returns the
// previous one.
BUILTIN(F_ExceptionUnhandledHandler);
// The installed handler (undefined when none).
const RValue& Exception_GetUnhandledHandler();

// Runs callbacks for C code (qsort comparators, library callbacks): the first
// exception a callback throws is kept instead of unwinding through the C
// frames, later callbacks are skipped, and Rethrow() raises it once the C
// code has returned.
class CExceptionBarrier {
public:
    CExceptionBarrier() = default;
    CExceptionBarrier(const CExceptionBarrier&) = delete;
    CExceptionBarrier& operator=(const CExceptionBarrier&) = delete;

    // Runs fn() unless an exception is already kept; returns fn's result, or
    // `fallback` when it threw or was skipped.
    template <class R, class F>
    R Run(R fallback, F&& fn) noexcept {
        if (m_error) return fallback;
        try {
            return fn();
        } catch (...) {
            m_error = std::current_exception();
            return fallback;
        }
    }
    bool Failed() const { return static_cast<bool>(m_error); }
    // Throws the kept exception, if any.
    void Rethrow() {
        if (m_error) {
            std::exception_ptr error = m_error;
            m_error = nullptr;
            std::rethrow_exception(error);
        }
    }

private:
    std::exception_ptr m_error;
};
