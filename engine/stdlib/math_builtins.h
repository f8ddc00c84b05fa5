// The math, trigonometry, geometry, type-test and random builtins of the
// "Math.." category, and the direct-call forms compiled script code uses to
// skip the value wrappers (same results as the builtins).
#pragma once

#include <cstdint>

struct RValue;

// Registers every builtin of this header's families.
void MathBuiltins_Register();

// --- direct-call forms -------------------------------------------------------------
double Fast_Abs(double x);
double Fast_Cos(double x);
double Fast_DegToRad(double x);
double Fast_Sign(double x);
// result := a copy of the smallest (largest) of `count` values, kind kept.
void Fast_Min(RValue* result, int count, RValue** values);
void Fast_Max(RValue* result, int count, RValue** values);
double Fast_PointDirection(float x1, float y1, float x2, float y2);
double Fast_LengthdirX(float length, float direction);
double Fast_LengthdirY(float length, float direction);
double Fast_Random(double x);
double Fast_RandomRange(double a, double b);
double Fast_IRandom(double n);
double Fast_IRandomRange(double a, double b);
// result := a copy of one of `count` values (real 0 for none).
void Fast_Choose(RValue* result, int count, RValue** values);

// The registration groups.
void MathArith_RegisterBuiltins();
void MathTrig_RegisterBuiltins();
void MathTypes_RegisterBuiltins();
void Random_RegisterBuiltins();
