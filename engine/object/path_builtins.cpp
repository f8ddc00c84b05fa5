// The path_* builtins over the path table.
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/object/path.h"
#include "engine/value/value.h"

namespace {

// Exposes the path table and the CPath operations to scripts. A builtin turns its path argument
// into an index with PathArg, or straight into a CPath pointer with PathAt, and then calls the
// table or the path. A null pointer stands for a missing path: getters answer a fixed value, point
// and shape edits do nothing, while duplicate, append and delete report an error.
// Path_RegisterBuiltins binds the functions to their script names.
int32_t PathArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypePath, Path_GetCount(), nullptr, true);
}

CPath* PathAt(RValue* args, int position) { return Path_Get(PathArg(args, position)); }

void SetReal(RValue* result, double value) { RValue_InitReal(result, value); }

BUILTIN(F_PathAdd) {
    BuiltinVariable_SetRef(result, kRefTypePath, Path_Add());
}

BUILTIN(F_PathDuplicate) {
    const int32_t index = PathArg(args, 0);
    // Path_Duplicate answers -1 for an invalid index; testing first keeps that -1 from being
    // wrapped as a path reference.
    if (!Path_Exists(index)) {
        SetReal(result, 0);  // before the report, which may leave as a script exception
        ReportError("Trying to duplicate non-existing path.");
        return;
    }
    BuiltinVariable_SetRef(result, kRefTypePath, Path_Duplicate(index));
}

BUILTIN(F_PathAssign) {
    // A false answer also covers a path assigned to itself, so that case is reported like a
    // missing source.
    if (!Path_Assign(PathArg(args, 0), PathArg(args, 1))) ReportError("Error assigning a path.");
}

BUILTIN(F_PathAppend) {
    // Both arguments are resolved before either is tested, and a missing destination is reported
    // first, so two missing paths give one report. The same path may be given twice, since Append
    // copies the points before inserting them.
    CPath* dest = PathAt(args, 0);
    const CPath* source = PathAt(args, 1);
    if (dest == nullptr) {
        ReportError("Appending to non-existing path.");
        return;
    }
    if (source == nullptr) {
        ReportError("Appending a non-existing path.");
        return;
    }
    dest->Append(source);
}

BUILTIN(F_PathDelete) {
    const int32_t index = PathArg(args, 0);
    if (!Path_Exists(index)) {
        // The result is set before the report for the same reason as in F_PathDuplicate.
        SetReal(result, 0);
        ReportError("Trying to delete non-existing path.");
        return;
    }
    SetReal(result, Path_Delete(index) ? 1 : 0);
}

BUILTIN(F_PathExists) {
    SetReal(result, Path_Exists(PathArg(args, 0)) ? 1 : 0);
}

BUILTIN(F_PathGetName) {
    RValue_SetString(result, Path_GetName(PathArg(args, 0)));
}

// Getters of a whole-path property: `missing` when the path does not exist.
template <typename Get, int Missing>
void GetProperty(RValue* result, RValue* args, Get get) {
    const CPath* path = PathAt(args, 0);
    SetReal(result, path ? static_cast<double>(get(*path)) : Missing);
}

BUILTIN(F_PathGetLength) {
    // Naming the function pointer type explicitly lets the captureless lambda convert to it. An
    // existing path without points answers 0, which keeps it apart from the -1 of a missing path.
    GetProperty<float (*)(const CPath&), -1>(result, args, [](const CPath& p) { return p.GetLength(); });
}
BUILTIN(F_PathGetKind) {
    GetProperty<int32_t (*)(const CPath&), -1>(result, args, [](const CPath& p) { return p.GetKind(); });
}
BUILTIN(F_PathGetClosed) {
    // A missing path answers 0 here, the same as an open one; path_exists tells the two apart.
    GetProperty<int32_t (*)(const CPath&), 0>(result, args,
                                              [](const CPath& p) { return p.GetClosed() ? 1 : 0; });
}
BUILTIN(F_PathGetPrecision) {
    GetProperty<int32_t (*)(const CPath&), -1>(result, args, [](const CPath& p) { return p.GetPrecision(); });
}
BUILTIN(F_PathGetNumber) {
    GetProperty<int32_t (*)(const CPath&), -1>(result, args, [](const CPath& p) { return p.GetNumber(); });
}

// The member pointer chooses the field at compile time, so one body serves x, y and speed.
template <float PathPoint::*Field>
BUILTIN(F_PathGetPoint) {
    const CPath* path = PathAt(args, 0);
    // There are two fallbacks: a missing path answers -1, while a bad index on an existing path
    // reads the constant point of GetPoint, giving 0 for x or y and 1 for speed.
    SetReal(result, path ? path->GetPoint(Arg_GetInt32(args, 1)).*Field : -1.0);
}

template <float PathCurvePoint::*Field>
BUILTIN(F_PathGetAt) {
    const CPath* path = PathAt(args, 0);
    // The position is a fraction of the length, not a point index: 0.5 is halfway along the curve.
    // On a path without points, x and y are 0 and speed is 100.
    SetReal(result, path ? path->GetPosition(Arg_GetFloat(args, 1)).*Field : -1.0);
}

BUILTIN(F_PathSetKind) {
    // A missing path is skipped without a report, and the remaining arguments are then not read.
    // The other editing builtins below follow the same pattern.
    if (CPath* path = PathAt(args, 0)) path->SetKind(Arg_GetInt32(args, 1));
}
BUILTIN(F_PathSetClosed) {
    if (CPath* path = PathAt(args, 0)) path->SetClosed(Arg_GetBool(args, 1));
}
BUILTIN(F_PathSetPrecision) {
    if (CPath* path = PathAt(args, 0)) path->SetPrecision(Arg_GetInt32(args, 1));
}
BUILTIN(F_PathAddPoint) {
    // The index AddPoint returns is dropped; the script gets no result from this call.
    if (CPath* path = PathAt(args, 0)) path->AddPoint(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
}
BUILTIN(F_PathInsertPoint) {
    if (CPath* path = PathAt(args, 0))
        path->InsertPoint(Arg_GetInt32(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3), Arg_GetFloat(args, 4));
}
BUILTIN(F_PathChangePoint) {
    if (CPath* path = PathAt(args, 0))
        path->ChangePoint(Arg_GetInt32(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3), Arg_GetFloat(args, 4));
}
BUILTIN(F_PathDeletePoint) {
    if (CPath* path = PathAt(args, 0)) path->DeletePoint(Arg_GetInt32(args, 1));
}

// Serves the CPath edits that take no arguments and return nothing; the operation is a template
// argument, so each one registered becomes a function of its own.
template <void (CPath::*Operation)()>
BUILTIN(F_PathOperation) {
    if (CPath* path = PathAt(args, 0)) (path->*Operation)();
}

BUILTIN(F_PathRotate) {
    if (CPath* path = PathAt(args, 0)) path->Rotate(Arg_GetFloat(args, 1));
}
BUILTIN(F_PathRescale) {
    if (CPath* path = PathAt(args, 0)) path->Rescale(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}
BUILTIN(F_PathShift) {
    if (CPath* path = PathAt(args, 0)) path->Shift(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}

}  // namespace

// Declared outside the unnamed namespace, because inside it these names would mean functions local
// to this source file.
void PathFollow_RegisterBuiltins();
void MPGrid_RegisterBuiltins();

void Path_RegisterBuiltins() {
    // The number in each entry is the argument count, and it has to cover the highest position the
    // function reads: path_insert_point reads args 0 to 4 and so is entered with 5.
    static const BuiltinEntry kEntries[] = {
        {"path_add", F_PathAdd, 0},
        {"path_duplicate", F_PathDuplicate, 1},
        {"path_assign", F_PathAssign, 2},
        {"path_append", F_PathAppend, 2},
        {"path_delete", F_PathDelete, 1},
        {"path_exists", F_PathExists, 1},
        {"path_get_name", F_PathGetName, 1},
        {"path_get_length", F_PathGetLength, 1},
        {"path_get_kind", F_PathGetKind, 1},
        {"path_get_closed", F_PathGetClosed, 1},
        {"path_get_precision", F_PathGetPrecision, 1},
        {"path_get_number", F_PathGetNumber, 1},
        {"path_get_point_x", F_PathGetPoint<&PathPoint::x>, 2},
        {"path_get_point_y", F_PathGetPoint<&PathPoint::y>, 2},
        {"path_get_point_speed", F_PathGetPoint<&PathPoint::speed>, 2},
        {"path_get_x", F_PathGetAt<&PathCurvePoint::x>, 2},
        {"path_get_y", F_PathGetAt<&PathCurvePoint::y>, 2},
        {"path_get_speed", F_PathGetAt<&PathCurvePoint::speed>, 2},
        {"path_set_kind", F_PathSetKind, 2},
        {"path_set_closed", F_PathSetClosed, 2},
        {"path_set_precision", F_PathSetPrecision, 2},
        {"path_add_point", F_PathAddPoint, 4},
        {"path_insert_point", F_PathInsertPoint, 5},
        {"path_change_point", F_PathChangePoint, 5},
        {"path_delete_point", F_PathDeletePoint, 2},
        {"path_clear_points", F_PathOperation<&CPath::Clear>, 1},
        {"path_reverse", F_PathOperation<&CPath::Reverse>, 1},
        {"path_mirror", F_PathOperation<&CPath::Mirror>, 1},
        {"path_flip", F_PathOperation<&CPath::Flip>, 1},
        {"path_rotate", F_PathRotate, 2},
        {"path_rescale", F_PathRescale, 3},
        {"path_shift", F_PathShift, 3},
    };
    RegisterBuiltins(kEntries);
    PathFollow_RegisterBuiltins();
    MPGrid_RegisterBuiltins();
}
