// The texture table and the provider it loads the data file's pages
// through: when a page is asked for, what a ready page of a group still
// loading does, the default sprite's texture lent to a page not loaded yet,
// and the group told when a page is freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/provider.h"
#include "engine/graphics/texture_provider.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Checks when the texture table asks its provider for a page and what the caller gets while the
// page is missing. FakeTexturePages is installed as the provider: its plain fields are the answers
// it gives, and its two lists note what the table asked for and which groups it reported as
// unloaded. A test makes an entry with MakePage or MakeTexture, frees it if it should be missing,
// sets the answers, and then calls GR_Texture_Prepare, GR_Texture_Get or GR_Texture_DrawEntry.
// Clearing the table between cases keeps one case's entries out of the next.
struct PageLoadRequest {
    int32_t id, group;
    bool wholeGroup, synchronous;
    bool operator==(const PageLoadRequest&) const = default;
};

// Groups and loads as the test sets them; every request and freed group noted.
class FakeTexturePages : public CNullTextureProvider {
public:
    bool GroupPending(int32_t group) override {
        return std::find(pendingGroups.begin(), pendingGroups.end(), group) != pendingGroups.end();
    }
    bool LoadsOnDemand() override { return onDemand; }
    // Notes the request and returns the preset answer without loading anything, so a missing page
    // stays without a texture even when the answer is true.
    bool RequestLoad(int32_t id, int32_t group, bool wholeGroup, bool synchronous) override {
        requests.push_back({id, group, wholeGroup, synchronous});
        return groupLoaded;
    }
    int32_t DefaultSpriteTexture() override { return defaultSprite; }
    void GroupUnloaded(int32_t group) override { unloadedGroups.push_back(group); }

    std::vector<int32_t> pendingGroups;
    bool onDemand = true;
    bool groupLoaded = false;
    // -1 means there is no default sprite to borrow from.
    int32_t defaultSprite = -1;
    std::vector<PageLoadRequest> requests;
    std::vector<int32_t> unloadedGroups;
};

constexpr int32_t kPageGroup = 3;

class TextureTableTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice(64, 64);
    }
    void TearDown() override {
        GR_Texture_ClearTable();
        GraphicsTest::TearDown();
    }
    // A 2 x 2 texture made at run time.
    static int32_t MakeTexture() {
        // 2 x 2 pixels of four bytes make the 16 bytes.
        const std::vector<uint8_t> pixels(16, 0xFF);
        return GR_Texture_Create(2, 2, pixels.data(), pixels.size(), 6);
    }
    // A ready texture standing for page `dataIndex` of the data file in kPageGroup.
    static int32_t MakePage(int32_t dataIndex) {
        const int32_t id = MakeTexture();
        TextureEntry* e = GR_Texture_Find(id);
        // Setting dataIndex is what turns a run-time texture into a page of the data file. The
        // texture itself is real, so the page counts as loaded until a test frees it.
        e->dataIndex = dataIndex;
        e->group = kPageGroup;
        return id;
    }

    FakeTexturePages m_pages;
    // Declared after m_pages and so destroyed before it: the fake outlives the scope that installs
    // it.
    ProviderScope<ITextureProvider> m_installed{Texture_SetProvider, &m_pages};
};

// For a missing page the result is the provider's answer, so a request alone does not make it
// true. A loaded page returns true even if the rest of its group is pending and has just been
// asked for. With explicit loads a missing page is not requested unless forced, and a mere check
// still returns true.
TEST_F(TextureTableTest, PagesAreAskedForOnlyWhenTheyAreMissingOrTheirWholeGroupIsWanted) {
    struct Case {
        const char* name;
        bool loaded;        // the page's texture is in place
        bool groupPending;  // its group loads as a whole and is not loaded
        bool onDemand, forced, wholeGroup, checkOnly;
        bool groupLoaded;  // the provider's answer: the whole group is loaded
        bool expected;
        bool asks;
    } cases[] = {
        {"a loaded page of a loaded group", true, false, true, false, true, false, false, true, false},
        {"a loaded page of a pending group, whole group wanted", true, true, true, false, true, false, false, true, true},
        {"a loaded page of a pending group, page alone", true, true, true, false, false, false, false, true, false},
        {"a missing page, loads on demand", false, false, true, false, true, false, false, false, true},
        {"a missing page whose group is loaded", false, false, true, false, true, false, true, true, true},
        {"a missing page, explicit loads", false, false, false, false, true, false, false, false, false},
        {"a missing page, explicit loads, only checked", false, false, false, false, true, true, false, true, false},
        {"a missing page, explicit loads, forced", false, false, false, true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = MakePage(0);
        // Freeing takes the texture away, but the entry keeps its dataIndex and group, which is
        // how the request below can still name kPageGroup.
        if (!c.loaded) GR_Texture_Free(id);
        m_pages.pendingGroups = c.groupPending ? std::vector<int32_t>{kPageGroup} : std::vector<int32_t>{};
        m_pages.onDemand = c.onDemand;
        m_pages.groupLoaded = c.groupLoaded;
        m_pages.requests.clear();
        EXPECT_EQ(GR_Texture_Prepare(id, c.checkOnly, c.forced, true, c.wholeGroup), c.expected);
        // The final true is the synchronous flag, passed on from the fourth argument of
        // GR_Texture_Prepare. Comparing whole lists also catches a request made twice.
        const std::vector<PageLoadRequest> asked = {{id, kPageGroup, c.wholeGroup, true}};
        EXPECT_EQ(m_pages.requests, c.asks ? asked : std::vector<PageLoadRequest>{});
        GR_Texture_ClearTable();
    }
}

TEST_F(TextureTableTest, TexturesMadeAtRunTimeAreNeverAskedFor) {
    const int32_t id = MakeTexture();
    // Being in a pending group is not enough to cause a request. The call is forced and wants the
    // whole group, but the entry has no page index, so the provider is left alone.
    GR_Texture_Find(id)->group = kPageGroup;
    m_pages.pendingGroups = {kPageGroup};
    EXPECT_TRUE(GR_Texture_Prepare(id, false, true, true, true)) << "its own texture is in place";
    EXPECT_TRUE(m_pages.requests.empty());
}

TEST_F(TextureTableTest, AMissingPageBorrowsTheDefaultSpritesTextureAndFreeingTellsItsGroup) {
    const int32_t lender = MakeTexture();
    const int32_t id = MakePage(0);
    // Without loading on demand the look-ups below make no request, and the missing page can only
    // fall back on the default sprite.
    m_pages.onDemand = false;
    GR_Texture_Free(id);
    EXPECT_EQ(m_pages.unloadedGroups, std::vector<int32_t>{kPageGroup});
    EXPECT_EQ(GR_Texture_Get(id, false, false, false, true), nullptr) << "no default sprite, no fallback";

    m_pages.defaultSprite = lender;
    TextureEntry* e = GR_Texture_Get(id, false, false, false, true);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->borrowed);
    // The borrower points at the lender's own texture, not at a copy. That is why freeing the
    // borrower must drop only its pointer, as the last check shows.
    EXPECT_EQ(e->texture, GR_Texture_Find(lender)->texture);
    EXPECT_EQ(GR_Texture_GetGpu(id), nullptr) << "a borrowed texture is not the page's own";
    m_pages.unloadedGroups.clear();
    GR_Texture_Free(id);
    EXPECT_NE(GR_Texture_Find(lender)->texture, nullptr) << "freeing the borrower leaves the lender's texture";
}

// The look-up every draw makes answers as GR_Texture_Get(id, false, false,
// false, true) does, asking for the same loads and lending the same texture.
TEST_F(TextureTableTest, TheDrawLookUpAnswersAsTheGeneralOne) {
    struct Case {
        const char* name;
        bool loaded, groupPending, onDemand, groupLoaded, lender, runTime;
        int32_t idOffset;  // added to the page's id: out of the table
    } cases[] = {
        {"a loaded page of a loaded group", true, false, true, false, false, false, 0},
        {"a loaded page of a pending group", true, true, true, false, false, false, 0},
        {"a loaded page of a pending group the provider loads", true, true, true, true, false, false, 0},
        {"a missing page, loads on demand", false, false, true, false, false, false, 0},
        {"a missing page, explicit loads, nothing to lend", false, false, false, false, false, false, 0},
        {"a missing page lent the default sprite's texture", false, false, false, false, true, false, 0},
        {"a texture made at run time in a pending group", true, true, true, false, false, true, 0},
        {"an id past the table", true, false, true, false, false, false, 100},
        {"a negative id", true, false, true, false, false, false, -100},
    };
    // Holds facts about the result instead of pointers, because the two look-ups run on separately
    // made textures whose addresses cannot be compared.
    struct Outcome {
        bool found;
        bool drawable;  // the entry has a texture to draw with
        bool lent;      // the texture is the lender's
        bool borrowed;
        std::vector<PageLoadRequest> requests;
    };
    // Builds the whole situation afresh for one look-up, since a look-up can change the entry by
    // lending it a texture. Both runs create the lender first and the page second, so the ids in
    // their request lists can be compared.
    auto run = [&](const Case& c, bool drawLookUp) {
        const int32_t lender = MakeTexture();
        const int32_t id = c.runTime ? MakeTexture() : MakePage(0);
        if (c.runTime) GR_Texture_Find(id)->group = kPageGroup;
        if (!c.loaded) GR_Texture_Free(id);
        m_pages.pendingGroups = c.groupPending ? std::vector<int32_t>{kPageGroup} : std::vector<int32_t>{};
        m_pages.onDemand = c.onDemand;
        m_pages.groupLoaded = c.groupLoaded;
        m_pages.defaultSprite = c.lender ? lender : -1;
        m_pages.requests.clear();
        // The page has a low id in a nearly empty table, so an offset of 100 either way lands
        // outside it.
        const int32_t asked = id + c.idOffset;
        const TextureEntry* e =
            drawLookUp ? GR_Texture_DrawEntry(asked) : GR_Texture_Get(asked, false, false, false, true);
        const TextureEntry* page = GR_Texture_Find(id);
        const GpuTexture* texture = e != nullptr ? e->texture : nullptr;
        // The borrowed flag is read from the page itself, even when the id asked for was another
        // one, so a look-up outside the table that altered the page would show up.
        Outcome out{e != nullptr, texture != nullptr, texture != nullptr && texture == GR_Texture_Find(lender)->texture,
                    page->borrowed != 0, m_pages.requests};
        // A look-up may return nothing, but it must not return the entry of a different id, such
        // as the lender's.
        EXPECT_TRUE(e == nullptr || e == GR_Texture_Find(asked));
        // Comes after the outcome is filled, because e and page point at table entries.
        GR_Texture_ClearTable();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The general look-up sets the standard, and the expected values are not written out in
        // the table. A change to the general look-up's behaviour therefore has to be matched in
        // GR_Texture_DrawEntry, or the case that differs fails here.
        const Outcome general = run(c, false);
        const Outcome draw = run(c, true);
        EXPECT_EQ(draw.found, general.found);
        EXPECT_EQ(draw.drawable, general.drawable);
        EXPECT_EQ(draw.lent, general.lent);
        EXPECT_EQ(draw.borrowed, general.borrowed);
        EXPECT_EQ(draw.requests, general.requests);
    }
}

}  // namespace
