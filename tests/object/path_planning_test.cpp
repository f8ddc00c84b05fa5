// Motion planning: grids and their route search, and the linear and
// potential planners against a stand-in for the placement queries.
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/collision/collision_tree.h"
#include "engine/object/mp_grid.h"
#include "engine/object/mp_planning.h"
#include "engine/object/object.h"
#include "engine/object/path.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Equality is exact. That works because the expected routes consist of whole numbers, which floats
// hold without rounding.
struct XY {
    float x, y;
    bool operator==(const XY&) const = default;
};

// The path must exist, as the looked-up pointer is used without a check.
std::vector<XY> PointsOf(int32_t path) {
    std::vector<XY> points;
    const CPath* p = Path_Get(path);
    for (int32_t i = 0; i < p->GetNumber(); ++i) points.push_back({p->GetPoint(i).x, p->GetPoint(i).y});
    return points;
}

// Lets the planners run on real instances: a one-pixel mover and solid walls of any size, both
// with sprites made here so that their boxes are known exactly.
class PlanningTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        // The settings are shared by all planner calls and outlast a test, so they are kept here
        // and put back in TearDown.
        m_savedSettings = MP_PotentialSettings();
        Path_RegisterBuiltins();
        InstanceSpriteInfo info;
        info.frameCount = 1;
        AddSprite(kMoverSprite, info, 0, 0);  // one pixel at the position
        m_object = AddObject();
        m_wallObject = AddObject();
        FinishObjects();
    }
    void TearDown() override {
        MP_PotentialSettings() = m_savedSettings;
        Function_FreeTable();
        InstanceTest::TearDown();
    }

    // The 10 by 10 grid of 32-pixel cells at (0, 0).
    int32_t Grid() { return int32_t(CallBuiltinByName("mp_grid_create", {0, 0, 10, 10, 32, 32}).real()); }
    // Answers -1 for a forbidden cell, but also for a cell outside or a missing grid; a test that
    // means forbidden has to ask for a cell that exists.
    double Cell(int32_t grid, int32_t h, int32_t v) {
        return CallBuiltinByName("mp_grid_get_cell", {grid, h, v}).real();
    }

    // A mover: one pixel at its position.
    CInstance* Mover(float x = 0, float y = 0) {
        CInstance* instance = Create(m_object, x, y);
        Instance_SetSpriteIndex(instance, kMoverSprite);
        return instance;
    }
    // A solid wall covering (left, top)-(right, bottom), edges included.
    CInstance* Wall(float left, float top, float right, float bottom) {
        // The size of a wall lies in its sprite, so each wall needs one of its own. Numbers start
        // at 1 because 0 is the mover's.
        const int32_t sprite = m_nextSprite++;
        InstanceSpriteInfo info;
        info.frameCount = 1;
        // A width and height of 0 still cover one pixel, which is how a wall on a single goal
        // point is made.
        AddSprite(sprite, info, right - left, bottom - top);
        CInstance* wall = Create(m_wallObject, left, top);
        Instance_SetSpriteIndex(wall, sprite);
        // The planner calls below pass false as their last argument, so just solid instances stand
        // in the way.
        wall->m_instanceFlags |= INSTANCE_FLAG_SOLID;
        // Queued after the sprite and flag are set, so that the collision tree takes up the
        // finished wall.
        Instance_QueueCollisionUpdate(wall);
        return wall;
    }
    // The instance itself stays alive; without the flag and its place in the tree it no longer
    // blocks the cases that follow.
    static void RemoveWall(CInstance* wall) {
        wall->m_instanceFlags &= ~INSTANCE_FLAG_SOLID;
        CollisionTree_RemoveInstance(wall);
    }

    static constexpr int32_t kMoverSprite = 0;
    int32_t m_nextSprite = 1;
    CObject* m_object = nullptr;
    CObject* m_wallObject = nullptr;
    MPPotentialSettings m_savedSettings;
};

TEST_F(PlanningTest, GridCellsAndRectangles) {
    const int32_t grid = Grid();
    EXPECT_EQ(Cell(grid, 0, 0), 0);
    EXPECT_EQ(Cell(grid, 10, 0), -1) << "outside";
    EXPECT_EQ(Cell(grid + 1, 0, 0), -1) << "missing grid";
    // The rectangle lies wholly left of and above the grid, yet cell (0, 0) is taken: this fits a
    // division that rounds towards zero, where -1 / 32 is 0. Column 1 stays free.
    CallBuiltinByName("mp_grid_add_rectangle", {grid, -40, -40, -1, -1});
    EXPECT_EQ(Cell(grid, 0, 0), -1);
    EXPECT_EQ(Cell(grid, 1, 0), 0);
    // The corners come in reverse order and are sorted: 40 / 32 = 1 and 70 / 32 = 2 are the low
    // cell, 300 / 32 = 9 the high one.
    CallBuiltinByName("mp_grid_add_rectangle", {grid, 300, 300, 40, 70});
    EXPECT_EQ(Cell(grid, 1, 2), -1);
    EXPECT_EQ(Cell(grid, 9, 9), -1);
    // Starts at cell (2, 2) and is cut off at the last cell, so the huge corner does no harm, and
    // (1, 2) in column 1 keeps its mark.
    CallBuiltinByName("mp_grid_clear_rectangle", {grid, 64, 64, 2000000000, 2000000000});
    EXPECT_EQ(Cell(grid, 9, 9), 0);
    EXPECT_EQ(Cell(grid, 1, 2), -1);
    CallBuiltinByName("mp_grid_clear_cell", {grid, 1, 2});
    CallBuiltinByName("mp_grid_add_cell", {grid, 5, 6});
    CallBuiltinByName("mp_grid_add_cell", {grid, 50, 6});  // outside: nothing
    EXPECT_EQ(Cell(grid, 1, 2), 0);
    EXPECT_EQ(Cell(grid, 5, 6), -1);
    CallBuiltinByName("mp_grid_clear_all", {grid});
    EXPECT_EQ(Cell(grid, 5, 6), 0);
}

TEST_F(PlanningTest, CreateRefusesUnusableSizesAndReusesSlots) {
    struct Case {
        const char* name;
        int32_t hcells, vcells, width, height;
    };
    // 100000 * 100000 is 10,000,000,000 cells, more than 32 bits hold, so the limit has to be
    // tested without a 32-bit product.
    const Case cases[] = {
        {"cell width 0", 10, 10, 0, 32},
        {"cell height negative", 10, 10, 32, -1},
        {"negative count", -1, 10, 32, 32},
        {"cell count beyond the limit", 100000, 100000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CValue result;
        // The call runs inside the lambda and hands its result out, so one call shows both the
        // report and the answer of -1.
        EXPECT_FALSE(ReportOf([&] {
                         result = CallBuiltinByName("mp_grid_create", {0, 0, c.hcells, c.vcells, c.width, c.height});
                     }).empty());
        EXPECT_EQ(result.real(), -1);
    }
    const int32_t a = Grid(), b = Grid();
    CallBuiltinByName("mp_grid_destroy", {a});
    EXPECT_EQ(Grid(), a) << "the lowest empty slot";
    int32_t last = 0, size = 0;
    // Two grids are in use, so the refused creations above took no slot. The last used index is
    // that of b, which lies above the reused one.
    EXPECT_EQ(MPGrid_CountUsed(&last, &size), 2);
    EXPECT_EQ(last, b);
}

TEST_F(PlanningTest, GridPathRoutes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> forbidden;
        int32_t xs, ys, xg, yg;
        bool diagonals;
        bool found;
        std::vector<XY> route;  // when found
    };
    // Cell centres lie at 16 + 32 * n, so 112 is cell 3. The ends keep their given coordinates, as
    // (3, 4) and (20, 25) show. Without diagonals the way is traced from the goal, left first, so
    // it reads down and then right. With (1, 0) forbidden, the diagonal to (1, 1) would brush its
    // corner, so the route goes by (0, 1). 330 / 32 is 10, one past the last cell.
    const Case cases[] = {
        {"diagonal", {}, 16, 16, 112, 112, true, true, {{16, 16}, {48, 48}, {80, 80}, {112, 112}}},
        {"orthogonal prefers left on the way back", {}, 16, 16, 112, 112, false, true,
         {{16, 16}, {16, 48}, {16, 80}, {16, 112}, {48, 112}, {80, 112}, {112, 112}}},
        {"same cell", {}, 3, 4, 20, 25, true, true, {{3, 4}, {20, 25}}},
        {"never cuts a forbidden corner", {{1, 0}}, 16, 16, 48, 48, true, true, {{16, 16}, {16, 48}, {48, 48}}},
        {"forbidden start", {{0, 0}}, 16, 16, 112, 112, true, false, {}},
        {"forbidden goal", {{3, 3}}, 16, 16, 112, 112, true, false, {}},
        {"start outside", {}, -40, 16, 112, 112, true, false, {}},
        {"goal just below the last row", {}, 16, 16, 16, 330, true, false, {}},
        {"goal right of the last column", {}, 16, 16, 330, 16, true, false, {}},
        {"walled off", {{1, 0}, {1, 1}, {0, 1}}, 16, 16, 112, 112, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t grid = Grid();
        for (const auto& [h, v] : c.forbidden) CallBuiltinByName("mp_grid_add_cell", {grid, h, v});
        const int32_t path = Path_Add();
        Path_Get(path)->AddPoint(-7, -7, 100);  // left alone on failure
        const double found =
            CallBuiltinByName("mp_grid_path", {grid, path, c.xs, c.ys, c.xg, c.yg, c.diagonals}).real();
        // Failure is an answer of 0, with the path's earlier point still in place; success
        // replaces all earlier points.
        EXPECT_EQ(found, c.found ? 1 : 0);
        const std::vector<XY> untouched{{-7, -7}};
        EXPECT_EQ(PointsOf(path), c.found ? c.route : untouched);
        if (c.found) {
            EXPECT_FALSE(Path_Get(path)->GetClosed());
        }
        // Numbers a search may write into the cells must be gone afterwards, whether it found a
        // way or not: just 0 and -1 may remain.
        for (int32_t h = 0; h < 10; ++h)
            for (int32_t v = 0; v < 10; ++v) {
                const double cell = Cell(grid, h, v);
                // An assertion that ends the test, so a spoilt grid gives one message and not a
                // hundred.
                ASSERT_TRUE(cell == 0 || cell == -1) << h << "," << v;
            }
        CallBuiltinByName("mp_grid_destroy", {grid});
    }
}

TEST_F(PlanningTest, GridPathChecksItsPathAndGrid) {
    const int32_t grid = Grid();
    // No path has been added yet, so index 5 names none and the call reports it; the missing grid
    // below merely answers 0.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("mp_grid_path", {grid, 5, 16, 16, 48, 48, true}); }),
              "Trying to assign to a non-existing path.");
    const int32_t path = Path_Add();
    EXPECT_EQ(CallBuiltinByName("mp_grid_path", {grid + 3, path, 16, 16, 48, 48, true}).real(), 0);
}

TEST_F(PlanningTest, ToDsGridChecksItsArgumentsAndReportsWithoutDataStructures) {
    const int32_t grid = Grid();
    EXPECT_FALSE(ReportOf([&] { CallBuiltinByName("mp_grid_to_ds_grid", {grid}); }).empty())
        << "one argument passed, two read";
    // Both arguments are there now, but no data structure grid has been made, so destination 0 is
    // refused.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("mp_grid_to_ds_grid", {grid, 0}); }),
              "Invalid source or destination grid");
}

TEST_F(PlanningTest, AddInstancesForbidsTheCellsOfTheBox) {
    const int32_t grid = Grid();
    CInstance* instance = Create(m_object, 0, 0);
    instance->m_bboxLeft = 32;
    instance->m_bboxTop = 40;
    instance->m_bboxRight = 64;  // exactly on the next column's edge: not taken
    instance->m_bboxBottom = 70;
    // With the flag cleared, the box written above counts as current; otherwise it would be worked
    // out again from the instance and the numbers lost.
    instance->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    CallBuiltinByName("mp_grid_add_instances", {grid, m_object->m_index, false}, instance, instance);
    std::vector<std::pair<int32_t, int32_t>> forbidden;
    for (int32_t h = 0; h < 10; ++h)
        for (int32_t v = 0; v < 10; ++v)
            if (Cell(grid, h, v) == -1) forbidden.emplace_back(h, v);
    // Columns: 32 / 32 = 1 up to 64 / 32 = 2, which is left out because the box just touches it.
    // Rows: 40 / 32 = 1 to 70 / 32 = 2. Columns are walked first, which gives this order.
    EXPECT_EQ(forbidden, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}}));
}

TEST_F(PlanningTest, LinearStepTowardsFreeAndBlockedGoals) {
    struct Case {
        const char* name;
        float gx, gy, speed;
        bool goalBlocked;
        double answer;
        float x, y;
    };
    // The answer 1 means that the goal lies within one step, not that it was entered: with a wall
    // on it the mover stays at (0, 0) and the answer is still 1.
    const Case cases[] = {
        {"goal within reach", 3, 0, 5, false, 1, 3, 0},
        {"goal within reach but blocked", 3, 0, 5, true, 1, 0, 0},
        {"one step towards the goal", 0, 30, 5, false, 0, 0, 5},
        {"on the goal", 0, 0, 5, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* wall = c.goalBlocked ? Wall(c.gx, c.gy, c.gx, c.gy) : nullptr;
        CInstance* instance = Mover();
        EXPECT_EQ(CallBuiltinByName("mp_linear_step", {c.gx, c.gy, c.speed, false}, instance, instance).real(),
                  c.answer);
        EXPECT_FLOAT_EQ(instance->m_x, c.x);
        EXPECT_FLOAT_EQ(instance->m_y, c.y);
        // The next case starts from the same place, so its way must be clear again.
        if (wall) RemoveWall(wall);
    }
}

TEST_F(PlanningTest, LinearPathRecordsTheRouteAndPutsTheInstanceBack) {
    CInstance* instance = Mover();
    // A direction the planner would not choose for a goal straight to the right, so the check
    // below shows that it was put back.
    Instance_SetDirection(instance, 45);
    const int32_t path = Path_Add();
    EXPECT_EQ(CallBuiltinByName("mp_linear_path", {path, 25, 0, 10, false}, instance, instance).real(), 1);
    // Steps of 10 give 0, 10 and 20; the last one is cut to 5 so that it ends on the goal.
    EXPECT_EQ(PointsOf(path), (std::vector<XY>{{0, 0}, {10, 0}, {20, 0}, {25, 0}}));
    EXPECT_EQ(instance->m_x, 0);
    EXPECT_EQ(instance->m_direction, 45);
    // The wall begins at x 16: the step to 10 is free, the one to 20 is not. The part reached
    // stays in the path, without points from the call before.
    Wall(16, -100, 200, 100);
    EXPECT_EQ(CallBuiltinByName("mp_linear_path", {path, 25, 0, 10, false}, instance, instance).real(), 0);
    EXPECT_EQ(PointsOf(path), (std::vector<XY>{{0, 0}, {10, 0}}));
    EXPECT_EQ(instance->m_x, 0);
    // A step of 0 would never come nearer to the goal, so it is refused.
    EXPECT_EQ(CallBuiltinByName("mp_linear_path", {path, 25, 0, 0, false}, instance, instance).real(), 0)
        << "step 0";
}

TEST_F(PlanningTest, PotentialSettingsAndStep) {
    // Values of 0 are raised to 1.
    CallBuiltinByName("mp_potential_settings", {0, 0, 0, false});
    EXPECT_EQ(MP_PotentialSettings().maxTurn, 1);
    EXPECT_EQ(MP_PotentialSettings().turnStep, 1);
    EXPECT_EQ(MP_PotentialSettings().lookAhead, 1);
    EXPECT_FALSE(MP_PotentialSettings().turnOnSpot);

    // Turns of up to 30 degrees in steps of 10, looking 3 steps ahead, and turning allowed while
    // blocked.
    CallBuiltinByName("mp_potential_settings", {30, 10, 3, true});
    CInstance* instance = Mover();
    // The wall covers the mover and all it can reach, 3 * 5 = 15 pixels ahead, so no direction is
    // free and it turns by the full 30 degrees without moving.
    CInstance* cage = Wall(-100, -100, 100, 100);
    EXPECT_EQ(CallBuiltinByName("mp_potential_step", {100, 0, 5, false}, instance, instance).real(), 0);
    EXPECT_EQ(instance->m_direction, 30) << "turned on the spot";
    EXPECT_EQ(instance->m_x, 0);

    RemoveWall(cage);
    Instance_SetDirection(instance, 0);
    EXPECT_EQ(CallBuiltinByName("mp_potential_step", {100, 0, 5, false}, instance, instance).real(), 0);
    EXPECT_FLOAT_EQ(instance->m_x, 5);
    // From 97 the goal is 3 pixels away, less than the step of 5: the mover lands on it exactly
    // and the answer turns to 1.
    Instance_SetPosition(instance, 97, 0);
    EXPECT_EQ(CallBuiltinByName("mp_potential_step", {100, 0, 5, false}, instance, instance).real(), 1);
    EXPECT_EQ(instance->m_x, 100);
}

TEST_F(PlanningTest, PotentialPathRefusesSmallFactorsAndRestoresTheInstance) {
    CInstance* instance = Mover();
    const int32_t path = Path_Add();
    Path_Get(path)->AddPoint(-7, -7, 100);
    // A factor below 1 would allow less than the straight distance; it is refused before the path
    // is cleared.
    EXPECT_EQ(CallBuiltinByName("mp_potential_path", {path, 100, 0, 10, 0.5, false}, instance, instance).real(), 0);
    EXPECT_EQ(PointsOf(path), (std::vector<XY>{{-7, -7}})) << "path untouched";
    EXPECT_EQ(CallBuiltinByName("mp_potential_path", {path, 25, 0, 10, 2, false}, instance, instance).real(), 1);
    EXPECT_EQ(PointsOf(path), (std::vector<XY>{{0, 0}, {10, 0}, {20, 0}, {25, 0}}));
    EXPECT_EQ(instance->m_x, 0);
    // Everything blocked: the route stalls at the start and gives up.
    Wall(-200, -200, 200, 200);
    EXPECT_EQ(CallBuiltinByName("mp_potential_path", {path, 100, 0, 10, 2, false}, instance, instance).real(), 0);
    EXPECT_EQ(instance->m_x, 0);
    // A mover that stands still covers no distance, so a limit on the route's length could not end
    // the search; the number of points does, at 1 + 101 = 102.
    EXPECT_EQ(Path_Get(path)->GetNumber(), 102) << "the start and 101 stalled points";
}

}  // namespace
