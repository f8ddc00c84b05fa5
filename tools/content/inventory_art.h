// Pictures of the inventory screen and its tabs: the panels (also behind the
// dialogue lines), the close and sort buttons, the tab bar, the difficulty
// marker, the action hints, the karma disc, the skills' frames and branch
// headers, the crafting cards, the encyclopedia's rows and category tags,
// and the dialogue's answer panels.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is one of the inventory kinds: panel, closebutton, tabbar,
// sortbutton, difficulty, hints:en, hints:de, karma, row, tag, tag:on,
// skillframe, branches, craftcard, newmark, questrow, scrollbar,
// constructorrow, constructorpanel, artifactslots, printpanel or answers:N
// (N 1-3).
bool Art_IsInventoryKind(const std::string& kind);
// Frame `frame` of `frames` of a sprite of an inventory kind into `out`;
// false (and `out` untouched) when the kind is not one.
bool Art_InventoryFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                        Picture* out);

// A panel behind a group of slots: a translucent dark inside in a light rim.
Picture Art_Panel(int32_t width, int32_t height);
// The new-item marker over a slot, for a picture centred on the slot: a
// yellow badge in a dark rim in the top right corner.
Picture Art_NewMark(int32_t width, int32_t height);
// The crafting card's small indicators, three pips on a dark strip: frames
// 0-3 a companion's hit points (that many of them lit green), frames 4-6 an
// upgrade's level 1-3 (that many lit gold).
Picture Art_StrengthBadge(int32_t width, int32_t height, int32_t frame);
// The close button: a cross in a button, frame 4 (the pointer on it) lit.
Picture Art_CloseButton(int32_t width, int32_t height, int32_t frame);
// The tab bar, its width split into five square tabs (bag, skills, crafting,
// map, quests): frame 0 the bar; frames 1-5 tab n lit alone, drawn over the
// bar; frame 7 a marker on the skills tab's corner; any other frame clear.
Picture Art_TabBar(int32_t width, int32_t height, int32_t frame);
// The sort button: frames 0-5 the sort order (by id, quality, amount; each
// descending, then ascending) as a label and an arrow; frame 6 the key of the
// sort on the keyboard and frames 7 on the gamepad's button, both as a pair
// of arrows.
Picture Art_SortButton(int32_t width, int32_t height, int32_t frame);
// The difficulty marker: frame 0 a shield (normal), frame 1 a skull (harder).
Picture Art_DifficultyMarker(int32_t width, int32_t height, int32_t frame);
// The action hints of the item under the cursor, left-aligned: frame = input
// (0 keyboard and mouse, 1-3 a gamepad) + item kind (0 an item to use, 4 one
// to equip, 8 a material). Verbs in light grey, the keyboard's key names in
// yellow (the gamepad frames name none). A hint wider than 60 pixels, in a
// picture tall enough for two lines, puts its verb on a line above the rest;
// the last line's top is 7 above the picture's bottom.
Picture Art_ActionHints(int32_t width, int32_t height, int32_t frame, bool german);

// The karma indicator, frame = karma + 10 (karma -10 to 10): a disc in a dark
// rim, white at 0, redder the lower the karma and cyan the higher.
Picture Art_Karma(int32_t width, int32_t height, int32_t frame);

// A row of the encyclopedia's list: frame 1 the selected row, lit; frames 6
// and 7 only a rim (light, yellow) drawn over a row that is hovered or can be
// built; any other frame the plain row.
Picture Art_Row(int32_t width, int32_t height, int32_t frame);
// A row of the quest log: frames 0 and 1 the row as the encyclopedia's (1
// selected), frames 3-5 the quest's state drawn over it near its left end (3
// open, 4 to hand in, 5 done); frame 2 clear.
Picture Art_QuestRow(int32_t width, int32_t height, int32_t frame);
// A scroll bar as high as the picture: frame 0 the track, frame 1 the knob,
// 8 pixels at the top (drawn lower as the list scrolls).
Picture Art_ScrollBar(int32_t width, int32_t height, int32_t frame);
// A row of the constructor's list, for a picture whose origin is 148 pixels
// in: frame 0 the row (up to 36 pixels right of the origin), 1 its selection
// rim, 2 and 3 the name field from 62 pixels left of the origin (3 an
// upgrade that can be built); frames 4 (can be built, a plus) and 5 (built,
// a tick) are drawn 36 pixels further right and lie just past the row.
Picture Art_ConstructorRow(int32_t width, int32_t height, int32_t frame);
// The constructor's panel behind the chosen upgrade's name, costs and text,
// with the same origin: frame 0 the panel, frames 1 and 2 a line under the
// name (orange: not yet buildable; cyan: buildable).
Picture Art_ConstructorPanel(int32_t width, int32_t height, int32_t frame);
// The artifact screen's slots, drawn at a slot's top left: frame 0 the
// cursor, 1-10 the artifacts, 11 the mark of one installed, 12 and 14 the rim
// of a blueprint that can be printed or not yet paid for, 13 the cover of one
// without its blueprint.
Picture Art_ArtifactSlots(int32_t width, int32_t height, int32_t frame);
// The artifact screen's panel behind the slots and texts: frame 0 the panel,
// 4 the print's progress line along its bottom (scaled across where drawn), 5
// a rim while printing.
Picture Art_PrintPanel(int32_t width, int32_t height, int32_t frame);
// A category tag of the encyclopedia, drawn behind its label: a button (lit
// when `active`, the filter in use) whose bottom line is lit over frame /
// (frames - 1) of its width: the share of the category scanned.
Picture Art_Tag(int32_t width, int32_t height, int32_t frame, int32_t frames, bool active);

// A skill slot's frame, drawn in its branch's colour over the skill's icon:
// frame 0 (locked) a faint rim, 1 (learned) a double rim, 2 (learnable) a rim
// with a mark in each corner.
Picture Art_SkillFrame(int32_t width, int32_t height, int32_t frame);
// A skill branch's header, drawn with its tier mark at the same place: frames
// 0-3 the branch letters A-D at the left; frames 4-8 four pips right of the
// letter, the first frame - 4 lit (the tiers open).
Picture Art_Branches(int32_t width, int32_t height, int32_t frame);

// A crafting card: frames 0-1 a plain card, 2-3 one selected or ready (lit),
// 4-7 a white fill inside the rim (the layer the rarity's colour tints), 8
// and above a yellow double rim (the selection, drawn over the card).
Picture Art_CraftCard(int32_t width, int32_t height, int32_t frame);

// The dialogue's answer panel for `rows` answers (1-3): a panel round the
// rows in use with the highlighted answer's row lit (frame = the answer, 0
// the first). The rows lie 13 pixels apart from 4 pixels below the top, and
// fewer answers take the lower rows, as their texts do.
Picture Art_Answers(int32_t width, int32_t height, int32_t frame, int32_t rows);

}  // namespace content
