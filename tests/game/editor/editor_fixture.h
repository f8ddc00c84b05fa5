// Fixture of the block editor tests: the editor's room with its floor and switches,
// a player brought in by a creator after the chosen previous stage, the view over
// the build area, and helpers for the scan progress, the layout file and clicks.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/stage/doors/door_fixture.h"

class EditorTest : public DoorTest {
protected:
    static constexpr double kEditorFloor = 544;  // top of the room's floor
    static constexpr double kEditorStand = kEditorFloor - 1;

    void SetUp() override {
        DoorTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("language", 0);
    }

    // The editor's room entered after `previous`, the room's own player replaced by one at x.
    ZMObjectBase* EnterEditor(int32_t previous = rm::rm_stage_ionByCity, double x = 120) {
        Enter(rm::rm_stage_ionVr);
        RemovePlayer();
        Prepare();
        SetGlobal("stage_prev", previous);
        return SpawnEditorPlayer(x);
    }
    // A player at x on the floor, the camera over it and the click cooldown over.
    static ZMObjectBase* SpawnEditorPlayer(double x) {
        ZMObjectBase* player = Spawn(x, kEditorStand);
        if (player == nullptr) return nullptr;
        const CValue camera = CallBuiltin("view_get_camera", {0});
        CallBuiltin("camera_set_view_pos", {camera, x - 192, 360});
        Run(1);
        SetInstanceValue(player, "editCooldown", 0);
        return player;
    }
    // The keyboard cursor aimed at (x, y) (within 160 px of the player's base point).
    static void Aim(ZMObjectBase* player, double x, double y) {
        SetInstanceValue(player, "editMoveX", x - GlobalValue("playerx").real() - 64);
        SetInstanceValue(player, "editMoveY", y - GlobalValue("playery").real() + 64);
    }
    // A Control press with the cursor at (x, y) and the frame after it, then the cooldown.
    static void ClickAt(ZMObjectBase* player, double x, double y) {
        Aim(player, x, y);
        PressKey(kControlKey);
        CoolDown(player);
    }
    // Frames until the click cooldown is over.
    static void CoolDown(ZMObjectBase* player) {
        for (int i = 0; i < 25 && InstanceValue(player, "editCooldown").real() > 0; ++i) Run(1);
    }
    static constexpr int32_t kControlKey = 17;
    static void Scanned(int32_t id, double stage = 3) {
        CValue done = GlobalValue("iScanDone");
        done[id] = stage;
        SetGlobal("iScanDone", done);
    }
    static void ScanAll(double stage = 3) {
        CValue done = GlobalValue("iScanDone");
        for (int32_t i = 1; i < 220; ++i) done[i] = stage;
        SetGlobal("iScanDone", done);
    }
    // The layout file's text (empty when there is none).
    static std::string LayoutText(const char* name) {
        std::ifstream in(SaveArea() + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteLayout(const char* name, const std::string& text) {
        std::ofstream out(SaveArea() + "/" + name, std::ios::binary);
        out << text;
    }
    static bool LayoutExists(const char* name) { return std::ifstream(SaveArea() + "/" + name).good(); }
};
