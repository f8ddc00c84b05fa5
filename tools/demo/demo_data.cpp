// Builds the demonstration game data file: header, options, language, the
// texture page with the three pictures, the sprites, the programs (assembled
// bytecode), the objects and the room.
#include "tools/demo/demo_data.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/datafile/audio_chunks.h"
#include "tools/datafile/bytecode_assembler.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"
#include "tools/datafile/sprite_chunk.h"
#include "tools/datafile/texture_images.h"
#include "tools/demo/demo_art.h"
#include "tools/demo/demo_sounds.h"

namespace demo {
namespace {

// Event types and subtypes of the object table.
constexpr int32_t kEventCreate = 0, kEventStep = 3, kEventDraw = 8, kEventKeyPress = 9;
// A key press entry in the object table is told from others by its subtype, the key code, so this
// number must agree with the entry name ending in KeyPress_32.
constexpr int32_t kKeySpace = 32;

// Object indices.
enum : int32_t { kMover, kShip, kBall, kStar, kHud };

// --- programs -----------------------------------------------------------------------

// Every mover: a default course, changed by each placed instance's creation code.
const char* const kMoverCreate = R"(
push.d 2
pop.v.d self.vx
push.d 1
pop.v.d self.vy
push.d 2
pop.v.d self.spin
exit.i
)";

// One steering axis: (keyboard_check(plus) - keyboard_check(minus) +
// gamepad_axis_value(0, axis)) * 3 added to the variable.
std::string Steer(int32_t plus, int32_t minus, int32_t axis, const char* variable) {
    // The arguments of a call are pushed last first, so the axis goes on the stack before the pad
    // number 0. The sum is computed before the variable is pushed and added: with only the plus
    // key held, (1 - 0 + 0) * 3 moves the position by 3 pixels in that step. Holding both keys
    // cancels out. The speed variables are not touched.
    return "push.d " + std::to_string(plus) + "\nconv.d.v\ncall keyboard_check 1\n" +
           "push.d " + std::to_string(minus) + "\nconv.d.v\ncall keyboard_check 1\nsub.v.v\n" +
           "push.d " + std::to_string(axis) + "\nconv.d.v\npush.d 0\nconv.d.v\ncall gamepad_axis_value 2\nadd.v.v\n" +
           "push.d 3\nconv.d.v\nmul.v.v\npush.v self." + variable + "\nadd.v.v\npop.v.v self." + variable + "\n";
}

// Every mover, each step: the arrow keys and the first pad's left stick push
// it; move by (vx, vy); turn the speed round on reaching an edge while still
// heading out (16 pixels in, half a picture); turn by spin.
std::string MoverStep() {
    // The limits come from the room size, so the programs follow a change of it: 640 - 16 = 624
    // here and 360 - 16 = 344 for the bottom.
    const std::string right = std::to_string(kDemoRoomWidth - 16);
    const std::string bottom = std::to_string(kDemoRoomHeight - 16);
    // Downwards is the plus direction of y, hence key 40 before 38. Each edge test needs both the
    // position and the heading: at x = 15 with vx = -1.5 the speed becomes 1.5, and if x is still
    // below 16 a step later it stays 1.5 instead of flipping back and pinning the mover to the
    // edge. The left test falls through to the right one, and both share flip_x, so an axis turns
    // round at most once a step.
    return Steer(39, 37, 32785, "x") + Steer(40, 38, 32786, "y") + R"(
push.v self.x
push.v self.vx
add.v.v
pop.v.v self.x
push.v self.y
push.v self.vy
add.v.v
pop.v.v self.y
; left and right edges
push.v self.x
push.d 16
set.d.v lt
bf right_edge
push.v self.vx
push.d 0
set.d.v lt
bt flip_x
right_edge:
push.v self.x
push.d )" + right + R"(
set.d.v gt
bf top_edge
push.v self.vx
push.d 0
set.d.v gt
bf top_edge
flip_x:
push.v self.vx
neg.v
pop.v.v self.vx
; top and bottom edges
top_edge:
push.v self.y
push.d 16
set.d.v lt
bf bottom_edge
push.v self.vy
push.d 0
set.d.v lt
bt flip_y
bottom_edge:
push.v self.y
push.d )" + bottom + R"(
set.d.v gt
bf turn
push.v self.vy
push.d 0
set.d.v gt
bf turn
flip_y:
push.v self.vy
neg.v
pop.v.v self.vy
turn:
push.v self.image_angle
push.v self.spin
add.v.v
pop.v.v self.image_angle
exit.i
)";
}

// A placed mover's creation code: its own course.
std::string MoverCourse(const DemoMover& mover) {
    // The fixed text takes 81 characters and %g writes at most 13 for each number, so 160 leaves
    // room. For the first ship the pushed values read 3, 1.5 and 0, as %g drops trailing zeros and
    // keeps six significant digits.
    char text[160];
    std::snprintf(text, sizeof text,
                  "push.d %g\npop.v.d self.vx\npush.d %g\npop.v.d self.vy\npush.d %g\npop.v.d self.spin\nexit.i\n",
                  mover.vx, mover.vy, mover.spin);
    return text;
}

// The display starts the looping track (sound 1) at priority 10.
const char* const kHudCreate = R"(
push.d 0
pop.v.d self.counter
invoke audio_play_sound 1 10 1
exit.i
)";

// The space bar plays the blip (sound 0).
const char* const kHudSpace = R"(
invoke audio_play_sound 0 5 0
exit.i
)";

// The counter is what ties the display's programs together: Create sets it to 0, this adds 1 a
// step, and Draw works out its animation from it alone. At counter 100 the block starts at 100 * 3
// mod 580 = 300 and ends at 360, while the ring has radius 100 mod 60 + 20 = 60. The block's right
// edge never passes 579 + 60 = 639, inside the 640 pixel room.
const char* const kHudStep = R"(
push.v self.counter
push.d 1
add.d.v
pop.v.v self.counter
exit.i
)";

// Colours are 0xBBGGRR, written in decimal.
const char* const kHudDraw = R"(
; the title band: dark blue with an orange rule beneath
invoke draw_set_colour 6829594        ; 0x68361A
invoke draw_rectangle 0 0 640 40 0
invoke draw_set_colour 3381759        ; 0x3399FF
invoke draw_line 0 40 640 40
; a green block sliding along under the band
push.v self.counter
push.d 3
mul.d.v
push.d 580
mod.d.v
pop.v.v self.block_left
push.v self.block_left
push.d 60
add.d.v
pop.v.v self.block_right
invoke draw_set_colour 6350688        ; 0x60E660
invoke draw_rectangle self.block_left 46 self.block_right 54 0
; a ring that grows and starts again, round a filled centre
push.v self.counter
push.d 60
mod.d.v
push.d 20
add.d.v
pop.v.v self.ring
invoke draw_set_colour 16769184       ; 0xFFE0A0
invoke draw_circle 320 200 self.ring 1
invoke draw_circle 320 200 10 0
; the name and the frame counter
invoke draw_set_colour 16777215       ; white
invoke draw_text 12 12 "Vantor"
invoke draw_text 96 12 self.counter
exit.i
)";

// --- pictures and sprites ------------------------------------------------------------

struct Picture {
    const char* sprite;
    DemoImage image;
};

// Goes over the alpha values once and builds the mask rows and the bounding box from the same
// test, so the two cannot disagree. The frame label must be the one returned for this picture's
// own texture page entry.
datafile::SpriteRecord SpriteOf(const Picture& picture, datafile::Label frame) {
    const DemoImage& image = picture.image;
    datafile::SpriteRecord s;
    s.name = std::string(picture.sprite);
    s.width = image.width;
    s.height = image.height;
    // The origin is the middle, (16, 16) for a 32 x 32 picture. MoverStep relies on this when it
    // turns movers round 16 pixels from an edge.
    s.xOrigin = image.width / 2;
    s.yOrigin = image.height / 2;
    // The mask and its box: pixels at least half covered.
    std::vector<std::string> rows;
    // The box starts inside out, so the first solid pixel sets all four sides. A picture without
    // solid pixels would keep left = width and right = -1.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const bool solid = image.Alpha(x, y) >= 128;
            // The character is added before the skip below, because each row must have exactly one
            // character per pixel.
            row += solid ? 'x' : '.';
            if (!solid) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        rows.push_back(row);
    }
    // The sides are inclusive: solid columns 2 to 29 give left 2 and right 29, not 30.
    s.bboxLeft = left;
    s.bboxRight = right;
    s.bboxTop = top;
    s.bboxBottom = bottom;
    s.frames = {frame};
    s.masks = {datafile::SpriteMaskFromRows(image.width, rows)};
    return s;
}

// The list order here decides the sprite indices that the object records use. Page entries are
// written before the sprites because each sprite needs the label its entry was given.
void WritePicturesAndSprites(datafile::DataFileWriter& writer) {
    const std::vector<Picture> pictures = {
        {"spr_ship", DemoArt_Ship()}, {"spr_ball", DemoArt_Ball()}, {"spr_star", DemoArt_Star()}};
    std::vector<DemoImage> images;
    std::vector<datafile::TexturePageEntry> entries;
    // Running left edge on the page: 0, 32, 64. It has to match the left to right layout of
    // DemoArt_Page, which gets the same images in the same order.
    uint16_t left = 0;
    for (const Picture& p : pictures) {
        images.push_back(p.image);
        const uint16_t w = uint16_t(p.image.width), h = uint16_t(p.image.height);
        datafile::TexturePageEntry e;
        e.placement = {left, 0, w, h, 0, 0, w, h, w, h};
        // Just one texture is written below, so every entry refers to index 0.
        e.textureIndex = 0;
        entries.push_back(e);
        left = uint16_t(left + w);
    }
    const std::vector<datafile::Label> labels = writer.WriteTexturePages(entries);
    const DemoImage page = DemoArt_Page(images);
    datafile::TextureEntry texture;
    texture.width = uint32_t(page.width);
    texture.height = uint32_t(page.height);
    texture.imageData = datafile::EncodeFioqImage(uint16_t(page.width), uint16_t(page.height), page.rgba);
    writer.WriteTextures({texture});
    std::vector<std::optional<datafile::SpriteRecord>> sprites;
    // Labels are matched to pictures by position, which holds because the entries were pushed in
    // picture order.
    for (size_t i = 0; i < pictures.size(); ++i) sprites.push_back(SpriteOf(pictures[i], labels[i]));
    datafile::WriteSprites(writer, sprites);
}

// --- objects and room -----------------------------------------------------------------

datafile::ObjectRecord Object(const char* name, int32_t sprite, int32_t parent) {
    // A value of -1 means no sprite or no parent. Events are attached by the caller afterwards.
    datafile::ObjectRecord o;
    o.name = std::string(name);
    o.sprite = sprite;
    o.parent = parent;
    return o;
}

datafile::RoomLayerRecord Layer(const char* name, int32_t id, int32_t type, int32_t depth) {
    datafile::RoomLayerRecord layer;
    layer.name = std::string(name);
    layer.id = id;
    layer.type = type;
    layer.depth = depth;
    return layer;
}

// Compares as std::string because the names are plain pointers, whose == would compare addresses.
// An unknown name throws the std::logic_error that DemoData_Write promises its callers.
int32_t ObjectIndexOf(const char* name) {
    const std::string n = name;
    if (n == "o_ship") return kShip;
    if (n == "o_ball") return kBall;
    if (n == "o_star") return kStar;
    throw std::logic_error("no mover object " + n);
}

}  // namespace

const std::vector<DemoMover>& DemoData_Movers() {
    // The position in this list gives the instance id, from 100001 to 100006. kDemoMoverCount must
    // equal the number of entries: a seventh mover alone would get 100007, which is already
    // kDemoHudId.
    static const std::vector<DemoMover> movers = {
        {"o_ship", 100, 120, 3.0, 1.5, 0.0},   {"o_ship", 520, 260, -2.5, -2.0, 1.0},
        {"o_ball", 320, 100, -1.5, 2.5, -4.0}, {"o_ball", 200, 300, 2.0, -1.0, 6.0},
        {"o_star", 450, 150, 1.0, 3.0, 3.0},   {"o_star", 60, 300, 3.5, -2.5, -2.0},
    };
    return movers;
}

void DemoData_Write(datafile::DataFileWriter& writer) {
    datafile::GeneralInfo info;
    info.gameName = std::string("VantorDemo");
    info.displayName = std::string("Vantor demo");
    info.windowWidth = kDemoRoomWidth;
    info.windowHeight = kDemoRoomHeight;
    info.roomOrder = {0};
    info.gameSpeed = 60.0f;
    // The display has the highest id placed in the room, one above the last mover.
    info.highestInstanceId = uint32_t(kDemoHudId);
    writer.WriteGeneral(info);

    datafile::OptionsInfo options;
    options.constants.push_back({std::string("@@VersionMajor"), std::string("1")});
    options.constants.push_back({std::string("@@VersionMinor"), std::string("0")});
    options.flags |= datafile::kOptionAudioEnabled;
    writer.WriteOptions(options);

    datafile::LanguageTable languages;
    languages.entryNames = {std::string("greeting")};
    languages.languages.push_back({std::string("English"), std::string("en"), {std::string("Hello")}});
    writer.WriteLanguages(languages);

    WritePicturesAndSprites(writer);

    // Programs; a code entry's index is its place in this list.
    datafile::BytecodeAssembler assembler(writer);
    // Counts along with the assembler, so a program added without going through the function below
    // would shift every later index.
    uint32_t next = 0;
    auto add = [&](const std::string& name, const std::string& source) {
        assembler.Add(name, DemoProgram_Expand(source));
        return next++;
    };
    // The shared programs take indices 0 to 5; the creation codes added in the loop further down
    // follow as 6 to 11.
    const uint32_t moverCreate = add("tsk_Object_o_mover_Create_0", kMoverCreate);
    const uint32_t moverStep = add("tsk_Object_o_mover_Step_0", MoverStep());
    const uint32_t hudCreate = add("tsk_Object_o_hud_Create_0", kHudCreate);
    const uint32_t hudStep = add("tsk_Object_o_hud_Step_0", kHudStep);
    const uint32_t hudDraw = add("tsk_Object_o_hud_Draw_0", kHudDraw);
    const uint32_t hudSpace = add("tsk_Object_o_hud_KeyPress_32", kHudSpace);

    datafile::RoomRecord room;
    room.name = std::string("rm_demo");
    room.caption = std::string("Vantor demo");
    room.width = kDemoRoomWidth;
    room.height = kDemoRoomHeight;
    room.speed = 60;
    room.colour = kDemoBackgroundColour;
    datafile::RoomLayerRecord background = Layer("Background", 1, datafile::kLayerBackground, 100);
    // The top byte is set for full opacity, giving 0xFF402814.
    background.background.colour = 0xFF000000u | kDemoBackgroundColour;
    datafile::RoomLayerRecord instances = Layer("Instances", 2, datafile::kLayerInstances, 0);
    datafile::RoomLayerRecord hud = Layer("Hud", 3, datafile::kLayerInstances, -100);
    int32_t id = kDemoFirstInstanceId;
    for (const DemoMover& mover : DemoData_Movers()) {
        datafile::RoomInstanceRecord placed;
        placed.x = mover.x;
        placed.y = mover.y;
        placed.objectIndex = ObjectIndexOf(mover.object);
        placed.id = id;
        placed.creationCode = int32_t(add("tsk_RoomCC_rm_demo_" + std::to_string(id), MoverCourse(mover)));
        room.instances.push_back(placed);
        // A placed instance is listed twice, as a record in the room and by id in its layer, and
        // both must carry the same id. The id moves on only after its last use.
        instances.instanceIds.push_back(id++);
    }
    // The display keeps the default position, since its Draw program uses fixed room coordinates.
    datafile::RoomInstanceRecord display;
    display.objectIndex = kHud;
    display.id = kDemoHudId;
    room.instances.push_back(display);
    hud.instanceIds.push_back(kDemoHudId);
    room.layers = {background, instances, hud};

    // Has to come after the loop, which adds the movers' creation codes.
    assembler.WriteAll();

    // The ship, ball and star objects have no events of their own; they name this one as parent
    // for Create and Step. The order of the object list below must follow the enum of object
    // indices, because parents and placed instances refer to objects by those numbers.
    datafile::ObjectRecord mover = Object("o_mover", -1, -1);
    mover.On(kEventCreate, 0, moverCreate).On(kEventStep, 0, moverStep);
    datafile::ObjectRecord hudObject = Object("o_hud", -1, -1);
    hudObject.On(kEventCreate, 0, hudCreate).On(kEventStep, 0, hudStep).On(kEventDraw, 0, hudDraw);
    hudObject.On(kEventKeyPress, kKeySpace, hudSpace);
    // Sprites: 0 ship, 1 ball, 2 star.
    datafile::WriteObjects(writer, {mover, Object("o_ship", 0, kMover), Object("o_ball", 1, kMover),
                                    Object("o_star", 2, kMover), hudObject});
    datafile::WriteRooms(writer, {room});
    datafile::SoundRecord blip;
    blip.name = "snd_blip";
    blip.fileName = std::string("snd_blip.wav");
    blip.audioIndex = 0;
    // Copied from the blip, so whatever is not set again below is the same for both sounds.
    datafile::SoundRecord track = blip;
    track.name = "snd_track";
    track.fileName = std::string("snd_track.ogg");
    track.flags = 102;  // Ogg data decoded while it plays
    track.volume = 0.6f;
    // Indexes the list passed to WriteAudio, where the track comes second.
    track.audioIndex = 1;
    datafile::WriteSounds(writer, {blip, track});
    datafile::WriteAudio(writer, {DemoSound_Blip(), DemoSound_Track()});
    writer.WriteGlobalInitCode({});
    writer.WriteGameEndCode({});
}

std::vector<uint8_t> DemoData_Build() {
    datafile::DataFileWriter writer;
    DemoData_Write(writer);
    return writer.Finish();
}

}  // namespace demo
