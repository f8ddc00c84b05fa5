// Fixture of the pixel tests that draw through the builtins: the OpenGL
// device over the value fixture with the variable tables, the object model
// and the draw builtins, and the sprites emptied afterwards.
#pragma once

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/code/function_table.h"
#include "engine/draw/draw_builtins.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/view.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/support/value_fixture.h"

class DrawPixelTest : public GlPixelFixture<ValueTest> {
protected:
    using GlPixelFixture::GlPixelFixture;
    void SetUp() override {
        GlPixelFixture::SetUp();
        if (!GlReady()) return;
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        DrawBuiltins_Register();
    }
    void TearDown() override {
        if (m_system) {
            Assets_ResetState();
            Function_FreeTable();
            GR_View_SetNoCull(false);
            Value_ResetState();
        }
        GlPixelFixture::TearDown();
    }
};
