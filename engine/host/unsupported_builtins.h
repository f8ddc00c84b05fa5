// Stub builtins for services this platform does not have, and the
// registration of every name bound to them.
#pragma once

#include <cstdint>

struct RValue;
class ZMObjectBase;

// result = real 0.
void F_ReturnZero(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
// result = real -1.
void F_ReturnMinusOne(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
// result = real 0; "Windows8 functionality not supported\n" on the debug console.
void Win8_Unsupported(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
// result = real 0; "Windows UWP functionality not supported\n" on the debug console.
void Uwp_Unsupported(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);

// The names the operating-system registration binds to F_ReturnZero and
// F_ReturnMinusOne (called from Zumo_RegisterBuiltins).
void Unsupported_RegisterZumoStubs();
// Win8_RegisterBuiltins (declared in function_table.h) binds the tablet and
// store-application names.

enum class UnsupportedStubKind { Zero, MinusOne, Win8, Uwp };
// Number of names bound to that stub (a name listed twice counts twice).
int32_t Unsupported_StubCount(UnsupportedStubKind kind);
