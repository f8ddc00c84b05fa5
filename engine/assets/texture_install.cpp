// Textures_Install and the texture pages' provider: the texture table asks
// through it whether a page's group is loaded, and for the page's load.
#include "engine/assets/texture_install.h"

#include "engine/assets/builtin_images.h"
#include "engine/assets/sprite_runtime.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/texture_provider.h"

namespace {

// The texture groups and the load manager, as the texture table reaches them.
class CTexturePageProvider final : public ITextureProvider {
public:
    bool GroupPending(int32_t group) override {
        const TextureGroup* g = TextureGroup_Get(group);
        return g != nullptr && g->loadType == 1 && !g->loaded;
    }
    bool LoadsOnDemand() override { return TextureLoadManager_Get()->implicit; }
    bool RequestLoad(int32_t id, int32_t group, bool wholeGroup, bool synchronous) override {
        TextureLoadManager* manager = TextureLoadManager_Get();
        const TextureGroup* g = TextureGroup_Get(group);
        if (wholeGroup && g != nullptr && g->loadType == 1) {
            if (g->loaded) return true;
            if (manager->FindGroupRequest(group, true) < 0) {
                manager->RunGroupRequest(group, true, !synchronous && manager->async);
            }
        } else if (manager->FindPendingTextureRequest(id) < 0) {
            manager->RunTextureRequest(id, true, !synchronous && manager->async);
        }
        return false;
    }
    // A pending page borrows the default sprite's texture.
    int32_t DefaultSpriteTexture() override {
        const TextureLoadManager* manager = TextureLoadManager_Get();
        return manager->defaultSprite < 0 ? -1 : Sprite_FirstFrameTexture(manager->defaultSprite);
    }
    void GroupUnloaded(int32_t group) override {
        if (TextureGroup* g = TextureGroup_Get(group)) g->loaded = false;
    }
    // Only a group that loads as a whole is ever pending.
    void GroupsChanged() {
        m_mayHavePendingGroups = false;
        for (int32_t i = 0; i < TextureGroup_Count(); ++i)
            if (TextureGroup_Get(i)->loadType == 1) m_mayHavePendingGroups = true;
    }
};

CTexturePageProvider g_provider;

}  // namespace

void Textures_Install() {
    TexturePages_RegisterLoaders();
    GR_EmbeddedImages_Init();
    TextureLoadManager_Install();
    Texture_SetProvider(&g_provider);
}

ITextureProvider& Textures_EngineProvider() { return g_provider; }

void Textures_GroupsChanged() { g_provider.GroupsChanged(); }
