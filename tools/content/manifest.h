// The game's content manifest: the tab-separated tables and room files under
// content/, read into plain records. One row per index; '#' starts a comment
// line; "-" is an empty field. Reading reports every malformed line as
// "file:line: what" and keeps going.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace content {

struct ObjectRow {
    int32_t index = -1;
    std::string name, parent, sprite, mask;  // empty: none
    int32_t depth = 0;
    bool visible = true, solid = false, persistent = false;
    std::string tags, role;
    std::string alias;  // optional twelfth field: a readable constant for the numbered name
};

struct RoomRow {
    int32_t index = -1;
    std::string name, kind;  // kind: startup, menu, stage, story, other
    int32_t width = 384, height = 216, speed = 60;
    bool persistent = false;
    int32_t stageId = -1;
    std::string role;
};

struct SpriteRow {
    int32_t index = -1;
    std::string name;
    int32_t width = 16, height = 16, frames = 1, xOrigin = 0, yOrigin = 0;
    // shape, block, black, glyph, nomask, digits, flat:..., or an interface
    // kind (tools/content/interface_art.h)
    std::string kind;
    std::string role;
    // The animation advances image_speed frames per game step, unless the
    // optional tenth field "fps:N" plays it at N frames a second.
    float framesPerSecond = 0;  // 0: per game step
    // Optional eleventh field: a readable constant for the numbered name.
    std::string alias;
};

struct SoundRow {
    int32_t index = -1;
    std::string name, kind;  // effect, music
    std::string role;
    std::string alias;  // optional fifth field: a readable constant for the numbered name
};

struct FontRow {
    int32_t index = -1;
    std::string name, face;
    int32_t size = 12;
    std::string role;
};

struct PathPointRow {
    float x = 0, y = 0, speed = 100;
};

struct PathRow {
    int32_t index = -1;
    std::string name;
    bool closed = false;
    std::vector<PathPointRow> points;
    std::string role;
};

struct ExtensionRow {
    int32_t index = -1;
    std::string name;
    std::vector<std::string> arguments;  // each number or text
    std::string returns;                 // number or text
    std::string role;
};

// A fact the game's code relies on: an asset of a kind (object, room,
// sprite, sound, font, path) sits at an index under a name, or (kind
// "parent") the object at an index has the named object as its parent.
// A sequence (a timeline animation of the data file): its length in frames,
// its playback speed in frames a second and at most one moment, a frame at
// which it calls the named script (-1 and empty: none).
struct SequenceRow {
    int32_t index = -1;
    std::string name;
    float length = 60, speed = 60;
    float momentFrame = -1;
    std::string momentScript;
    std::string role;
    std::string picture;  // sprite shown for the whole sequence ("" none)
};

struct StatedRow {
    std::string kind;
    int32_t index = -1;
    std::string name;
    std::string where;  // in words, who relies on it
    int32_t line = 0;
};

// A placed instance of a room file, in creation order.
struct PlacedRow {
    std::string object;
    std::string layer;
    int32_t x = 0, y = 0;
    int32_t createCode = -1;     // tsk_RoomCC_<room>_<n>_Create
    int32_t preCreateCode = -1;  // tsk_RoomCC_<room>_<n>_PreCreate
    // The image settings the instance starts with (xscale=, yscale=, angle=,
    // colour= the blend colour 0..0xFFFFFF, alpha= 0..1).
    float xScale = 1.0f, yScale = 1.0f, angle = 0.0f;
    int32_t colour = 0xFFFFFF;
    float alpha = 1.0f;
    int32_t line = 0;
};

struct LayerRow {
    std::string name;
    int32_t depth = 0;
    std::string kind;  // instances, background, assets
    bool visible = true;
    std::string sprite;  // background layers: the sprite drawn (empty: a plain colour)
};

// A sequence element placed on an assets layer with its room.
struct PlacedSequenceRow {
    std::string sequence;
    std::string layer;
    int32_t x = 0, y = 0;
    int32_t line = 0;
};

// A row of a stage placement table (content/stages/<index>_<name>.tsv): a
// placed instance with its creation-code number, or a point the room's code
// states (object "@point").
enum class StagePreCreate { None, Also, Only };

// One statement of a row's code: a setting (variable = value, the value as the
// table writes it: a whole number, or a room, object or sound name, or a text
// number, as content/stage_settings.tsv gives the variable's kind), an entry
// filter (kept only from the rooms, or removed from them), or the hard-mode
// filter of a level.
enum class StageStatementKind { Set, From, NotFrom, HardMode };
struct StageStatement {
    int32_t line = 1;  // the line of the code it runs on, from 1
    StageStatementKind kind = StageStatementKind::Set;
    std::string variable, value;     // Set; HardMode: the level in value
    std::vector<std::string> rooms;  // From, NotFrom
};

struct StageRow {
    int32_t number = -1;  // creation-code number, -1: none
    std::string object;
    int32_t x = 0, y = 0;
    std::string layer = "Instances";
    StagePreCreate preCreate = StagePreCreate::None;
    // The image options as the room file writes them ("xscale=2 angle=90"), in table order.
    std::vector<std::string> imageOptions;
    // A teleporter's target (option target=x,y): the point its code sends the
    // player toward (tarx, tary), which lands on the teleporter nearest to it.
    bool hasTarget = false;
    int32_t targetX = 0, targetY = 0;
    // An arrival's filter (option from=<room>,... or notfrom=<room>,...): the
    // rooms the player comes from (global.stage_prev) for which its code keeps
    // it (`from`) or removes it (`notFrom`). Neither: kept for every way in.
    std::vector<std::string> from, notFrom;
    // What the row's code runs, in order (options but the image ones and
    // layer=, precreate=): settings `variable=value` (one option word is one
    // line of the code; `a=1;b=2` sets both on one line), the filters from=,
    // notfrom= and hard=<level> (scr_hardmode_kill), and target=x,y (tarx and
    // tary on one line). The content tool generates the code of a row that has
    // any, unless it says code=room: its code is the room file's own and the
    // statements say what that code does, for the checks.
    std::vector<StageStatement> statements;
    bool ownCode = false;
    std::string reason;
    int32_t line = 0;
};

// A stage room's placement table and its terrain (room-file grid and layer
// lines, content/stages/<index>_<name>.terrain).
struct StageTable {
    int32_t roomIndex = -1;
    std::string roomName;
    std::string file;         // stages/<index>_<name>.tsv
    std::string terrainFile;  // stages/<index>_<name>.terrain, empty when there is none
    std::string terrain;      // its text
    std::vector<StageRow> rows;
};

// A row of content/stage_settings.tsv: a variable a stage table's settings may
// set, the kind of value it takes (number: a whole number; room, object,
// sound: a name; text: a text number, set as scr_text(number)) and the objects
// that take it (their children too).
struct StageSettingKind {
    std::string kind;
    std::vector<std::string> objects;
    int32_t line = 0;
};
// By variable name.
using StageSettingKinds = std::map<std::string, StageSettingKind>;

struct RoomLayout {
    std::string file;
    std::vector<LayerRow> layers;
    std::vector<PlacedRow> instances;  // grid blocks included, after the listed ones
    std::vector<PlacedSequenceRow> sequences;
};

// A shader: GLSL 330 vertex and pixel programs from content/shaders.
struct ShaderRow {
    int32_t index = -1;
    std::string name;
    std::string vertex, pixel;  // program texts
};

struct Manifest {
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::vector<SpriteRow> sprites;
    std::vector<SoundRow> sounds;
    std::vector<FontRow> fonts;
    std::vector<PathRow> paths;
    std::vector<ExtensionRow> extensions;
    std::vector<SequenceRow> sequences;
    std::vector<StatedRow> stated;          // stated.tsv
    std::map<int32_t, RoomLayout> layouts;  // by room index
    std::map<int32_t, StageTable> stages;   // placement tables, by room index
    StageSettingKinds stageSettings;        // what their settings may set
    std::map<int32_t, ShaderRow> shaders;  // by index: content/shaders/<index>_<name>.vsh and .fsh
    std::vector<std::string> problems;      // malformed lines
};

// Reads content/ (the folder given). Missing tables read as empty; a room
// file is named <index>_<name>.room.
Manifest Manifest_Read(const std::string& folder);
// Reads one room file's text (exposed for tests).
RoomLayout Manifest_ParseRoom(const std::string& file, const std::string& text, std::vector<std::string>* problems);
// Reads one key=value option of a placed instance (create, precreate, xscale,
// yscale, angle, colour, alpha) into `placed`; false with the reason in `why`.
bool Manifest_ParseInstanceOption(const std::string& option, PlacedRow* placed, std::string* why);
// The object a room grid's letter places and where its origin sits in its
// 16-pixel cell; null for a letter that is no block.
const char* Manifest_GridLetter(char letter, int32_t* dx, int32_t* dy);
// A whole file's bytes ("" when it cannot be read).
std::string Manifest_ReadFile(const std::string& path);
// A decimal integer filling the whole text.
bool Manifest_ParseInt(const std::string& text, int32_t* out);
// Splits one table's text into rows of fields (comments and blank lines dropped),
// each with its line number in `lines`.
std::vector<std::vector<std::string>> Manifest_SplitTable(const std::string& text, std::vector<int32_t>* lines);

// The highest index of a table's rows, -1 when it has none.
template <class Row>
int32_t Manifest_HighestIndex(const std::vector<Row>& rows) {
    int32_t highest = -1;
    for (const Row& row : rows) highest = highest > row.index ? highest : row.index;
    return highest;
}

// Size of a grid cell of a room file.
constexpr int32_t kGridCell = 16;

}  // namespace content
