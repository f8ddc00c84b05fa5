// Fixture of the camera, view-mapping and room-drawing tests: the room
// fixture with the cameras and the room draw installed, and every piece of
// camera, view-mapping and room-draw state put back afterwards.
#pragma once

#include "engine/assets/assets_state.h"
#include "engine/assets/background.h"
#include "engine/room/camera.h"
#include "engine/draw/room_draw.h"
#include "engine/room/tilemap.h"
#include "engine/room/view_mapping.h"
#include "tests/room/room_fixture.h"

class RoomDrawTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        ResetDrawState();
        RoomDraw_Install();
    }
    void TearDown() override {
        RoomTest::TearDown();
        ResetDrawState();
    }
    // The room fixture's reset puts the cameras, the view mappings and the
    // room draw's record back; the mappings' window-mouse hook goes too.
    static void ResetDrawState() {
        View_MappingState() = ViewMappingState();
        Assets_ResetState();
    }
};
