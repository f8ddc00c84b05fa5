// Fixture of the menu tests: the menu buttons of the current room read back
// by page and row, and a press of the button under the cursor.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

class MenuTest : public RunningGameTest {
protected:
    struct Button {
        double butid = 0;
        double l_r = 0;
        double back = 0;
        ZMObjectBase* instance = nullptr;
    };
    // page -> row -> button; a second button on one row fails the test.
    using Pages = std::map<int32_t, std::map<int32_t, Button>>;

    static std::vector<ZMObjectBase*> Buttons() {
        std::vector<ZMObjectBase*> out;
        const CObject* record = Object_GetByIndex(obj::o_button);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            out.push_back(node->instance);
        return out;
    }
    static Pages ReadPages() {
        Pages pages;
        for (ZMObjectBase* b : Buttons()) {
            const int32_t page = InstanceValue(b, "group").toInt();
            const int32_t row = InstanceValue(b, "rid").toInt();
            EXPECT_EQ(pages[page].count(row), 0u) << "page " << page << " row " << row << " twice";
            pages[page][row] = {InstanceValue(b, "butid").real(), InstanceValue(b, "l_r").real(),
                                InstanceValue(b, "back").real(), b};
        }
        return pages;
    }
    // The button of a butid (null when none).
    static ZMObjectBase* ButtonOf(double butid) {
        for (ZMObjectBase* b : Buttons())
            if (InstanceValue(b, "butid").real() == butid) return b;
        return nullptr;
    }
    // Shows a page with the cursor on a row for a step (a button acts only
    // on a press after the cursor has rested on it), then presses confirm
    // for one step.
    static void PressAt(double page, double row) {
        SetGlobal("menu_group", page);
        SetGlobal("rido", row);
        Run(1);
        SetGlobal("rido", row);
        IO_Press();
    }
    // One step with the confirm key (Enter) down, then one with it up.
    static void IO_Press() {
        IO_OnKeyDown(kEnter, 0, false);
        Run(1);
        IO_OnKeyUp(kEnter, 0);
        Run(1);
    }
    static constexpr int32_t kEnter = 13;
    static double G(const char* name) { return GlobalValue(name).real(); }
};
