// The block editor's switches stand on the ground and show what they do (the
// play switch its two modes), and the waypoint is a mark centred on its place.
#include <gtest/gtest.h>

#include <string>

#include "tools/content/editor_art.h"

namespace {
namespace editor_art_test {

using content::Picture;

Picture Editor(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0) {
    Picture p;
    EXPECT_TRUE(content::Art_EditorFrame(kind, w, h, frame, &p)) << kind;
    return p;
}

TEST(EditorArtTest, SwitchesStandOnTheGroundAndShowTheirMode) {
    for (const char* kind : {"editorswitch:play", "editorswitch:load"}) {
        SCOPED_TRACE(kind);
        const Picture p = Editor(kind, 32, 32);
        EXPECT_EQ(p.Alpha(16, 31), 255) << "the post's foot is on the bottom row";
    }
    EXPECT_NE(Editor("editorswitch:play", 32, 32, 0).rgba, Editor("editorswitch:play", 32, 32, 1).rgba)
        << "play and edit look different";
    EXPECT_NE(Editor("editorswitch:play", 32, 32, 0).rgba, Editor("editorswitch:load", 32, 32, 0).rgba);
    for (const char* kind : {"editorswitch:", "editorswitch:save", "waypoint:", ""})
        EXPECT_FALSE(content::Art_IsEditorKind(kind)) << kind;
}

TEST(EditorArtTest, TheWaypointIsCentredOnItsPlace) {
    const Picture p = Editor("waypoint", 64, 64);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            ASSERT_EQ(p.Alpha(x, y), p.Alpha(63 - x, y)) << x << "," << y;
            ASSERT_EQ(p.Alpha(x, y), p.Alpha(x, 63 - y)) << x << "," << y;
        }
    EXPECT_NE(p.Alpha(32, 32), 0) << "a cross at its middle";
}

}  // namespace editor_art_test
}  // namespace
