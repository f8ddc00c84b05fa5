// The game's interface sprites in the committed content: none of them is a
// numbered placeholder shape, and the television frame lies over the whole
// interface from its centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"
#include "tools/content/manifest.h"

namespace {

// The committed sprite rows by index.
const std::map<int32_t, content::SpriteRow>& SpriteRows() { return committed_content::SpriteRows(); }

using committed_content::Box;
using committed_content::ExpectPlacement;

// Where a sprite drawn at (x, y) lies; right and bottom exclusive.
Box Placed(const content::SpriteRow& row, int32_t x, int32_t y) {
    return Box{x - row.xOrigin, y - row.yOrigin, x - row.xOrigin + row.width, y - row.yOrigin + row.height};
}
// Where the painted pixels of a frame drawn at (x, y) lie; a box with its
// right left of its left when none are.
Box PaintedPlaced(const content::SpriteRow& row, int32_t frame, int32_t x, int32_t y) {
    return committed_content::PaintedBox(row.index, frame, x, y);
}
bool Meet(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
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
        {4406, "save-slot card"},         {1211, "stat labels"},             {8304, "community button"},
        {8305, "feedback button"},        {839, "inventory tab bar"},        {878, "inventory close button"},
        {944, "action hints"},            {946, "action hints"},             {952, "inventory panels"},
        {962, "difficulty marker"},       {1217, "sort button"},             {8303, "leaderboard tabs"},
        {1229, "karma indicator"},        {8332, "encyclopedia row"},        {8333, "category tag"},
        {8334, "active category tag"},    {960, "skill branches"},           {1011, "skill frame"},
        {1016, "skill icons"},            {953, "crafting card"},            {956, "craftable icons"},
        {1121, "world map corners"},      {1582, "planet icons"},            {546, "world map frame"},
        {479, "usable marker"},           {927, "world map cursor"},         {751, "one answer"},
        {966, "two answers"},             {870, "three answers"},            {459, "one answer, console"},
        {1235, "two answers, console"},   {843, "three answers, console"},   {1026, "DUV's portrait"},
        {1035, "R0T4's portrait"},        {861, "storage backdrop"},         {276, "storage frame"},
        {1569, "minimap icons"},          {1548, "world map player"},        {278, "storage side arrows"},
        {1015, "storage cell cursor"},    {948, "energy mark"},              {849, "trigger marks"},
        {963, "new-item marker"},         {1155, "weapon details panel"},    {1361, "brand logos"},
        {995, "shoot hint, Switch"},      {1298, "shoot hint"},              {1224, "item tooltip"},
        {1532, "weapon-class icons"},     {41, "world map player ring"},     {340, "target base"},
        {1242, "quest target pointer"},   {1367, "selection pointer"},       {1557, "danger pointer"},
        {1452, "map icons"},              {1444, "teleport readiness"},      {539, "teleport hold ring"},
        {1455, "map mode label"},         {1326, "map switch key"},          {1022, "survival gear icons"},
        {1144, "quest rows"},             {1216, "quest planet pictures"},   {1261, "quest scroll bar"},
        {1500, "quest detail panel"},     {1122, "constructor rows"},        {1250, "constructor panel"},
        {1331, "upgrade pictures"},       {1478, "constructor scroll bar"},  {246, "slot experience bar"},
        {1226, "slot card emblem"},       {1045, "dialogue mouse cursor"},   {1228, "artifact slots"},
        {793, "artifact print panel"},    {569, "best-time panel"},          {498, "leaderboard best times"},
        {167, "light"},                   {271, "storage sign"},             {272, "storage sign, German"},
        {273, "inventory sign"},          {275, "inventory sign, German"},   {126, "first-place marker"},
        {397, "auto-aim reticle"},        {585, "nearest-enemy reticle"},    {8336, "scan marker"},
        {1372, "scan sweep"},             {1034, "scan hint pointer"},       {10, "light beam"},
        {54, "pickup glow"},              {56, "pickup glow, cyan"},         {341, "red 32-pixel light"},
        {365, "aqua light"},              {570, "red light"},                {1074, "aqua 64-pixel light"},
        {1403, "aqua 32-pixel light"},    {1431, "32-pixel light"},          {1442, "64-pixel light"},
        {1538, "red 64-pixel light"},     {4334, "explosion"},               {4335, "small explosion"},
        {4336, "blue explosion"},         {4381, "impact"},                  {4384, "player shot end"},
        {4385, "enemy shot end"},         {4386, "blue shot end"},           {4390, "blue shot end"},
        {4391, "enemy attack flash"},     {4401, "drone burst"},             {5407, "burst flash"},
        {4397, "ping"},                   {4333, "dust puff"},               {4380, "smoke puff"},
        {4398, "landing dust"},           {4332, "snow puff"},               {4382, "muzzle flash"},
        {8056, "lobby button"},          {8058, "lobby name box"},
        {88, "gun muzzle flash"},         {511, "companion strength badge"}, {970, "equipment pickup hint"},
        {967, "item marker and spawn countdown"}, {4372, "rain splash"},     {4373, "rain splash on water"},
        {4375, "water splash"},           {4378, "air bubble"},              {4379, "shield bubble burst"},
        {4400, "trail piece"},            {973, "reward sign over a character"},
        {5200, "uplink terminal"},        {5201, "uplink terminal waking"},  {5202, "uplink terminal awake"},
        {5203, "uplink beam rising"},     {5204, "uplink beam"},             {5205, "uplink bubbles"},
        {5206, "uplink base"},            {5207, "uplink use prompt"},       {5208, "uplink heal sign"},
        {5209, "uplink respawn ring"},    {5210, "uplink head"},             {5211, "uplink head, ready"},
        {5212, "uplink head, asleep"},    {263, "small chest"},              {267, "small chest opening"},
        {264, "small open chest"},        {1542, "big chest"},               {235, "big chest opening"},
        {1468, "big open chest"},         {1517, "big empty chest"},         {238, "locker"},
        {1213, "locker glint"},           {1470, "chest karma sign"},        {320, "sale stand"},
        {321, "sale stand hold bar"},     {980, "sale stand shutter"},       {260, "ladder piece"},
        {262, "ladder piece, GAEA"},      {1274, "ladder piece, ICAR"},      {1413, "blinking ladder piece"},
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

// The pointer picks a tab by 16-pixel strips from 40 pixels left of the tab
// bar's centre, where it is drawn; the close button is hovered strictly inside
// the 24 x 8 pixels right and below the place it is drawn at.
TEST(ContentInterfaceSpritesTest, TheInventoryButtonsLieWhereThePointerPicksThem) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(839));
    const content::SpriteRow& bar = rows.at(839);
    ExpectPlacement(bar, 80, 16, 40, 0);
    for (int32_t tab = 1; tab <= 5; ++tab) {
        SCOPED_TRACE(tab);
        content::Picture p;
        ASSERT_TRUE(content::Art_InterfaceFrame(bar.kind, bar.name, bar.width, bar.height, tab, bar.frames, &p));
        int32_t lowest = bar.width, highest = -1;
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x)
                if (p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3] != 0) {
                    lowest = std::min(lowest, x);
                    highest = std::max(highest, x);
                }
        // From the centre: the strip (-40 + 16 (tab - 1), -40 + 16 tab).
        EXPECT_EQ(lowest - bar.xOrigin, -40 + 16 * (tab - 1));
        EXPECT_EQ(highest - bar.xOrigin, -40 + 16 * tab - 1);
    }
    ASSERT_TRUE(rows.count(878));
    const content::SpriteRow& close = rows.at(878);
    ExpectPlacement(close, 24, 8, 0, 0);
    EXPECT_GE(close.frames, 5) << "frame 4 is the hovered button";
}

// The inventory draws the action hints of the item under the cursor at
// (ox + 250, oy + 8), English (944) or German (946), and the difficulty badge
// (962) at (view_xw - 44, oy + 12), which is ox + 308 in the 384-wide view
// (ox is 32 in from its left edge): no hint may reach the badge.
TEST(ContentInterfaceSpritesTest, TheActionHintsEndBeforeTheDifficultyBadge) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {944, 946, 962}) ASSERT_TRUE(rows.count(index)) << index;
    for (int32_t badgeFrame : {0, 1}) {
        const Box badge = PaintedPlaced(rows.at(962), badgeFrame, 308, 12);
        for (int32_t index : {944, 946})
            for (int32_t frame = 0; frame < 12; ++frame) {
                SCOPED_TRACE(testing::Message() << index << " frame " << frame << " badge " << badgeFrame);
                const Box hint = PaintedPlaced(rows.at(index), frame, 250, 8);
                EXPECT_LT(hint.left, hint.right) << "something painted";
                EXPECT_FALSE(Meet(hint, badge));
                EXPECT_GE(hint.top, 0) << "inside the layout area";
            }
    }
}

// The lobby draws a button's label centred on its position and the name box's
// text from its position, five-pixel-high pixel text whose top is at the
// position, with the box's label "Name" 12 above: the button's plate holds
// "HOST" and "JOIN" and the box holds a 16-character name, and "Name" stands
// above the box.
TEST(ContentInterfaceSpritesTest, TheLobbysButtonsAndNameBoxHoldTheirTexts) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(8056));
    ASSERT_TRUE(rows.count(8058));
    const Box plate = PaintedPlaced(rows.at(8056), 0, 0, 0);
    const Box label{-10, 0, 10, 5};  // four characters, centred
    EXPECT_LE(plate.left + 2, label.left);
    EXPECT_GE(plate.right - 2, label.right);
    EXPECT_LE(plate.top + 2, label.top);
    EXPECT_GE(plate.bottom - 2, label.bottom);
    EXPECT_LE(std::abs((plate.top + plate.bottom) - (label.top + label.bottom)), 1) << "centred from top to bottom";
    const Box box = PaintedPlaced(rows.at(8058), 0, 0, 0);
    const Box name{0, 0, 16 * 5, 5};
    EXPECT_LE(box.left + 2, name.left);
    EXPECT_GE(box.right, name.right);
    EXPECT_LE(box.top + 2, name.top);
    EXPECT_GE(box.bottom - 2, name.bottom);
    EXPECT_LE(-12 + 5, box.top) << "the label above the box";
}

// The skills tab draws the four branch headers at (ox + 40 + 80 k, oy) and
// the tab bar at (ox + 160, oy), both at the top of the screen: each header
// must lie clear of the bar, and of the others.
TEST(ContentInterfaceSpritesTest, TheSkillHeadersLieClearOfTheTabBar) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(960));
    ASSERT_TRUE(rows.count(839));
    const content::SpriteRow& header = rows.at(960);
    const content::SpriteRow& bar = rows.at(839);
    const Box tabs = Placed(bar, 160, 0);
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Box h = Placed(header, 40 + 80 * k, 0);
        EXPECT_FALSE(Meet(h, tabs));
        if (k > 0) {
            EXPECT_FALSE(Meet(h, Placed(header, 40 + 80 * (k - 1), 0)));
        }
    }
}

// The crafting tab draws card n's frame and icon at (56 + 68 c, 24 + 68 r)
// from its corner, the card's needs below it: their numbers (small digits, 5
// rows) at + 34 and + 56, their item icons at + 46. A card holds its icon and
// meets no number of its own column, nor those of the row above.
TEST(ContentInterfaceSpritesTest, CraftingCardsHoldTheirIconAndClearTheNumbersOfTheirNeeds) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(953));
    ASSERT_TRUE(rows.count(956));
    const content::SpriteRow& card = rows.at(953);
    const content::SpriteRow& icon = rows.at(956);
    for (int32_t r = 0; r < 2; ++r) {
        const int32_t cx = 56, cy = 24 + 68 * r;
        SCOPED_TRACE(r);
        const Box c = Placed(card, cx, cy), i = Placed(icon, cx, cy);
        EXPECT_TRUE(i.left >= c.left && i.right <= c.right && i.top >= c.top && i.bottom <= c.bottom)
            << "the icon inside its card";
        for (const int32_t above : {0, 68}) {
            if (r == 0 && above == 68) continue;
            for (const int32_t dy : {34, 56}) {
                const Box number{cx - 24, cy - above + dy, cx + 24, cy - above + dy + 5};
                EXPECT_FALSE(Meet(c, number)) << "numbers at +" << dy << " of the card " << above << " px above";
            }
        }
    }
}

// A dialogue line draws the panel at (35 + 192 - 32, top), the speaker's
// portrait from x 18 and the text from x 57, from top + 7 to about top + 41;
// with no answers top is 164, 52 pixels above the view's bottom; with n
// answers it is 13 n higher, and the answer panel's rows begin 2 + 2 + 13 (3 -
// n) below the line's old top. The line's panel lies behind all of it, inside
// the 384-pixel view, and ends where the answer panel begins.
TEST(ContentInterfaceSpritesTest, TheDialoguePanelLiesBehindTheDialogue) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(647));
    const content::SpriteRow& panel = rows.at(647);
    EXPECT_TRUE(content::Art_IsInterfaceKind(panel.kind)) << panel.kind;
    const Box p = Placed(panel, 35 + 192 - 32, 0);
    EXPECT_LE(p.left, 18);
    EXPECT_GE(p.right, 340);
    EXPECT_GE(p.left, 0);
    EXPECT_LE(p.right, 384);
    EXPECT_LE(p.top, 7);
    EXPECT_GE(p.bottom, 41);
    EXPECT_LE(p.bottom, 52);
    for (const int32_t index : {751, 966, 870}) {
        ASSERT_TRUE(rows.count(index));
        const int32_t n = index == 751 ? 1 : index == 966 ? 2 : 3;
        SCOPED_TRACE(n);
        const int32_t lineBottom = p.bottom - 13 * n;
        const int32_t answersTop = 2 + 2 + 13 * (3 - n);  // the answer panel's box, from the old top
        EXPECT_LE(lineBottom, answersTop);
        EXPECT_EQ(rows.at(index).kind, "answers:" + std::to_string(n));
    }
}

// The storage screen draws its backdrop at (x, y - 112) and picks items with
// the pointer strictly inside x - 61 to x + 61, y - 170 to y - 48: the
// backdrop covers that grid.
TEST(ContentInterfaceSpritesTest, TheStorageBackdropCoversItsGrid) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(861));
    const Box backdrop = Placed(rows.at(861), 0, -112);
    EXPECT_LE(backdrop.left, -61);
    EXPECT_GE(backdrop.right, 61);
    EXPECT_LE(backdrop.top, -170);
    EXPECT_GE(backdrop.bottom, -48);
}

// The storage screen draws its side arrows at (x, y - 164) and takes a click
// strictly inside x + 61 to x + 77 on the storage side (frame 0, and 2 and 4
// on a pad) or x - 77 to x - 61 on the inventory side, y - 144 to y - 124:
// each frame's tab lies inside its box, and its key's name above the tab.
TEST(ContentInterfaceSpritesTest, TheStorageSideArrowsLieWhereThePointerClicksThem) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(278));
    const content::SpriteRow& sides = rows.at(278);
    ASSERT_EQ(sides.frames, 6);
    for (int32_t frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        content::Picture p;
        ASSERT_TRUE(content::Art_InterfaceFrame(sides.kind, sides.name, sides.width, sides.height, frame, 6, &p));
        const bool storage = frame % 2 == 0;
        const int32_t boxLeft = storage ? 61 : -77, boxRight = storage ? 77 : -61;
        int32_t tabPixels = 0, keyPixels = 0;
        for (int32_t py = 0; py < p.height; ++py)
            for (int32_t px = 0; px < p.width; ++px) {
                if (p.rgba[(size_t(py) * size_t(p.width) + size_t(px)) * 4 + 3] == 0) continue;
                const int32_t x = px - sides.xOrigin, y = py - sides.yOrigin - 164;
                EXPECT_TRUE(x >= boxLeft + 1 && x + 1 <= boxRight) << "column " << x;
                if (y >= -144 && y + 1 <= -124) {
                    ++tabPixels;
                } else {
                    EXPECT_LT(y, -144) << "row " << y;
                    ++keyPixels;
                }
            }
        EXPECT_GT(tabPixels, 0);
        EXPECT_GT(keyPixels, 0);
    }
}

// The weapon details panel is drawn at (x - 1, y - 10) of the view's centre
// behind two rows of text from x - 54 to x + 49, at y and y + 10 (six pixels
// high); the brand logo at (x - 39, y - 3) of a tooltip fills the two blanks
// before the name, whose text is drawn from x - 33.
TEST(ContentInterfaceSpritesTest, TheWeaponPanelAndBrandLogoFitTheirTexts) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(1155) && rows.count(1361));
    const Box panel = Placed(rows.at(1155), -1, -10);
    EXPECT_LE(panel.left, -54 - 2);
    EXPECT_GE(panel.right, 49 + 2);
    EXPECT_LE(panel.top, 0 - 2);
    EXPECT_GE(panel.bottom, 10 + 6 + 2);
    const Box logo = Placed(rows.at(1361), -39, -3);
    EXPECT_LE(logo.right, -33);
    EXPECT_LE(logo.top, 0);
    EXPECT_GE(logo.bottom, 4);
}

// The tooltip's box is drawn at (x, y - 4) of its anchor: it holds the brand
// logo from x - 39, the name at y, the category at y + 11, the description
// or the class icon's disc (x + 28 to x + 38, y + 14 to y + 24) and a body
// mod's rarity name at y + 40, right-aligned at x + 38. The weapon's picture
// frame ends left of the icon a shop draws at x + 20 (12 pixels wide).
TEST(ContentInterfaceSpritesTest, TheTooltipBoxHoldsItsLines) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(1224) && rows.count(1532));
    const content::SpriteRow& sheet = rows.at(1224);
    const Box box = Placed(sheet, 0, -4);
    EXPECT_LE(box.left, -39 - 1);
    EXPECT_GE(box.right, 38 + 2);
    EXPECT_LE(box.top, -3);
    EXPECT_GE(box.bottom, 40 + 6 + 1);
    EXPECT_LE(PaintedPlaced(sheet, 18, 0, 0).right, 20 - 6);
    const Box disc = Placed(rows.at(1532), 31, 12);
    EXPECT_LE(disc.right, box.right);
}

// On the world map: the ring under the player's figure (drawn a pixel lower)
// is centred on it; the selection pointer at (x, y + 60) ends above the
// stage's name at y + 68; the quest target's pointer ends on the target; the
// teleport's ring and readiness icon share a centre (x - 32, y - 28 of the
// view's bottom right) and end above the cost written at y - 15.
TEST(ContentInterfaceSpritesTest, TheWorldMapsMarksLieOnTheirPlaces) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {41, 1548, 1367, 1557, 1242, 539, 1444}) ASSERT_TRUE(rows.count(index)) << index;
    const Box ring = Placed(rows.at(41), 0, 1), figure = Placed(rows.at(1548), 0, 0);
    EXPECT_EQ(ring.left + ring.right, figure.left + figure.right);
    EXPECT_LE(std::abs(ring.top + ring.bottom - figure.top - figure.bottom), 2);
    for (int32_t index : {1367, 1557}) EXPECT_LE(Placed(rows.at(index), 0, 60).bottom, 68) << index;
    const Box target = Placed(rows.at(1242), 0, 0);
    EXPECT_EQ(target.bottom, 0);
    EXPECT_EQ(target.left + target.right, 1);  // an odd width round the target's column
    const Box hold = Placed(rows.at(539), -32, -28), state = Placed(rows.at(1444), -32, -28);
    EXPECT_EQ(hold.left + hold.right, state.left + state.right);
    EXPECT_EQ(hold.top + hold.bottom, state.top + state.bottom);
    EXPECT_LE(std::max(hold.bottom, state.bottom), -15);
}

// The map tab draws its mode label and the key that switches it at one
// place: the key's icon lies left of the label's words, on their rows, for
// the keyboard and every pad.
TEST(ContentInterfaceSpritesTest, TheMapSwitchKeyStandsLeftOfTheModeLabel) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(1455) && rows.count(1326));
    for (int32_t mode : {0, 1}) {
        const Box label = PaintedPlaced(rows.at(1455), mode, 0, 0);
        for (int32_t key = 3; key <= 7; ++key) {
            SCOPED_TRACE(testing::Message() << mode << " " << key);
            const Box icon = PaintedPlaced(rows.at(1326), key, 0, 0);
            EXPECT_LT(icon.right, label.left);
            EXPECT_LE(icon.top, label.top);
            EXPECT_GE(icon.bottom, label.bottom);
            EXPECT_LE(std::max(icon.bottom, label.bottom), 4) << "above the view's bottom edge, 4 pixels down";
        }
    }
}

// The quest log draws a row at (x, y - 9) of the view's centre x and the
// row's text line y, and picks it with the pointer strictly inside x - 92 to
// x + 64, y - 9 to y + 10; the text starts at x - 56, right of the state icon.
// The scroll bar's knob moves 152 pixels down its track; the list page
// covers the view below the tab bar, from y 40; the detail panel
// lies inside the view from its right edge, behind the texts from 102 pixels
// in.
TEST(ContentInterfaceSpritesTest, TheQuestLogsRowsAndPanelsLieWhereTheLogDrawsThem) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {1144, 1261, 1500}) ASSERT_TRUE(rows.count(index)) << index;
    const content::SpriteRow& quest = rows.at(1144);
    const Box row = Placed(quest, 0, -9);
    EXPECT_LE(row.left, -92 + 1);
    EXPECT_GE(row.right, 64);
    EXPECT_LE(row.top, -9 + 1);
    EXPECT_GE(row.bottom, 9);
    for (int32_t state = 3; state <= 5; ++state) {
        const Box icon = PaintedPlaced(quest, state, 0, 0);
        EXPECT_LT(icon.left, icon.right) << state << " draws nothing";
        EXPECT_LT(icon.right, -56 + 1) << state;
    }
    EXPECT_GE(rows.at(1261).height, 152 + 8);
    ASSERT_TRUE(rows.count(1309));
    EXPECT_EQ(rows.at(1309).kind.rfind("flat:", 0), 0u) << "a plain page";
    const Box page = Placed(rows.at(1309), 0, 40);
    EXPECT_TRUE(page.left <= 0 && page.right >= 384 && page.top <= 40 && page.bottom >= 216);
    const Box panel = Placed(rows.at(1500), 0, 40);
    EXPECT_LE(panel.right, 0);
    EXPECT_LE(panel.left, -102);
}

// The constructor draws its rows at (X, y - 9) of a row's text line y, with
// the level costs centred from X - 135 to X - 78 and the name from X - 58;
// the marks of an upgrade that can be built or is built at (X + 36, y - 9)
// lie past the row's end. The panel at (X, Y) holds the chosen upgrade's
// name at Y + 8 and its costs at Y + 24 and ends above the first row's top,
// Y + 39; the scroll bar's knob moves 108 pixels down its track.
TEST(ContentInterfaceSpritesTest, TheConstructorsRowsAndPanelHoldTheirTexts) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {1122, 1250, 1478}) ASSERT_TRUE(rows.count(index)) << index;
    const content::SpriteRow& list = rows.at(1122);
    const Box row = PaintedPlaced(list, 0, 0, 0);
    EXPECT_LE(row.left, -135 - 6);
    EXPECT_GE(row.right, -58 + 40);
    for (int32_t mark : {4, 5}) {
        const Box m = PaintedPlaced(list, mark, 36, 0);
        EXPECT_GE(m.left, row.right) << mark;
        EXPECT_LE(m.right, 76) << mark;
    }
    const Box panel = Placed(rows.at(1250), 0, 0);
    EXPECT_LE(panel.left, -135 - 6);
    EXPECT_LE(panel.top, 8);
    EXPECT_GE(panel.bottom, 24 + 6);
    EXPECT_LE(panel.bottom, 39);
    EXPECT_GE(rows.at(1478).height, 108 + 8);
}

// The artifact screen: a slot is drawn at its top left and picked inside the
// 48 pixels from there; the panel at the view's centre lies behind the two
// rows of five slots (x - 119 to x + 121, y - 72 to y + 24) and the texts
// down to y + 87. The best-time panels lie behind their four rows of
// records, 9 pixels apart from the first at (x, y): drawn at (x - 56, y - 17),
// and on the leaderboards at (12, 172) for records from (24, 172).
TEST(ContentInterfaceSpritesTest, TheArtifactAndRecordPanelsLieBehindTheirContents) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {1228, 793, 569, 498}) ASSERT_TRUE(rows.count(index)) << index;
    ExpectPlacement(rows.at(1228), 48, 48, 0, 0);
    const Box panel = Placed(rows.at(793), 0, 0);
    EXPECT_TRUE(panel.left <= -119 && panel.right >= -119 + 5 * 48 && panel.top <= -72 && panel.bottom >= 87)
        << panel.left << " " << panel.right << " " << panel.top << " " << panel.bottom;
    const Box records = Placed(rows.at(569), -56, -17);
    EXPECT_TRUE(records.left < 0 && records.top < 0 && records.bottom >= 27 + 6 && records.right >= 100);
    const Box board = Placed(rows.at(498), 12, 172);
    EXPECT_TRUE(board.left < 24 && board.top <= 172 && board.bottom >= 172 + 27 + 6 && board.right >= 24 + 100);
}

// The signs over an open store are drawn at the terminal's top left, where
// its 16-pixel picture starts: they stand above it, centred on it.
TEST(ContentInterfaceSpritesTest, TheStoreSignsStandAboveTheTerminal) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {271, 272, 273, 275, 280, 283}) ASSERT_TRUE(rows.count(index)) << index;
    const Box terminal = Placed(rows.at(283), 0, 0);
    for (int32_t index : {271, 272, 273, 275}) {
        SCOPED_TRACE(index);
        const Box sign = Placed(rows.at(index), 0, 0);
        EXPECT_LE(sign.bottom, terminal.top);
        EXPECT_EQ(sign.left + sign.right, terminal.left + terminal.right);
    }
}

// The maps draw one cell a tile, a pixel apart: the cells are single pixels
// of four colours (solid, water, fog, solid and wet).
TEST(ContentInterfaceSpritesTest, MapCellsArePixelsOfTheirOwnColours) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(974));
    const content::SpriteRow& cells = rows.at(974);
    ExpectPlacement(cells, 1, 1, 0, 0);
    ASSERT_EQ(cells.kind.rfind("flat:", 0), 0u);
    std::set<std::string> colours;
    std::stringstream list(cells.kind.substr(5));
    for (std::string colour; std::getline(list, colour, ',');) colours.insert(colour);
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(cells.frames, 4);
}

// Drawn at the centre of the item icon they mark, the slot and cell cursors
// and the energy mark are centred on that point as the icons are.
TEST(ContentInterfaceSpritesTest, CursorsAndMarksAreCentredOnTheirCells) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(1018));
    const Box icon = Placed(rows.at(1018), 0, 0);
    for (int32_t index : {1013, 1014, 1015, 948, 963}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(rows.count(index));
        const Box mark = Placed(rows.at(index), 0, 0);
        EXPECT_EQ(mark.left + mark.right, icon.left + icon.right);
        EXPECT_EQ(mark.top + mark.bottom, icon.top + icon.bottom);
        EXPECT_TRUE(mark.left <= icon.left && mark.right >= icon.right && mark.top <= icon.top &&
                    mark.bottom >= icon.bottom);
    }
}

// A skill cell draws its icon (learned or not) and its frame at the cell's
// place, as the item cells draw theirs: centred on the same point as an item
// icon and its use flash. The skills tab draws the chosen skill's learned
// icon twice its size at (x0, 164), x0 the view's middle less 192, inside the
// description panel (drawn at (x0 + 160, 140)) and clear of the description
// text from x0 + 24.
TEST(ContentInterfaceSpritesTest, SkillIconsAndFramesAreCentredOnTheirCellsAndTheChosenOneOnItsPanel) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {1018, 1008, 1011, 1016, 1164, 647}) ASSERT_TRUE(rows.count(index)) << index;
    const Box icon = Placed(rows.at(1018), 0, 0);
    for (int32_t index : {1011, 1016, 1164}) {
        SCOPED_TRACE(index);
        const Box cell = Placed(rows.at(index), 0, 0);
        EXPECT_EQ(cell.left + cell.right, icon.left + icon.right);
        EXPECT_EQ(cell.top + cell.bottom, icon.top + icon.bottom);
        const Box flash = Placed(rows.at(1008), 0, 0);
        EXPECT_EQ(cell.left + cell.right, flash.left + flash.right);
    }
    const content::SpriteRow& learned = rows.at(1016);
    const Box chosen{-2 * learned.xOrigin, 164 - 2 * learned.yOrigin, -2 * learned.xOrigin + 2 * learned.width,
                     164 - 2 * learned.yOrigin + 2 * learned.height};
    const Box panel = Placed(rows.at(647), 160, 140);
    EXPECT_TRUE(chosen.left >= panel.left && chosen.right <= panel.right && chosen.top >= panel.top &&
                chosen.bottom <= panel.bottom);
    EXPECT_LE(chosen.right, 24);
}

// The reticles and the scan marker are drawn at an aim point or the marker's
// place, the sweep over the marker, and the hint pointer 4 pixels above it.
TEST(ContentInterfaceSpritesTest, MarkersAreCentredOnTheirPointsAndTheScanHintStandsAbove) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {397, 585, 8336, 1372}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(rows.count(index));
        const Box placed = Placed(rows.at(index), 0, 0);
        EXPECT_EQ(placed.left + placed.right, 0);
        EXPECT_EQ(placed.top + placed.bottom, 0);
    }
    ASSERT_TRUE(rows.count(1034));
    const content::SpriteRow& marker = rows.at(8336);
    for (int32_t frame = 0; frame < marker.frames; ++frame) {
        SCOPED_TRACE(frame);
        const Box body = PaintedPlaced(marker, frame, 0, 0);
        const Box sweep = PaintedPlaced(rows.at(1372), frame, 0, 0);
        EXPECT_TRUE(sweep.left >= body.left && sweep.right <= body.right && sweep.top >= body.top &&
                    sweep.bottom <= body.bottom);
        const Box hint = PaintedPlaced(rows.at(1034), frame, 0, -4);
        EXPECT_LE(hint.bottom, body.top);
        EXPECT_GE(hint.bottom, body.top - 4);
        // The pointer's one-pixel tip is the pixel right of the marker's middle line.
        EXPECT_EQ(hint.left + hint.right, body.left + body.right + 1);
    }
}

// Lights are drawn at their source and tinted: the round ones centred on it
// (the light sprite's colour swaps with its own size and origin), the beam
// from the middle of its left edge. The flashes stretched over the view are
// plain white.
TEST(ContentInterfaceSpritesTest, LightsShineFromTheirSourcesAndFlashesAreWhite) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    for (int32_t index : {341, 1403, 1431, 1442, 1074, 1538, 54, 56}) ExpectPlacement(rows.at(index), 16, 16, 8, 8);
    const content::SpriteRow& light = rows.at(167);
    for (int32_t swap : {365, 570}) ExpectPlacement(rows.at(swap), light.width, light.height, light.xOrigin, light.yOrigin);
    const content::SpriteRow& beam = rows.at(10);
    EXPECT_EQ(beam.xOrigin, 0);
    EXPECT_EQ(beam.yOrigin * 2, beam.height);
    EXPECT_GT(beam.width, beam.height);
    for (int32_t flash : {4337, 4338}) {
        SCOPED_TRACE(flash);
        EXPECT_EQ(rows.at(flash).kind, "flat:FFFFFF");
    }
}

// A crafting card at (cx, cy) draws a companion's hit points at (cx - 16,
// cy + 12) with the companion count's number from cx - 7, and an upgrade's
// level at (cx - 19, cy + 20); the levels 1-3 are frames 4-6.
TEST(ContentInterfaceSpritesTest, TheStrengthBadgesFitBesideTheCompanionCount) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    const content::SpriteRow& badge = rows.at(511);
    EXPECT_GE(badge.frames, 7);
    const int32_t cx = 56, cy = 24;
    const Box hitPoints = PaintedPlaced(badge, 3, cx - 16, cy + 12);
    EXPECT_LE(hitPoints.right, cx - 7);
    EXPECT_LE(hitPoints.bottom, Placed(rows.at(953), cx, cy).bottom);
    std::set<std::vector<uint8_t>> pictures;
    for (int32_t frame = 0; frame < 7; ++frame) {
        content::Picture p;
        ASSERT_TRUE(content::Art_InterfaceFrame(badge.kind, badge.name, badge.width, badge.height, frame, badge.frames, &p));
        pictures.insert(p.rgba);
    }
    EXPECT_EQ(pictures.size(), 7u) << "every hit point count and level its own picture";
}

TEST(ContentInterfaceSpritesTest, TheTelevisionFrameCoversTheInterfaceFromItsCentre) {
    const std::map<int32_t, content::SpriteRow> rows = SpriteRows();
    ASSERT_TRUE(rows.count(879));
    const content::SpriteRow& tv = rows.at(879);
    EXPECT_EQ(tv.kind, "scanlines");
    // Drawn at the centre of the 384 x 216 interface.
    ExpectPlacement(tv, 384, 216, 192, 108);
    EXPECT_EQ(tv.frames, 1);
}

}  // namespace
