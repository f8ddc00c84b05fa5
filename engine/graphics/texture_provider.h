// The asset tables' texture pages as the texture table reaches them: the
// texture groups, the load manager that loads the data file's pages when
// they are first drawn, and the default sprite whose texture stands in for a
// page not loaded yet. The asset area installs its provider at start-up
// (Textures_Install, engine/assets/texture_install.h); until then, and in
// tests that install none, the null object answers: there are no groups,
// nothing loads on demand and nothing stands in.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class ITextureProvider {
public:
    // False only while GroupPending answers false for every group (no group
    // loads as a whole): a draw need not ask about its page's group then.
    bool MayHavePendingGroups() const { return m_mayHavePendingGroups; }
    // The group loads as a whole and is not loaded yet (false for an index
    // that names no group).
    virtual bool GroupPending(int32_t group) = 0;
    // The data file's pages load when first drawn, not only when asked for.
    virtual bool LoadsOnDemand() = 0;
    // Asks for the page behind the data-file texture `id` of `group`: for the
    // whole group when `wholeGroup` and the group loads as a whole, else for
    // the one page, unless such a request is already under way; asynchronous
    // unless `synchronous` or the loads are synchronous. True (and nothing
    // asked) when the whole group is loaded already.
    virtual bool RequestLoad(int32_t id, int32_t group, bool wholeGroup, bool synchronous) = 0;
    // The texture id of the default sprite's first frame, lent to a page not
    // loaded yet; -1 without one.
    virtual int32_t DefaultSpriteTexture() = 0;
    // A texture of the group was freed: the group no longer counts as loaded.
    virtual void GroupUnloaded(int32_t group) = 0;

protected:
    ~ITextureProvider() = default;
    bool m_mayHavePendingGroups = true;
};

// No groups, no loads, no stand-in.
class CNullTextureProvider : public ITextureProvider {
public:
    bool GroupPending(int32_t) override { return false; }
    bool LoadsOnDemand() override { return false; }
    bool RequestLoad(int32_t, int32_t, bool, bool) override { return false; }
    int32_t DefaultSpriteTexture() override { return -1; }
    void GroupUnloaded(int32_t) override {}
};

namespace texture_provider_detail {
extern constinit ProviderSlot<ITextureProvider, CNullTextureProvider> g_slot;
}
// The installed provider (the null object until one is installed).
inline ITextureProvider& Texture_Provider() { return texture_provider_detail::g_slot.Get(); }
// Installs a provider (null: the null object) and returns the one before.
ITextureProvider* Texture_SetProvider(ITextureProvider* provider);
// True while the null object answers.
bool Texture_ProviderIsNull();
