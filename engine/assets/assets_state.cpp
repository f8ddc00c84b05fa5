// The assets area's one state record and its reset.
#include "engine/assets/assets_state.h"

#include "engine/assets/asset_lookup.h"
#include "engine/assets/background.h"
#include "engine/assets/font.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_load_manager.h"

AssetsState g_assetsState;

void Assets_ResetState() {
    AssetsState& a = g_assetsState;
    // The load manager first: its requests name sprites and textures.
    TextureLoadManager_Destroy();
    // Skeleton instances freed inside a busy scope go before their sprites.
    for (CSkeletonInstance* instance : a.skeletons.graveyard) delete instance;
    a.skeletons = AssetsState::Skeletons();
    Sprite_ClearAll();
    Background_Shutdown();
    Font_Shutdown();
    a.freeType = FreeTypeState();
    a.fonts = {};
    Tag_Reset();
    GR_EmbeddedTextures_Free();
    a.builtinImages = AssetsState::BuiltinImages();
    a.nineSlice.prototype = AssetsPrototypeHolder();
    a.texturePages = AssetsState::TexturePages();
    a.textureGroups = {};
    a.textureDebugMessages = 0;
}
