// Fixture of the tilemap and layer-builtin tests: the layer fixture with
// every layer builtin registered, a current room with one named layer, and
// the tile sets it adds to the background table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/room/tilemap.h"
#include "engine/value/convert.h"
#include "tests/room/layer/layer_fixture.h"
#include "tests/support/builtin_call.h"

class LayerBuiltinTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CValue Call(const char* name, std::vector<CValue> args, ZMObjectBase* self = nullptr) {
        return CallBuiltinByName(name, std::move(args), self);
    }
    double Num(const char* name, std::vector<CValue> args, ZMObjectBase* self = nullptr) {
        CValue v = Call(name, std::move(args), self);
        return RValue_ToReal(v.raw());
    }
    // A tile set (a background at `index`, lower slots left empty) of 16 x 16
    // tiles in a 64 x 64 image (4 columns) on texture `texture`, 8 tiles of 2
    // frames; tile i shows tile i at frame 0 and 8 - i at frame 1 (tile 3
    // shows 0 at frame 0: nothing).
    void AddTileSet(int32_t index, int64_t texture = 7);
    std::string Debug() const { return m_debug.Text(); }
    void ClearDebug() { m_debug.Clear(); }

    CRoom* room = nullptr;
    CLayer* layer = nullptr;  // "Tiles", depth 0, in the current room

    std::map<int32_t, std::vector<int32_t>> tileAnimations;  // the tile sets' frame tables

private:
    ConsoleCapture m_debug{DebugConsole};
};
