// Game-wide builtin variables: the running script's arguments, the constants,
// the current room with its legacy backgrounds and views, score, lives and
// health, input state, clock values, the current event, the error state,
// directories and the game's identity. BuiltinVariable_RegisterGlobal
// (declared with the table in builtin_variables.h) registers them after the
// instance variables; their getters and setters ignore self.
//
// State that belongs to no other subsystem lives in GameVariables_State().
// Everything owned by another subsystem (rooms, views,
// input, graphics, audio, the calendar) is reached through the providers
// named below.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <ctime>

struct RValue;
struct RefString;
class ZMObjectBase;

// Index rule of the background and view arrays: 0 to 7; any other index, a
// negative one and no index mean 0.
constexpr int32_t kLegacySlotCount = 8;

// One legacy background slot of a room.
struct LegacyBackground {
    uint8_t visible = 0;
    uint8_t foreground = 0;
    int32_t index = -1;  // background resource
    float x = 0.0f;
    float y = 0.0f;
    uint8_t htiled = 0;
    uint8_t vtiled = 0;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    float xscale = 1.0f;
    float yscale = 1.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
};

// One legacy view of a room.
struct LegacyView {
    uint8_t visible = 0;
    float xview = 0.0f, yview = 0.0f, wview = 0.0f, hview = 0.0f;
    int32_t xport = 0, yport = 0, wport = 0, hport = 0;
    float angle = 0.0f;
    int32_t hborder = 0, vborder = 0, hspeed = 0, vspeed = 0;
    int32_t object = -1;  // followed object
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};

// The fields of the current room that the game variables read and write. The
// room subsystem hands out the record of its current room.
struct LegacyRoomFields {
    char* caption = nullptr;  // memory-manager text or null
    int32_t width = 0;
    int32_t height = 0;
    uint8_t persistent = 0;
    uint32_t colour = 0;
    uint8_t showColour = 0;
    uint8_t viewsEnabled = 0;
    LegacyBackground backgrounds[kLegacySlotCount];
    LegacyView views[kLegacySlotCount];
};

// Input state of device 0 that the variables read and write.
struct GameInputState {
    int32_t mouseButton = 0;
    int32_t mouseLastButton = 0;
    int32_t key = 0;
    int32_t lastKey = 0;
    int32_t lastChar = 0;  // a UTF-16 unit; 0: none
    char* text = nullptr;  // typed text, UTF-8 memory-manager text or null
};

// The input variables the input layer answers for.
enum GameInputVariable : int32_t {
    GAME_INPUT_MOUSE_BUTTON = 0,
    GAME_INPUT_MOUSE_LASTBUTTON,
    GAME_INPUT_KEY,
    GAME_INPUT_LASTKEY,
    GAME_INPUT_LASTCHAR,
    GAME_INPUT_STRING,
};

// Game-wide values kept here.
struct GameVariableState {
    int32_t transitionKind = 0;
    int32_t score = 0;
    int32_t lives = 0;
    double health = 0.0;
    int32_t cursorSprite = -1;
    uint8_t showScore = 0;
    uint8_t showLives = 0;
    uint8_t showHealth = 0;
    bool showScoreSetByGame = false;
    RefString* captionScore = nullptr;  // held records; null reads ""
    RefString* captionLives = nullptr;
    RefString* captionHealth = nullptr;
    // The event being handled (set by the event dispatch).
    int32_t eventType = 0;
    int32_t eventNumber = 0;
    int32_t eventObject = 0;
    int32_t eventAction = 0;
    int32_t fontTexturePageSize = 2048;
    // From the general chunk.
    int32_t gameId = 0;
    char* displayName = nullptr;  // memory-manager text; null reads "Made with Tessarine"
    char* projectName = nullptr;  // null reads ""
    bool debugMode = false;       // bit 0 of the chunk's first field is clear
    // Game file folder with its separator; null until WorkingDirectory_Init.
    char* workingDirectory = nullptr;
};

GameVariableState& GameVariables_State();
// The input values of device 0 the input variables read and set when the
// input layer does not answer them.
GameInputState& GameVariables_Input();

// The layers above the code that the game-wide variables reach (the room
// variables, in engine/room, call the rooms directly; fps_real comes from
// Debug_Provider(), browser_width and browser_height from Display_State()):
// the broadcast events through InstanceLookup_Provider(), the application
// surface through GraphicsFacts_Provider(), the input variables and the mouse through
// Input_Provider(), the calendar through Date_Provider(), the main audio bus
// through Audio_Provider() and temp_directory through Io_Provider(). Each
// null object keeps the minimal behaviour: nothing is broadcast, surface -1,
// the input record, mouse 0, the local time, no bus, $TMPDIR else "/tmp".

// value := string text, with "\" appended unless the text already ends in
// "/" or "\" (an empty text gives "\").
void Value_SetDirectoryText(RValue* value, const char* text);

// Once the game file's path is known: unless already set, the working
// directory becomes that path up to and including its last "/" (else its
// last "\"), or "" with neither; a found directory is logged to the start-up
// console.
void WorkingDirectory_Init();

// The operating-system variables, registered at the end of the game-wide ones.
void Zumo_RegisterVariables();
// wallpaper_config, registered at start-up after the rollback session's
// variables (which follow the game-wide ones).
void Wallpaper_RegisterVariables();
// The struct wallpaper_config reads (null: none yet); set by the wallpaper settings.
void GameVariables_SetWallpaperValues(ZMObjectBase* values);
