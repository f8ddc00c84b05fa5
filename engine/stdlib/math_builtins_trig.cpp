// Trigonometry and geometry builtins: angles in radians and degrees, the
// arcsine and arccosine range check, and the single-precision distance,
// direction and length-direction helpers.
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/stdlib/math_builtins.h"
#include "engine/value/value.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Pi in single precision, so the direction helpers compute in float throughout.
constexpr float kPiF = 3.1415927f;

double Real(int argc, RValue* args, int i) { return i < argc ? Arg_GetReal(args, i) : 0.0; }
// Arguments are narrowed to float one by one, before any subtraction, so large coordinates lose
// their fine digits first.
float Float(int argc, RValue* args, int i) { return i < argc ? Arg_GetFloat(args, i) : 0.0f; }

template <double (*F)(double)>
BUILTIN(Unary) {
    RValue_InitReal(result, F(Real(argc, args, 0)));
}

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Atan(double x) { return std::atan(x); }
// The degrees are converted with a rounded pi, so dsin(180) gives a tiny residue near 1e-16 rather
// than exactly 0.
double DSin(double x) { return std::sin(x * kPi / 180.0); }
double DCos(double x) { return std::cos(x * kPi / 180.0); }
double DTan(double x) { return std::tan(x * kPi / 180.0); }
double DAtan(double x) { return std::atan(x) * 180.0 / kPi; }
double DegToRad(double x) { return x * kPi / 180.0; }
double RadToDeg(double x) { return x * 180.0 / kPi; }

// x within [-1 - e, 1 + e] for the current epsilon e, clamped into [-1, 1].
bool InArcRange(double* x) {
    const double e = Value_State().epsilon;
    // NaN fails both comparisons and is refused. The clamp that follows is needed because asin and
    // acos give NaN just outside [-1, 1]: with an epsilon of 0.00001, 1.000001 passes and becomes
    // 1.
    if (!(*x >= -1.0 - e && *x <= 1.0 + e)) return false;
    *x = *x < -1.0 ? -1.0 : (*x > 1.0 ? 1.0 : *x);
    return true;
}

// Shared body of the four arcsine and arccosine builtins. `scale` is 1 for radians and 180 / pi
// for degrees. Out-of-range input is reported and leaves the result at 0.
void Arc(RValue* result, double x, bool sine, double scale) {
    RValue_InitReal(result, 0);
    if (!InArcRange(&x)) {
        ReportError(sine ? "Error in function arcsin()." : "Error in function arccos().");
        return;
    }
    result->real = (sine ? std::asin(x) : std::acos(x)) * scale;
}

// Removes float residue just past a whole number. For lengthdir_x(1, 90) the cosine comes out near
// -0.00000004, its whole part is zero, and zero is returned.
float Snap(float v) {
    const float whole = std::trunc(v);
    return std::fabs(v - whole) < 0.0001f ? whole : v;
}

}  // namespace

double Fast_Cos(double x) { return std::cos(x); }
double Fast_DegToRad(double x) { return DegToRad(x); }

// Angles run from 0 at the right, counter-clockwise on a screen whose y grows downwards, which is
// why the sign of atan2 is turned round. From (0,0) to (1,-1) atan2 gives -45 and the result is
// 45; to (1,1) it gives 45 and the result is 315.
double Fast_PointDirection(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if (dx != 0.0f || std::isnan(dx)) {
        const float r = std::atan2(dy, dx) * 180.0f / kPiF;
        return r <= 0.0f ? -r : 360.0f - r;
    }
    // A purely vertical line skips atan2 and gets exact angles; two equal points give 0.
    if (dy > 0.0f) return 270.0;
    if (dy < 0.0f) return 90.0;
    return 0.0;
}

double Fast_LengthdirX(float length, float direction) {
    return Snap(length * std::cos(direction * kPiF / 180.0f));
}

double Fast_LengthdirY(float length, float direction) {
    // Negated because y grows downwards: length 10 at direction 90 gives -10, a move up the
    // screen, which agrees with Fast_PointDirection.
    return Snap(-(length * std::sin(direction * kPiF / 180.0f)));
}

// The argument is read in single precision and widened again, so the range check sees the
// float-rounded value. The other three read a double.
BUILTIN(F_Arcsin) { Arc(result, static_cast<double>(Float(argc, args, 0)), true, 1.0); }
BUILTIN(F_Arccos) { Arc(result, Real(argc, args, 0), false, 1.0); }
BUILTIN(F_DArcsin) { Arc(result, Real(argc, args, 0), true, 180.0 / kPi); }
BUILTIN(F_DArccos) { Arc(result, Real(argc, args, 0), false, 180.0 / kPi); }
// The y argument comes first and, unlike in point_direction, its sign is not turned round:
// arctan2(1, 0) is pi / 2.
BUILTIN(F_Arctan2) { RValue_InitReal(result, std::atan2(Real(argc, args, 0), Real(argc, args, 1))); }
BUILTIN(F_DArctan2) {
    RValue_InitReal(result, std::atan2(Real(argc, args, 0), Real(argc, args, 1)) * 180.0 / kPi);
}

// The arguments are x1, y1, x2, y2. Offsets of 3 and 4 give 5, computed in float.
BUILTIN(F_PointDistance) {
    const float dx = Float(argc, args, 2) - Float(argc, args, 0);
    const float dy = Float(argc, args, 3) - Float(argc, args, 1);
    RValue_InitReal(result, std::sqrt(dy * dy + dx * dx));
}

BUILTIN(F_PointDistance3d) {
    // The first point takes arguments 0 to 2, the second 3 to 5.
    const float dx = Float(argc, args, 3) - Float(argc, args, 0);
    const float dy = Float(argc, args, 4) - Float(argc, args, 1);
    const float dz = Float(argc, args, 5) - Float(argc, args, 2);
    RValue_InitReal(result, std::sqrt(dy * dy + dx * dx + dz * dz));
}

BUILTIN(F_PointDirection) {
    RValue_InitReal(result, Fast_PointDirection(Float(argc, args, 0), Float(argc, args, 1), Float(argc, args, 2),
                                                Float(argc, args, 3)));
}

BUILTIN(F_LengthdirX) { RValue_InitReal(result, Fast_LengthdirX(Float(argc, args, 0), Float(argc, args, 1))); }
BUILTIN(F_LengthdirY) { RValue_InitReal(result, Fast_LengthdirY(Float(argc, args, 0), Float(argc, args, 1))); }

BUILTIN(F_AngleDifference) {
    const float a = Float(argc, args, 0);
    const float b = Float(argc, args, 1);
    // The inner fmod leaves a value between -360 and 360. Adding 540 makes it positive, so the
    // outer fmod lands in 0 up to 360, and subtracting 180 gives -180 up to but not including 180.
    // For 10 and 350: -340, then 200, then 20. An exact half turn, 180 and 0, comes out as -180.
    RValue_InitReal(result, std::fmod(std::fmod(a - b, 360.0f) + 540.0f, 360.0f) - 180.0f);
}

// Computed in double, while the normalised forms below read floats.
BUILTIN(F_DotProduct) {
    RValue_InitReal(result, Real(argc, args, 0) * Real(argc, args, 2) + Real(argc, args, 1) * Real(argc, args, 3));
}

BUILTIN(F_DotProduct3d) {
    RValue_InitReal(result, Real(argc, args, 0) * Real(argc, args, 3) + Real(argc, args, 1) * Real(argc, args, 4) +
                                Real(argc, args, 2) * Real(argc, args, 5));
}

BUILTIN(F_DotProductNormalised) {
    const float x1 = Float(argc, args, 0), y1 = Float(argc, args, 1);
    const float x2 = Float(argc, args, 2), y2 = Float(argc, args, 3);
    // The product of the lengths is divided out, leaving the cosine of the angle between the
    // vectors: (3,4) and (4,3) give 24 / 25 = 0.96. A zero-length vector makes this 0 / 0, which
    // is NaN.
    RValue_InitReal(result, (x1 * x2 + y1 * y2) / (std::sqrt(x2 * x2 + y2 * y2) * std::sqrt(x1 * x1 + y1 * y1)));
}

BUILTIN(F_DotProduct3dNormalised) {
    const float x1 = Float(argc, args, 0), y1 = Float(argc, args, 1), z1 = Float(argc, args, 2);
    const float x2 = Float(argc, args, 3), y2 = Float(argc, args, 4), z2 = Float(argc, args, 5);
    // The same quotient with a third component; here too a zero-length vector gives NaN.
    RValue_InitReal(result, (x1 * x2 + y1 * y2 + z1 * z2) /
                                (std::sqrt(x2 * x2 + y2 * y2 + z2 * z2) * std::sqrt(x1 * x1 + y1 * y1 + z1 * z1)));
}

void MathTrig_RegisterBuiltins() {
    // Both spellings of the normalised products share one routine, so a change to it reaches both
    // names.
    static const BuiltinEntry kEntries[] = {
        {"sin", Unary<Sin>, 1},
        {"cos", Unary<Cos>, 1},
        {"tan", Unary<Tan>, 1},
        {"arcsin", F_Arcsin, 1},
        {"arccos", F_Arccos, 1},
        {"arctan", Unary<Atan>, 1},
        {"arctan2", F_Arctan2, 2},
        {"dsin", Unary<DSin>, 1},
        {"dcos", Unary<DCos>, 1},
        {"dtan", Unary<DTan>, 1},
        {"darcsin", F_DArcsin, 1},
        {"darccos", F_DArccos, 1},
        {"darctan", Unary<DAtan>, 1},
        {"darctan2", F_DArctan2, 2},
        {"degtorad", Unary<DegToRad>, 1},
        {"radtodeg", Unary<RadToDeg>, 1},
        {"point_distance", F_PointDistance, 4},
        {"point_distance_3d", F_PointDistance3d, 6},
        {"point_direction", F_PointDirection, 4},
        {"lengthdir_x", F_LengthdirX, 2},
        {"lengthdir_y", F_LengthdirY, 2},
        // Registered with count 1; it reads both of its arguments.
        {"angle_difference", F_AngleDifference, 1},
        {"dot_product", F_DotProduct, 4},
        {"dot_product_3d", F_DotProduct3d, 6},
        {"dot_product_normalised", F_DotProductNormalised, 4},
        {"dot_product_normalized", F_DotProductNormalised, 4},
        {"dot_product_3d_normalised", F_DotProduct3dNormalised, 6},
        {"dot_product_3d_normalized", F_DotProduct3dNormalised, 6},
    };
    RegisterBuiltins(kEntries);
}
