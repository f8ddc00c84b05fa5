// scrDialogReply(node): the reply table. Gives a new array of three reply
// text ids for a conversation node, filled from the top row; a node without
// replies gets the single row "WALK AWAY". The blueprint offer chooses its
// replies from the healing blueprint level and the P-Cells held.
#include <array>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr int kWalkAway = 271;
constexpr int kNotNow = 349;
constexpr int kUpgrade = 486;
constexpr int kSimplify = 487;

struct ReplyRow {
    int node;
    std::array<int, 3> replies;
};

const ReplyRow kReplies[] = {
    {251, {286, 287, 0}},   {263, {269, 270, 271}}, {276, {269, 270, 271}}, {264, {273, 272, 271}},
    {265, {274, 275, 271}}, {266, {271, 0, 0}},     {267, {282, 0, 0}},     {268, {278, 277, 271}},
    {279, {285, 0, 0}},     {284, {283, 0, 0}},     {288, {291, 289, 0}},   {290, {291, 0, 0}},
    {292, {300, 0, 0}},     {303, {305, 304, 0}},   {308, {300, 0, 0}},     {336, {300, 354, 0}},
    {342, {348, 349, 0}},   {343, {344, 345, 346}}, {353, {356, 355, 354}}, {358, {356, 355, 354}},
    {357, {360, 359, 0}},   {372, {375, 376, 0}},   {378, {451, 271, 0}},   {388, {389, 271, 0}},
    {393, {394, 395, 271}}, {397, {398, 399, 271}}, {410, {413, 414, 0}},   {411, {413, 414, 0}},
    {412, {413, 414, 0}},   {430, {431, 271, 0}},   {444, {445, 271, 0}},   {452, {455, 271, 0}},
    {453, {454, 271, 0}},   {474, {475, 349, 0}},   {481, {482, 483, 349}},
};

// Node 485: upgrade and simplify, each possible with ten P-Cells and room to move.
std::array<int, 3> BlueprintReplies(const CValue& cells) {
    const CValue level = Global(gv_upgrade).get()[3];
    const bool enough = cells >= CValue(10);
    const bool upgrade = level != CValue(3) && enough;
    const bool simplify = level != CValue(0) && enough;
    if (upgrade && simplify) return {kUpgrade, kSimplify, kNotNow};
    if (upgrade) return {kUpgrade, kNotNow, 0};
    if (simplify) return {kSimplify, kNotNow, 0};
    return {kNotNow, 0, 0};
}

RValue ScrDialogReply(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDialogReply, self, other, argc, args);
    const CValue& node = frame.arg(0);
    frame.line(1);
    const CValue cells = frame.call(fn_scr_inv_get_amount, 3, 0);
    frame.line(2);
    std::array<int, 3> rows = {0, 0, 0};
    frame.line(3);
    if (node == CValue(485)) {
        rows = BlueprintReplies(cells);
    } else {
        for (const ReplyRow& row : kReplies) {
            if (node == CValue(row.node)) {
                rows = row.replies;
                break;
            }
        }
    }
    frame.line(4);
    if (rows[0] == 0 && rows[1] == 0 && rows[2] == 0) rows[0] = kWalkAway;
    frame.line(5);
    CValue out;
    for (int32_t i = 2; i >= 0; --i) out[i] = rows[static_cast<size_t>(i)];
    return frame.ret(std::move(out));
}

GameScript g_script("scrDialogReply", &ScrDialogReply);

}  // namespace
