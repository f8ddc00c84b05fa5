// Stub builtins for services this platform does not have, and the
// registration of every name bound to them.
#pragma once

#include <cstdint>

#include "engine/code/function_table.h"

struct RValue;
class ZMObjectBase;

// result = real 0.
BUILTIN(F_ReturnZero);
// result = real -1.
BUILTIN(F_ReturnMinusOne);
// result = real 0; "Windows8 functionality not supported\n" on the debug console.
BUILTIN(Win8_Unsupported);
// result = real 0; "Windows UWP functionality not supported\n" on the debug console.
BUILTIN(Uwp_Unsupported);

// The names the operating-system registration binds to F_ReturnZero and
// F_ReturnMinusOne (called from Zumo_RegisterBuiltins).
void Unsupported_RegisterZumoStubs();
// Win8_RegisterBuiltins (declared in function_table.h) binds the tablet and
// store-application names.

enum class UnsupportedStubKind { Zero, MinusOne, Win8, Uwp };
// Number of names bound to that stub (a name listed twice counts twice).
int32_t Unsupported_StubCount(UnsupportedStubKind kind);
