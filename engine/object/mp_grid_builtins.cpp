// The mp_grid_* builtins over the grid table.
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/code/ds_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/graphics_provider.h"
#include "engine/object/instance.h"
#include "engine/object/mp_grid.h"
#include "engine/object/path.h"
#include "engine/object/with_iteration.h"
#include "engine/value/value.h"

namespace {

// Null when the id names no grid, so each builtin must test the result before use.
CGrid* GridAt(RValue* args, int position) { return MPGrid_Get(Arg_GetInt32(args, position)); }

void SetReal(RValue* result, double value) { RValue_InitReal(result, value); }

BUILTIN(F_MPGridCreate) {
    SetReal(result, -1);  // before a report, which may leave as a script exception
    SetReal(result, MPGrid_Create(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                  Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5)));
}

BUILTIN(F_MPGridDestroy) {
    // An id without a grid is ignored silently.
    MPGrid_Destroy(Arg_GetInt32(args, 0));
}

BUILTIN(F_MPGridClearAll) {
    if (CGrid* grid = GridAt(args, 0)) grid->ClearAll();
}

// The written value is fixed at compile time, so one body serves both the adding (-1) and the
// clearing (0) builtin in the table below.
template <int32_t Value>
BUILTIN(F_MPGridSetCell) {
    if (CGrid* grid = GridAt(args, 0)) grid->SetCell(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Value);
}

BUILTIN(F_MPGridGetCell) {
    const CGrid* grid = GridAt(args, 0);
    // A missing grid reads as -1, which a script cannot tell from a forbidden cell or one outside
    // the grid.
    SetReal(result, grid ? grid->GetCell(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)) : -1);
}

template <int32_t Value>
BUILTIN(F_MPGridRectangle) {
    if (CGrid* grid = GridAt(args, 0))
        grid->FillRectangle(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                            Arg_GetInt32(args, 4), Value);
}

BUILTIN(F_MPGridAddInstances) {
    CGrid* grid = GridAt(args, 0);
    if (grid == nullptr) return;
    // Both arguments are read once, before the iteration starts.
    const int32_t target = Arg_GetInt32(args, 1);
    const bool precise = Arg_GetBool(args, 2);
    for (WithIterator it(target, self, other, false); ZMObjectBase* t = it.Current(); it.Next()) {
        // The iterator hands out ZMObjectBase pointers, so the kind must be checked before the
        // cast to CInstance below.
        if (t->m_kind != OBJECT_KIND_INSTANCE) continue;
        CInstance* instance = static_cast<CInstance*>(t);
        if (!Instance_IsLive(instance)) continue;
        grid->AddInstance(instance, precise);
    }
}

// The path is checked before the grid: a missing path is reported, while a missing grid quietly
// gives 0.
BUILTIN(F_MPGridPath) {
    CGrid* grid = GridAt(args, 0);
    CPath* path = Path_Get(Arg_GetRef(args, 1, kRefTypePath, Path_GetCount(), nullptr, true));
    if (path == nullptr) {
        ReportError("Trying to assign to a non-existing path.");
        return;
    }
    // Set before the grid test so that the early return still leaves a defined result.
    SetReal(result, 0);
    if (grid == nullptr) return;
    const bool found = grid->FindPath(path, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4),
                                      Arg_GetInt32(args, 5), Arg_GetBool(args, 6));
    SetReal(result, found ? 1 : 0);
}

BUILTIN(F_MPGridDraw) {
    const CGrid* grid = GridAt(args, 0);
    if (grid == nullptr) return;
    IGraphicsProvider& graphics = Graphics_Provider();
    // The indices stay within the grid's own counts, so a -1 from GetCell means a forbidden cell
    // here and never one outside. Any other value gets the second colour.
    for (int32_t h = 0; h < grid->HCells(); ++h)
        for (int32_t v = 0; v < grid->VCells(); ++v) {
            float x1, y1, x2, y2;
            grid->CellRectangle(h, v, &x1, &y1, &x2, &y2);
            graphics.DrawRectangle(x1, y1, x2, y2, grid->GetCell(h, v) == -1 ? 0x0000FFu : 0x008000u);
        }
}

BUILTIN(F_MPGridToDsGrid) {
    // Two arguments are read although one is registered: check what came.
    if (argc < 2) {
        ReportError("mp_grid_to_ds_grid :: expects 2 arguments");
        return;
    }
    const CGrid* grid = GridAt(args, 0);
    const int32_t dsGrid = Arg_GetInt32(args, 1);
    // The null test comes first, so the provider is never called without a source grid. Judging
    // the destination id is left to the provider, whose failure leads to the same report.
    if (grid == nullptr || !DS_Provider().GridFromMotionGrid(grid, dsGrid)) {
        ReportError("Invalid source or destination grid");
    }
}

}  // namespace

// Declared here because it is defined in mp_planning.cpp; the call below registers both groups, so
// one call to MPGrid_RegisterBuiltins is enough.
void MPPlanning_RegisterBuiltins();

void MPGrid_RegisterBuiltins() {
    // Each entry gives the script name, the function and the registered argument count. The count
    // should cover the highest index the function reads, or the function must check argc itself as
    // F_MPGridToDsGrid does.
    static const BuiltinEntry kEntries[] = {
        {"mp_grid_create", F_MPGridCreate, 6},
        {"mp_grid_destroy", F_MPGridDestroy, 1},
        {"mp_grid_clear_all", F_MPGridClearAll, 1},
        {"mp_grid_add_cell", F_MPGridSetCell<-1>, 3},
        {"mp_grid_clear_cell", F_MPGridSetCell<0>, 3},
        {"mp_grid_get_cell", F_MPGridGetCell, 3},
        {"mp_grid_add_rectangle", F_MPGridRectangle<-1>, 5},
        {"mp_grid_clear_rectangle", F_MPGridRectangle<0>, 5},
        {"mp_grid_add_instances", F_MPGridAddInstances, 3},
        {"mp_grid_path", F_MPGridPath, 7},
        {"mp_grid_draw", F_MPGridDraw, 1},
        {"mp_grid_to_ds_grid", F_MPGridToDsGrid, 1},
    };
    RegisterBuiltins(kEntries);
    MPPlanning_RegisterBuiltins();
}
