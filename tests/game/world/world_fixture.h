// Fixture of the world-map and progress tests: a stage room of the generated
// game with its controller, exits and other instances placed by the test, and
// cells of the global per-stage tables edited in place.
#pragma once

#include <vector>

#include "tests/game/utility_fixture.h"

class WorldTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        CallScript("scr_ini_reset");
        SetGlobal("mouselock", 0);
    }

    // Starts a stage room (1024 x 576 for the generated stages) and returns its
    // controller. The generated stages place exits at their edges; the tests
    // place the exits they reason about, so the room's own are removed.
    ZMObjectBase* EnterStage(int32_t room = rm::rm_stage_cave) {
        ZMObjectBase* control = Enter(room);
        SetGlobal("mouselock", 0);
        CallBuiltin("instance_destroy", {obj::o_stage_exit});
        return control;
    }

    // An exit of the room at (x, y), rotated and scaled as given.
    static ZMObjectBase* Exit(double x, double y, double angle = 0, double xscale = 1, double yscale = 1) {
        ZMObjectBase* exit = Make(obj::o_stage_exit, x, y);
        Set(exit, "image_angle", angle);
        Set(exit, "image_xscale", xscale);
        Set(exit, "image_yscale", yscale);
        return exit;
    }

    static void SetAt(const char* name, int32_t index, const CValue& value) {
        CValue array = GlobalValue(name);
        array[index] = value;
        SetGlobal(name, array);
    }
    static void SetAt(const char* name, int32_t row, int32_t column, const CValue& value) {
        CValue array = GlobalValue(name);
        CValue cells = array[row];
        cells[column] = value;
        array[row] = cells;
        SetGlobal(name, array);
    }
    // table[current stage][column] of a per-stage table such as global.stage_unlock.
    static void SetStageCell(const char* name, int32_t column, const CValue& value) {
        SetAt(name, GlobalValue("stage_id").toInt(), column, value);
    }
    static double At(const char* name, int32_t index) {
        const CValue array = GlobalValue(name);
        return array[index].real();
    }
    static double At(const char* name, int32_t row, int32_t column) {
        const CValue array = GlobalValue(name);
        const CValue cells = array[row];
        return cells[column].real();
    }
    // value[a][b] as a number.
    static double Cell2(const CValue& value, int32_t a, int32_t b) {
        const CValue inner = value[a];
        return inner[b].real();
    }
    // Cells first..last of a row of global.worldMap.
    static std::vector<double> MapRow(int32_t stage, int first = 0, int last = 12) {
        std::vector<double> cells;
        for (int c = first; c <= last; ++c) cells.push_back(At("worldMap", stage, c));
        return cells;
    }
    static double Script(const char* name, std::initializer_list<CValue> args = {}) {
        return CallScript(name, args).real();
    }
};
