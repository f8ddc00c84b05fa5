// Fixture of the run-time sprite tests: a device (readback works), the
// texture table, a save area and a program folder of their own, the sprite
// builtins registered and every table emptied afterwards (sprites before the
// collector's objects, which their nine-slice holds point at).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_builtins.h"
#include "engine/assets/sprite_runtime.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/file/file_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/file/async_request.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/texture_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

class SpriteRuntimeTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        JS_InitObjectModel();
        ResetTextureAreas();
        GR_Display().maxWidth = GR_Display().maxHeight = 1024;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 64, 64, 0));
        m_root = std::filesystem::temp_directory_path() /
                 ("vantor_sprites_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_root / "bundle");
        std::filesystem::create_directories(m_root / "save");
        OSFile_SetRoots((m_root / "save").c_str(), (m_root / "bundle").c_str());
        Sprite_RegisterBuiltins();
    }
    void TearDown() override {
        ResetTextureAreas();
        OSFile_SetRoots("", "");
        File_ResetState();
        Function_FreeTable();
        DataFile_ResetState();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        ValueTest::TearDown();
        Value_ResetState();
    }

    std::filesystem::path Path(const std::string& relative) const { return m_root / relative; }
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        std::ofstream(m_root / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A PNG of width x height from a colour function of (x, y).
    template <typename F>
    static std::vector<uint8_t> Png(int width, int height, F colourAt) {
        return image_fixtures::MakePng(width, height, image_fixtures::Pixels(width, height, colourAt), 4);
    }
    // A sprite of `frames` frames whose pixels come from colourAt(frame, x, y),
    // loaded from a PNG strip in the program folder.
    template <typename F>
    int32_t AddStrip(int width, int height, int frames, F colourAt, bool removeback = false) {
        Write("bundle/strip.png", Png(width * frames, height, [&](int x, int y) { return colourAt(x / width, x % width, y); }));
        return Sprite_Add("strip.png", frames, true, removeback, false, 0, 0, false);
    }
    double Real(const char* name, std::vector<CValue> args) {
        return CallBuiltinByName(name, std::move(args)).raw()->real;
    }
    // Delivers the posted asynchronous events; returns the image events' maps.
    std::vector<AsyncEventMap> ImageEvents() {
        std::vector<AsyncEventMap> events;
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
            if (subtype == 60) events.push_back(map);
        });
        return events;
    }
    static double Number(const AsyncEventMap& map, const char* key) {
        const AsyncEventEntry* e = AsyncEventMap_Find(map, key);
        return e != nullptr ? e->real : -12345;
    }

    std::filesystem::path m_root;
    ConsoleCapture m_debug{DebugConsole};
};
