// Text tracks of sequences: the key's text in the key's font, laid out in
// paragraphs in the track's frame, and clipped to the frame through the
// stencil when it overflows it.
#include <cmath>
#include <optional>
#include <string>

#include "engine/graphics/vertex_state.h"
#include "engine/graphics/frame_overlay.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/draw/text_draw.h"
#include "engine/draw/text_paragraphs.h"
#include "engine/sequence/sequence_draw_internal.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sequence_keys.h"
#include "engine/sequence/sequence_state.h"

namespace {

// An entry of the text clip's saved states that is never written back.
constexpr uint32_t kUnset = 0xCAFEBABE;

// The saved stencil states of open text clips.
SequenceState::TextClip& Clip() { return Sequence_State().textClip; }
// The position in this list is the index into the saved array, and the code below reads entries 4
// to 8 by number, so a reordering has to change those uses too.
constexpr int kTextClipStates[9] = {RS_STENCILREF,      RS_STENCILENABLE,    RS_STENCILFUNC,
                                    RS_STENCILPASS,     RS_COLORWRITEENABLE, RS_ZWRITEENABLE,
                                    RS_ALPHATESTENABLE, RS_ALPHAREF,         RS_ALPHAFUNC};

// Makes fully transparent pixels fail, so that they leave the stencil alone. When the saved state
// already had alpha testing on, the caller's own reference and function stay in force.
void TextAlphaTest() {
    if (Clip().saved[6] == 1) return;
    SequenceDraw_SetState(RS_ALPHATESTENABLE, 1);
    SequenceDraw_SetState(RS_ALPHAREF, 0);
    SequenceDraw_SetState(RS_ALPHAFUNC, kSeqCmpGreater);
}

void DrawClippedText(const TextLineList& lines, float frameWidth, float frameHeight, float characterSpacing) {
    // Only the outermost clip saves the states. A nested one would save the values its enclosing
    // clip has set, and the last restore would bring those back.
    if (Clip().open == 0) {
        for (int i = 0; i < 9; ++i) Clip().saved[i] = SequenceDraw_GetState(kTextClipStates[i]);
        SequenceDraw_SetState(RS_STENCILENABLE, 1);
    }
    const int32_t before = Clip().open++;
    const bool only = before == 0;
    // The reference is the nesting depth: 1 for the outermost clip, 2 for one inside it. The
    // invisible rectangle stamps that number wherever the stencil holds less, which marks the
    // frame without touching colour or depth.
    SequenceDraw_SetState(RS_STENCILREF, static_cast<uint32_t>(before + 1));
    SequenceDraw_SetState(RS_STENCILFUNC, kSeqCmpGreater);
    SequenceDraw_SetState(RS_STENCILPASS, kSeqOpReplace);
    SequenceDraw_SetState(RS_COLORWRITEENABLE, 0);
    SequenceDraw_SetState(RS_ZWRITEENABLE, 0);
    TextAlphaTest();
    GR_Draw_Rectangle(0, 0, frameWidth + 1, frameHeight + 1, false);
    // Text now passes only where the frame was stamped, and each pixel it passes raises the
    // stencil. The outermost clip therefore compares with less-or-equal: where two glyphs overlap,
    // the stencil is already 2 against a reference of 1, and the second glyph must still draw.
    SequenceDraw_SetState(RS_STENCILPASS, kSeqOpIncrement);
    SequenceDraw_SetState(RS_STENCILFUNC, only ? kSeqCmpLessEqual : kSeqCmpEqual);
    SequenceDraw_SetState(RS_COLORWRITEENABLE, only ? Clip().saved[4] : 0);
    SequenceDraw_SetState(RS_ZWRITEENABLE, only ? Clip().saved[5] : 0);
    if (Clip().saved[6] != 1) {
        SequenceDraw_SetState(RS_ALPHATESTENABLE, Clip().saved[6]);
        SequenceDraw_SetState(RS_ALPHAREF, Clip().saved[7]);
        SequenceDraw_SetState(RS_ALPHAFUNC, Clip().saved[8]);
    }
    Text_DrawItems(0, 0, lines, characterSpacing);
    TextAlphaTest();
    // A second invisible pass over the same rectangle zeroes the pixels that still hold the
    // reference.
    SequenceDraw_SetState(RS_STENCILPASS, kSeqOpZero);
    SequenceDraw_SetState(RS_STENCILFUNC, kSeqCmpEqual);
    SequenceDraw_SetState(RS_COLORWRITEENABLE, 0);
    SequenceDraw_SetState(RS_ZWRITEENABLE, 0);
    GR_Draw_Rectangle(0, 0, frameWidth + 1, frameHeight + 1, false);
    --Clip().open;
    if (Clip().open == 0) {
        for (int i = 0; i < 9; ++i) {
            if (Clip().saved[i] != kUnset) SequenceDraw_SetState(kTextClipStates[i], Clip().saved[i]);
        }
    } else {
        // An enclosing clip is still open, so the stencil goes back to stamping with that clip's
        // reference instead of to the saved states.
        SequenceDraw_SetState(RS_STENCILREF, static_cast<uint32_t>(Clip().open));
        SequenceDraw_SetState(RS_STENCILFUNC, kSeqCmpGreater);
        SequenceDraw_SetState(RS_STENCILPASS, kSeqOpReplace);
    }
}

}  // namespace

void SequenceDraw_Text(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track,
                       CSequence* sequence, const SequenceDrawPosition& at) {
    CTrackKeyBase* key = SequenceDraw_ActiveKey(track, sequence, at.head, nullptr, nullptr);
    // Leaves before the font, colour or alpha is changed, so this path has nothing to restore.
    if (key == nullptr || key->keyType != SEQKEY_TEXT) return;
    const auto* text = static_cast<const CTextTrackKey*>(key);
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    const int32_t font = Text_GetFont();
    const uint32_t colour = GR_Draw_GetColourRGB();
    const float alpha = GR_Draw_GetAlpha();
    uint32_t itemColour;
    float itemAlpha;
    SequenceDraw_ItemColour(pass, node, &itemColour, &itemAlpha);
    Text_SetFont(text->fontIndex);
    GR_Draw_SetColour(itemColour);
    GR_Draw_SetAlpha(itemAlpha);
    const uint32_t own = node->ownParameters;
    const bool framed = (own & EVAL_PARAM_FRAME_SIZE) != 0;
    // Frame sizes are cut to whole pixels, so 120.7 becomes 120.
    const float frameWidth = framed ? std::trunc(node->textValues[0]) : -1.0f;
    const float frameHeight = framed ? std::trunc(node->textValues[1]) : -1.0f;
    // The parameter bit decides, because textValues keeps its numbers from earlier evaluations. A
    // spacing whose bit is clear counts as 0.
    const float characterSpacing = (own & EVAL_PARAM_CHARACTER_SPACING) != 0 ? node->textValues[2] : 0.0f;
    const float lineSpacing = (own & EVAL_PARAM_LINE_SPACING) != 0 ? node->textValues[3] : 0.0f;
    const float paragraphSpacing = (own & EVAL_PARAM_PARAGRAPH_SPACING) != 0 ? node->textValues[4] : 0.0f;
    TextLineList lines;
    float width = 0, height = 0;
    const bool wrap = text->wrap != 0;
    Text_LayoutParagraphs(text->text ? text->text->c_str() : "", &lines, static_cast<int32_t>(frameWidth),
                          static_cast<int32_t>(frameHeight), text->alignment, wrap, characterSpacing, lineSpacing,
                          paragraphSpacing, &width, &height);
    // Two pixels of overflow are tolerated: in a frame 100 wide, wrapped text 102 wide is drawn
    // directly and text 103 wide is clipped.
    if (wrap && (width > frameWidth + 2.0f || height > frameHeight + 2.0f)) {
        DrawClippedText(lines, frameWidth, frameHeight, characterSpacing);
    } else {
        Text_DrawItems(0, 0, lines, characterSpacing);
    }
    // Font, colour and alpha are drawing state shared with whatever is drawn next, so the values
    // read on entry go back.
    Text_SetFont(font);
    GR_Draw_SetColour(colour);
    GR_Draw_SetAlpha(alpha);
}
