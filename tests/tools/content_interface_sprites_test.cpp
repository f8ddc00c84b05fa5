// The game's interface sprites in the committed content: none of them is a
// numbered placeholder shape, and the television frame lies over the whole
// interface from its centre.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/process_services.h"
#include "tools/content/interface_art.h"
#include "tools/content/manifest.h"

namespace {

std::string ContentFolder() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS;
}

// The committed sprite rows by index.
std::map<int32_t, content::SpriteRow> SpriteRows() {
    std::map<int32_t, content::SpriteRow> rows;
    for (const content::SpriteRow& row : content::Manifest_Read(ContentFolder()).sprites) rows[row.index] = row;
    return rows;
}

TEST(ContentInterfaceSpritesTest, NoInterfaceSpriteShowsItsIndexNumber) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    struct Case {
        int32_t index;
        const char* what;
    };
    const Case cases[] = {
        {879, "television frame"},        {939, "keyboard quick-bar frame"}, {1018, "item icons"},
        {1008, "quick-bar use flash"},    {1013, "inventory highlight"},     {1014, "selected highlight"},
        {261, "reload and scan bars"},    {887, "crafting progress"},        {903, "charge meter"},
        {904, "charge meter"},            {905, "charge meter"},             {907, "charge meter"},
        {909, "charge meter"},            {913, "charge meter"},             {914, "charge meter"},
        {915, "charge meter"},            {916, "magazine"},                 {917, "magazine"},
        {918, "magazine"},                {919, "magazine"},                 {920, "magazine"},
        {921, "magazine"},                {922, "magazine"},                 {932, "oxygen icon"},
        {959, "frame border"},            {987, "Roman numerals"},           {949, "pointer arrow"},
        {1416, "key icons"},              {845, "button icons"},             {847, "button icons"},
        {850, "button icons"},            {851, "button icons"},             {422, "progress circle"},
        {940, "pad quick-bar picture"},   {4405, "save icon"},          {8053, "menu button"},
        {4406, "save-slot card"},         {1211, "stat labels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.what);
        const auto found = rows.find(c.index);
        ASSERT_NE(found, rows.end());
        EXPECT_TRUE(content::Art_IsInterfaceKind(found->second.kind)) << found->second.kind;
    }
}

// Drawn from 8 pixels above and left of the view, unscaled: the pause
// backdrop and the inventory's backdrop each cover the whole 384 x 216 view.
TEST(ContentInterfaceSpritesTest, ThePauseAndInventoryBackdropsCoverTheView) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    struct Case {
        int32_t index;
        int32_t drawnAtX, drawnAtY;  // where the view's top left is 0, 0
    };
    for (const Case& c : {Case{869, -8, -8}, Case{1266, 192, 108}}) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(rows.count(c.index));
        const content::SpriteRow& row = rows.at(c.index);
        EXPECT_EQ(row.kind.rfind("flat:", 0), 0u) << row.kind;
        EXPECT_LE(c.drawnAtX - row.xOrigin, 0);
        EXPECT_LE(c.drawnAtY - row.yOrigin, 0);
        EXPECT_GE(c.drawnAtX - row.xOrigin + row.width, 384);
        EXPECT_GE(c.drawnAtY - row.yOrigin + row.height, 216);
    }
}

TEST(ContentInterfaceSpritesTest, TheTelevisionFrameCoversTheInterfaceFromItsCentre) {
    const content::Manifest m = content::Manifest_Read(ContentFolder());
    const content::SpriteRow* tv = nullptr;
    for (const content::SpriteRow& row : m.sprites)
        if (row.index == 879) tv = &row;
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->kind, "scanlines");
    // Drawn at the centre of the 384 x 216 interface.
    EXPECT_EQ(tv->width, 384);
    EXPECT_EQ(tv->height, 216);
    EXPECT_EQ(tv->xOrigin, 192);
    EXPECT_EQ(tv->yOrigin, 108);
    EXPECT_EQ(tv->frames, 1);
}

}  // namespace
