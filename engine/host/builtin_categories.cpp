// The registration categories composed of each area's registration routines;
// the categories of subsystems the engine does not have register nothing.
#include "engine/audio/audio.h"
#include "engine/assets/asset_lookup.h"
#include "engine/assets/sprite_builtins.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/debug/debug_messages.h"
#include "engine/draw/effects.h"
#include "engine/draw/tilemap_draw.h"
#include "engine/host/dialogs.h"
#include "engine/input/input_builtins.h"
#include "engine/io/buffer/buffer_builtins.h"
#include "engine/io/csv_load.h"
#include "engine/io/ds_secure.h"
#include "engine/io/file_builtins.h"
#include "engine/io/secure_map_buffer.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/wallpaper/wallpaper_config.h"
#include "engine/object/object_builtins.h"
#include "engine/object/path.h"
#include "engine/particles/particle_builtins.h"
#include "engine/physics/physics_install.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/sequence/sequence_install.h"
#include "engine/stdlib/date_time.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/math_builtins.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/value.h"

// --- categories ------------------------------------------------------------------
// "Math..": the method, typeof, weak-reference and array builtins, then the
// math, random, string and formatting builtins.
void Math_RegisterBuiltins() {
    Method_RegisterBuiltins();
    WeakRef_RegisterBuiltins();
    Array_RegisterBuiltins();
    MathBuiltins_Register();
    String_RegisterBuiltins();
    StringFormat_RegisterBuiltins();
}
// The file builtins include the HTTP requests.
void File_RegisterBuiltins() {
    FileBuiltins_Register();
    Http_RegisterBuiltins();
}
// The resource builtins include the script execution and object builtins.
void Resource_RegisterBuiltins() {
    Script_RegisterBuiltins();
    Object_RegisterBuiltins();
    Path_RegisterBuiltins();
    Sequence_RegisterBuiltins();
    TextureGroup_RegisterBuiltins();
    Sprite_RegisterBuiltins();
    AssetLookup_RegisterBuiltins();
    Effects_RegisterBuiltins();
}
// The interaction builtins include the dialog, debug message and input builtins.
void Interaction_RegisterBuiltins() {
    Dialog_RegisterBuiltins();
    Debug_RegisterMessageBuiltins();
    Input_RegisterInteractionBuiltins();
    Input_RegisterDeviceBuiltins();
}
// The data structures, their secure saves and JSON.
// The data structures and JSON, then their file forms (CSV grids, secure maps).
void DS_RegisterBuiltins() {
    DS_RegisterAllBuiltins();
    Csv_RegisterBuiltins();
    DsSecure_RegisterBuiltins();
    SecureMapBuffer_RegisterBuiltins();
}
// Layers, their elements, tilemaps, tiles and sequences; the tilemap drawing
// builtins sit among the tilemap builtins.
void Layer_RegisterBuiltins() {
    LayerCore_RegisterBuiltins();
    LayerElement_RegisterBuiltins();
    LayerBackground_RegisterBuiltins();
    LayerSprite_RegisterBuiltins();
    Tilemap_RegisterBuiltins();
    TilemapDraw_RegisterBuiltins();
    Tilemap_RegisterMaskBuiltins();
    LayerTile_RegisterBuiltins();
    LayerSequence_RegisterBuiltins();
}
