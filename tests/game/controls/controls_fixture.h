// Fixture of the controls tests: the generated game with the test's own save
// area, a room entered with its controller, keys and mouse buttons through the
// engine's input messages, virtual pads, and the bindings file.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "platform/gamepad/pad_system.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

class ControlsTest : public UtilityTest {
protected:
    void TearDown() override {
        for (int32_t id : m_pads) PadSystem_DetachVirtual(id);
        for (int32_t key : m_held) IO_OnKeyUp(key, 0);
        UtilityTest::TearDown();
    }

    // Enters a room; its controller is returned with the pointer lock off.
    ZMObjectBase* Room(int32_t room) {
        ZMObjectBase* control = Enter(room);
        SetGlobal("mouselock", 0);
        SetGlobal("loading", 0);
        return control;
    }

public:
    // Keys: held down (kept until released or the test ends), released, or
    // pressed for one frame and then released over the next.
    void Hold(int32_t key) {
        IO_OnKeyDown(key, 0, false);
        m_held.push_back(key);
    }
    void Release(int32_t key) {
        IO_OnKeyUp(key, 0);
        std::erase(m_held, key);
    }
    void Tap(int32_t key) {
        Hold(key);
        Run(1);
        Release(key);
        Run(1);
    }

protected:
    // A virtual pad (a game controller, in controller slot 0 upwards), found
    // by the engine at the next device scan.
    int32_t AttachPad() {
        EXPECT_TRUE(PadSystem_Started() || PadSystem_Start());
        const int32_t id = PadSystem_AttachVirtual(true, 6, 16, 0);
        EXPECT_GE(id, 0);
        m_pads.push_back(id);
        return id;
    }
    void DetachPad(int32_t id) {
        PadSystem_DetachVirtual(id);
        std::erase(m_pads, id);
    }

    // The bindings file of the test's save area.
    static std::filesystem::path BindingsFile() {
        return std::filesystem::path(SaveArea()) / "save" / "controlsx.ini";
    }
    static void WriteBindings(const std::string& text) {
        std::filesystem::create_directories(BindingsFile().parent_path());
        std::ofstream(BindingsFile(), std::ios::binary) << text;
    }
    static std::string ReadBindings() {
        std::ifstream in(BindingsFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A bindings table as numbers, row by row.
    static std::vector<std::vector<double>> Table(const CValue& table) {
        std::vector<std::vector<double>> rows;
        for (int32_t r = 0; r < table.length(); ++r) {
            const CValue row = table[r];
            rows.push_back({row[0].real(), row[1].real()});
        }
        return rows;
    }

    static double G(const char* name) { return GlobalValue(name).real(); }
    static double V(ZMObjectBase* instance, const char* name) { return InstanceValue(instance, name).real(); }
    // Element of an instance's array.
    static double At(ZMObjectBase* instance, const char* name, int32_t index) {
        const CValue values = InstanceValue(instance, name);
        return values[index].real();
    }
    // The sound codes asked of scr_sfx since the spy began.
    static std::vector<double> Sounds(const CallSpy& spy) {
        std::vector<double> codes;
        for (const CallSpy::Args& args : spy.Calls("scr_sfx")) codes.push_back(args.at(0).real());
        return codes;
    }

    // Element i of an array value.
    static CValue Item(const CValue& values, int32_t i) { return values[i]; }

private:
    std::vector<int32_t> m_pads;
    std::vector<int32_t> m_held;
};
