// scr_stage_getexit(dir): the room beyond an edge of the current stage (0
// left, 1 up, 2 right, 3 down) by the stage exit table; rm_intro where the
// table has no entry.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// The stage beyond each edge: left, up, right, down (0 = none).
struct StageExits {
    // The key is stored in the row because position does not give it: the ids skip from 53 to 55
    // and from 57 to 100.
    int stage;
    int to[4];
};

// Each link is one-way and nothing mirrors it. Stage 1 leads left to 55 and 55 leads right to 1
// only because both rows say so, while every edge of 41 leads to 9 and no edge of 9 leads to 41.
constexpr StageExits kExits[] = {
    {1, {55, 100, 42, 57}}, {2, {0, 0, 6, 0}},      {3, {0, 0, 7, 0}},       {4, {42, 0, 0, 5}},
    {5, {0, 4, 9, 0}},      {6, {2, 0, 11, 0}},     {7, {3, 0, 13, 8}},      {8, {0, 7, 14, 9}},
    {9, {5, 8, 15, 10}},    {10, {0, 9, 16, 11}},   {11, {6, 10, 17, 0}},    {12, {0, 45, 18, 13}},
    {13, {7, 12, 0, 0}},    {14, {8, 0, 20, 0}},    {15, {9, 0, 21, 0}},     {16, {10, 0, 0, 17}},
    {17, {11, 16, 23, 0}},  {18, {12, 0, 0, 19}},   {19, {0, 18, 24, 0}},    {20, {14, 0, 25, 21}},
    {21, {15, 20, 44, 22}}, {22, {43, 21, 27, 23}}, {23, {17, 22, 0, 0}},    {24, {19, 0, 53, 25}},
    {25, {20, 24, 46, 0}},  {26, {0, 0, 47, 27}},   {27, {22, 26, 0, 0}},    {28, {0, 49, 34, 29}},
    {29, {0, 28, 0, 30}},   {30, {46, 29, 0, 0}},   {31, {47, 0, 54, 32}},   {32, {0, 31, 0, 33}},
    {33, {0, 32, 39, 0}},   {34, {28, 0, 0, 35}},   {35, {0, 34, 0, 36}},    {36, {51, 35, 48, 37}},
    {37, {0, 36, 0, 38}},   {38, {0, 37, 0, 39}},   {39, {33, 38, 50, 0}},   {40, {48, 0, 0, 0}},
    {41, {9, 9, 9, 9}},     {42, {1, 0, 4, 0}},     {43, {22, 22, 22, 22}},  {44, {21, 21, 21, 21}},
    {45, {12, 12, 12, 12}}, {46, {25, 0, 30, 47}},  {47, {26, 46, 31, 0}},   {48, {36, 0, 40, 0}},
    {49, {0, 0, 0, 28}},    {50, {39, 0, 0, 0}},    {51, {25, 0, 0, 0}},     {52, {36, 0, 0, 0}},
    {53, {24, 0, 0, 0}},    {55, {0, 0, 1, 0}},     {56, {0, 0, 100, 0}},    {57, {0, 0, 1, 0}},
    {100, {56, 0, 0, 1}},
};

RValue ScrStageGetexit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_getexit, self, other, argc, args);
    const CValue& dir = frame.arg(0);
    frame.line(1);
    // Stays -1 for a direction that equals none of 0 to 3, which skips the table search and so
    // never indexes to[] out of range.
    int side = -1;
    for (int d = 0; d < 4; ++d)
        if (dir == CValue(d)) side = d;
    frame.line(2);
    int target = 0;
    const CValue current = Global(gv_stage_id).get();
    frame.line(3);
    if (side >= 0) {
        // Stage ids are unique in the table, so at most one row sets target. From stage 1 with dir
        // 2 the row gives to[2] = 42, and the result is the room of stage 42.
        for (const StageExits& row : kExits)
            if (current == CValue(row.stage)) target = row.to[side];
    }
    frame.line(4);
    // A bad direction, a stage without a row and a closed edge all arrive here as target 0, which
    // scr_stage_getroom turns into rm_intro.
    return frame.ret(frame.call(fn_scr_stage_getroom, target));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_getexit, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_getexit) = Method_New(&ScrStageGetexit);
    return frame.ret();
}

// Constructed during static initialization; these two objects are what hands the file-local
// functions to the engine.
GameScript g_script("scr_stage_getexit", &ScrStageGetexit);
GameGlobalScript g_file("scr_stage_getexit", 10, &FileInit);

}  // namespace
