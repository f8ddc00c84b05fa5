// The evaluation tree of sequence instances: nodes built for nested
// sequences (parameter tracks get none), node values at head positions,
// combining with the parent node, latched creation tracks, and the
// "SequenceEvalNode" properties with their errors.
#include <cmath>
#include <functional>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/graphics/matrix_math.h"
#include "engine/room/layer/layer_types.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/value/gc.h"
#include "tests/sequence/sequence_fixture.h"
#include "tests/support/gc_probe.h"

namespace {

// Builds small sequences by hand, evaluates them at a chosen head position and checks the
// resulting nodes, both through their fields and through the script getters and setters. Most
// cases go through Evaluate, which calls the tree builder directly with an identity world matrix,
// so no layer element is needed; one test drives the real update instead. The tree hangs from the
// instance's firstNode and survives between evaluations, so a test can call EvaluateAgain to see
// what is reused, kept or recomputed. Tracks are pushed to the front of their lists, so the
// expected node order is the reverse of the order of creation.
class SequenceEvalTest : public SequenceTest {
protected:
    // The asset state is reset before the base class tears down, so sprites made by one test do
    // not carry over into the next.
    void TearDown() override {
        Assets_ResetState();
        SequenceTest::TearDown();
    }
    static CSequence* NewSequence(float length, float speed = 1, int32_t speedType = 1) {
        CSequence* s = SequenceManager_NewSequence();
        s->length = length;
        s->playbackSpeed = speed;
        s->playbackSpeedType = speedType;
        s->loopMode = SEQUENCE_LOOP;
        return s;
    }
    // Pushes to the front: the track added last gets the first node in the chain. Several tests
    // index the chain by position and depend on this.
    static CSequenceBaseTrack* AddTrack(CSequence* s, int32_t type, const char* name = nullptr) {
        CSequenceBaseTrack* t = SequenceTrack_Create(type);
        if (name != nullptr) t->SetName(std::string(name));
        s->tracks.PushFront(t);
        return t;
    }
    // Sets the parent link by hand as well as adding to the subtrack list. Interpolation 1 makes
    // values blend between keyframes: 1 at frame 0 and 3 at frame 10 give 2 at frame 5.
    static CSequenceParameterTrack* AddParameter(CSequenceBaseTrack* owner, int32_t type, const char* name) {
        auto* t = static_cast<CSequenceParameterTrack*>(SequenceTrack_Create(type));
        t->SetName(std::string(name));
        t->interpolation = 1;
        t->parent = owner;
        owner->subTracks.PushFront(t);
        return t;
    }
    // The value is used for graphic and sequence keys; for another key type it is ignored and the
    // key is returned with just its channel set.
    static CTrackKeyBase* Key(SequenceKeyType type, int32_t value) {
        CTrackKeyBase* key = TrackKey_New(type);
        key->channel = 0;
        if (type == SEQKEY_GRAPHIC) static_cast<CGraphicTrackKey*>(key)->spriteIndex = value;
        if (type == SEQKEY_SEQUENCE) static_cast<CSequenceTrackKey*>(key)->sequenceIndex = value;
        return key;
    }
    // The colour is packed as 0xAABBGGRR, so 0x80FF0000 is full blue at about half alpha.
    static CColorTrackKey* ColourKey(uint32_t colour) {
        auto* key = new CColorTrackKey();
        key->colour = colour;
        key->channel = 0;
        return key;
    }
    // Builds the sequence's tree into a fresh instance at one head position.
    CSequenceInstance* Evaluate(CSequence* s, float head, float previous = -1) {
        CSequenceInstance* i = SequenceManager_NewInstance();
        // The instance refers to its sequence by index, so the sequence must already be registered
        // with the manager, as NewSequence does.
        i->sequenceIndex = s->index;
        EvaluateAgain(s, i, head, previous);
        return i;
    }
    // Evaluates into whatever tree the instance already has. A negative previous head stands for
    // "not given" and is replaced by the head itself, which means no movement since the last
    // evaluation.
    void EvaluateAgain(CSequence* s, CSequenceInstance* i, float head, float previous = -1) {
        float world[16];
        Matrix_Identity(world);
        // There is no layer element here, so the first context member is null; just the instance
        // is supplied.
        const TrackEvalContext context{nullptr, i};
        SequenceContextScope scope(s);  // as the update does
        // The address of firstNode is passed, not its value, so the builder can fill in the root
        // of an empty instance and find the existing nodes on a later call.
        TrackEvalNode_Build(context, s, &i->firstNode, i, world, nullptr, s->tracks.first, head,
                            previous < 0 ? head : previous, 1, false);
    }
    // Follows the sibling links of one level and does not descend into children; a null first node
    // gives an empty vector.
    static std::vector<TrackEvalNode*> Chain(TrackEvalNode* first) {
        std::vector<TrackEvalNode*> nodes;
        for (TrackEvalNode* n = first; n != nullptr; n = n->next) nodes.push_back(n);
        return nodes;
    }
};

TEST_F(SequenceEvalTest, NestedSequencesGetChildNodesAndParameterTracksNone) {
    CSequence* inner = NewSequence(20, 2);
    CSequenceBaseTrack* innerGraphic = AddTrack(inner, TRACK_GRAPHIC);
    CSequence* outer = NewSequence(60);
    CSequenceBaseTrack* nested = AddTrack(outer, TRACK_SEQUENCE);
    // The keyframe starts at 10 and lasts 20 frames, so the inner sequence is shown from 10 to 30.
    // Heads 12 and 40 below fall inside and outside it.
    AddKeyframe(nested->store, 10, 20, false, {Key(SEQKEY_SEQUENCE, inner->index)});
    CSequenceParameterTrack* pos = AddParameter(nested, TRACK_REAL, "position");
    // Channel 0 is x and channel 1 is y. The key lasts one frame, yet its values still hold at
    // head 12, since no later keyframe replaces them.
    AddKeyframe(pos->store, 0, 1, false, {RealKey(100, 0), RealKey(50, 1)});
    AddTrack(outer, TRACK_REAL, "gain");  // top-level parameter track: no node
    CSequenceBaseTrack* graphic = AddTrack(outer, TRACK_GRAPHIC);

    // Head 12 (from 11): the nested sequence is 2 frames in, at twice the rate.
    CSequenceInstance* i = Evaluate(outer, 12, 11);
    std::vector<TrackEvalNode*> top = Chain(i->firstNode);
    // Three tracks were added but two nodes appear, in reverse order of creation: the graphic
    // track first, then the nested sequence.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->track, graphic);
    EXPECT_EQ(top[1]->track, nested);
    EXPECT_EQ(top[1]->parent, nullptr);
    EXPECT_EQ(top[1]->nestedSequence, inner);
    EXPECT_EQ(top[1]->nestedSequenceIndex, inner->index);
    EXPECT_EQ(top[1]->matrix[12], 100);
    EXPECT_EQ(top[1]->matrix[13], 50);
    std::vector<TrackEvalNode*> children = Chain(top[1]->firstChild);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->track, innerGraphic);
    EXPECT_EQ(children[0]->parent, top[1]);
    // The child's head is measured from the start of the parent keyframe and scaled by the inner
    // playback speed: (12 - 10) * 2 = 4.
    EXPECT_FLOAT_EQ(children[0]->lastEvaluatedHead, 4);

    // Outside the keyframe the node stays but shows no nested sequence; nodes are reused.
    TrackEvalNode* kept = top[1];
    EvaluateAgain(outer, i, 40, 39);
    // Pointer equality proves reuse. Scripts may hold a node across frames, so replacing it on
    // each evaluation would leave them with a stale one.
    EXPECT_EQ(Chain(i->firstNode)[1], kept);
    EXPECT_EQ(kept->nestedSequence, nullptr);
    EXPECT_EQ(kept->nestedSequenceIndex, -1);

    // Script access through the instance and the node.
    std::vector<ZMObjectBase*> active = Objects(Get(i, "activeTracks"));
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[1], kept);
    // The child is still listed although the head has left the keyframe: losing the nested
    // sequence clears the sequence fields but does not unlink the nodes below.
    EXPECT_EQ(Objects(Get(kept, "activeTracks")), std::vector<ZMObjectBase*>{children[0]});
    EXPECT_EQ(Obj(Get(children[0], "parent")), kept);
    // A top-level node has no parent node, and scripts read that as the number -1 instead of an
    // object.
    EXPECT_EQ(Real(Get(kept, "parent")), -1);
    EXPECT_EQ(Obj(Get(kept, "track")), nested);
}

// Two sequences refer to each other, so a builder that followed every reference would recurse
// without end. Both keyframes span the full 60 frames, so head 2 is inside each of them.
TEST_F(SequenceEvalTest, SequenceNestingItselfIsNotEvaluatedAgain) {
    CSequence* a = NewSequence(60);
    CSequence* b = NewSequence(60);
    CSequenceBaseTrack* toB = AddTrack(a, TRACK_SEQUENCE);
    AddKeyframe(toB->store, 0, 60, false, {Key(SEQKEY_SEQUENCE, b->index)});
    CSequenceBaseTrack* toA = AddTrack(b, TRACK_SEQUENCE);
    AddKeyframe(toA->store, 0, 60, false, {Key(SEQKEY_SEQUENCE, a->index)});
    CSequenceInstance* i = Evaluate(a, 2, 1);
    ASSERT_NE(i->firstNode, nullptr);
    EXPECT_EQ(i->firstNode->nestedSequence, b);
    TrackEvalNode* inner = i->firstNode->firstChild;
    ASSERT_NE(inner, nullptr);
    // The track that points back to a still gets its node; what is withheld is the nested sequence
    // and the children below it.
    EXPECT_EQ(inner->track, toA);
    EXPECT_EQ(inner->nestedSequence, nullptr);  // a is already being evaluated
    EXPECT_EQ(inner->firstChild, nullptr);
    // The scope in EvaluateAgain has closed by now, so a depth other than 0 would mean that the
    // nested build pushed a context without popping it.
    EXPECT_EQ(SequenceContext_Depth(), 0);
}

TEST_F(SequenceEvalTest, AudioAndInstanceNodesShowNothingBound) {
    CSequence* s = NewSequence(60);
    CSequenceBaseTrack* audio = AddTrack(s, TRACK_AUDIO);
    CSequenceBaseTrack* instance = AddTrack(s, TRACK_INSTANCE);
    CSequenceInstance* i = Evaluate(s, 1);
    std::vector<TrackEvalNode*> nodes = Chain(i->firstNode);
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_EQ(nodes[0]->track, instance);
    ASSERT_EQ(nodes[1]->track, audio);
    // An unbound instance reads as -4, while unbound sounds and emitters read as -1. Each node
    // also answers for the property of the other kind, with the same default.
    EXPECT_EQ(Real(Get(nodes[0], "instanceID")), -4);
    EXPECT_EQ(Real(Get(nodes[0], "soundIndex")), -1);
    EXPECT_EQ(Real(Get(nodes[1], "emitterIndex")), -1);
    EXPECT_EQ(Real(Get(nodes[1], "soundIndex")), -1);
    EXPECT_EQ(Real(Get(nodes[1], "instanceID")), -4);
}

TEST_F(SequenceEvalTest, NodeValuesAtHeadPositions) {
    const int32_t sprite = Sprite_NewEmpty();
    Sprite_Data(sprite)->xOrigin = 4;
    Sprite_Data(sprite)->yOrigin = 6;
    // The two functions are plain pointers, so the lambdas in the table cannot capture; the
    // fixture, track and sprite are passed as arguments instead. A null build means the graphic
    // track gets no parameter tracks.
    struct Case {
        const char* name;
        float head;
        void (*build)(SequenceEvalTest*, CSequenceBaseTrack* graphic, int32_t sprite);
        void (*check)(const TrackEvalNode* node, int32_t sprite);
    };
    // Every case starts from a graphic track whose sprite keyframe covers frames 2 to 22. Cases at
    // head 0 therefore run before the sprite appears, which does not affect the parameters they
    // check.
    const Case cases[] = {
        {"interpolated gain", 5,
         [](SequenceEvalTest*, CSequenceBaseTrack* g, int32_t) {
             CSequenceParameterTrack* t = AddParameter(g, TRACK_REAL, "gain");
             AddKeyframe(t->store, 0, 1, false, {RealKey(1)});
             AddKeyframe(t->store, 10, 1, false, {RealKey(3)});
         },
         [](const TrackEvalNode* n, int32_t) {
             EXPECT_FLOAT_EQ(n->gain, 2);
             // The mask is compared as a whole, so a parameter bit set without a track for it
             // would fail here too.
             EXPECT_EQ(n->ownParameters, EVAL_PARAM_GAIN);
         }},
        {"colour multiply from a colour track", 0,
         [](SequenceEvalTest*, CSequenceBaseTrack* g, int32_t) {
             CSequenceParameterTrack* t = AddParameter(g, TRACK_COLOUR, "image_blend");
             AddKeyframe(t->store, 0, 5, false, {ColourKey(0x80FF0000u)});
         },
         [](const TrackEvalNode* n, int32_t) {
             // Node colours are stored as red, green, blue, alpha. Alpha 0x80 is 128 / 255, about
             // 0.502, hence the tolerance.
             EXPECT_FLOAT_EQ(n->colourMultiply[0], 0);
             EXPECT_FLOAT_EQ(n->colourMultiply[1], 0);
             EXPECT_FLOAT_EQ(n->colourMultiply[2], 1);
             EXPECT_NEAR(n->colourMultiply[3], 0.5, 0.01);
         }},
        {"sprite of the keyframe, its origin added", 3, nullptr,
         [](const TrackEvalNode* n, int32_t s) {
             EXPECT_EQ(n->spriteIndex, s);
             EXPECT_EQ(n->originX, 4);
             EXPECT_EQ(n->originY, 6);
             EXPECT_EQ(n->matrix[12], -4);  // the origin moves the sprite
         }},
        {"no sprite outside every keyframe", 50, nullptr,
         [](const TrackEvalNode* n, int32_t) {
             // Head 50 is past the keyframe's end at 22, so the sprite goes back to -1 and its
             // origin contributes nothing.
             EXPECT_EQ(n->spriteIndex, -1);
             EXPECT_EQ(n->originX, 0);
         }},
        {"a disabled parameter track is not evaluated", 5,
         [](SequenceEvalTest*, CSequenceBaseTrack* g, int32_t) {
             CSequenceParameterTrack* t = AddParameter(g, TRACK_REAL, "rotation");
             AddKeyframe(t->store, 0, 10, false, {RealKey(90)});
             t->SetTag(TRACK_TAG_DISABLE, true);
         },
         [](const TrackEvalNode* n, int32_t) {
             // The track has a key of 90, but a disabled track neither writes its value nor claims
             // the parameter bit.
             EXPECT_EQ(n->rotation, 0);
             EXPECT_EQ(n->ownParameters, 0u);
         }},
        {"image speed gives the image head from the keyframe start", 8,
         [](SequenceEvalTest*, CSequenceBaseTrack* g, int32_t) {
             CSequenceParameterTrack* t = AddParameter(g, TRACK_REAL, "image_speed");
             AddKeyframe(t->store, 0, 1, true, {RealKey(2)});
         },
         [](const TrackEvalNode* n, int32_t) {
             EXPECT_EQ(n->imageSpeed, 2);
             EXPECT_FLOAT_EQ(n->imageHead, 12);  // keyframe from 2 to 8 at speed 2
             // Image speed is recorded among the override flags, not in ownParameters as gain and
             // position are.
             EXPECT_EQ(n->overrideFlags, EVAL_OVERRIDE_IMAGE_SPEED);
         }},
        {"later position track wins", 0,
         [](SequenceEvalTest*, CSequenceBaseTrack* g, int32_t) {
             CSequenceParameterTrack* a = AddParameter(g, TRACK_REAL, "position");
             AddKeyframe(a->store, 0, 1, false, {RealKey(1, 0), RealKey(2, 1)});
             CSequenceParameterTrack* b = AddParameter(g, TRACK_REAL, "position");
             AddKeyframe(b->store, 0, 1, false, {RealKey(7, 0), RealKey(9, 1)});
         },
         [](const TrackEvalNode* n, int32_t) {
             // b was added last, so it comes first in the list; a comes later and wins.
             EXPECT_EQ(n->posX, 1);
             EXPECT_EQ(n->posY, 2);
         }},
        {"of two creation position tracks only the first counts", 0,
         [](SequenceEvalTest*, CSequenceBaseTrack* g, int32_t) {
             CSequenceParameterTrack* a = AddParameter(g, TRACK_REAL, "position");
             AddKeyframe(a->store, 0, 1, false, {RealKey(1, 0), RealKey(2, 1)});
             CSequenceParameterTrack* b = AddParameter(g, TRACK_REAL, "position");
             AddKeyframe(b->store, 0, 1, false, {RealKey(7, 0), RealKey(9, 1)});
             // With creation set, the first track evaluated latches the position and later ones
             // are skipped. b was added last and so runs first, the opposite outcome to the
             // previous case.
             a->creation = b->creation = true;
         },
         [](const TrackEvalNode* n, int32_t) {
             EXPECT_EQ(n->posX, 7);
             EXPECT_EQ(n->posY, 9);
             EXPECT_EQ(n->latchMask, EVAL_PARAM_POSITION);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sequence and instance for each case keep latches, overrides and node values from
        // leaking into the next one.
        CSequence* s = NewSequence(60);
        CSequenceBaseTrack* g = AddTrack(s, TRACK_GRAPHIC);
        AddKeyframe(g->store, 2, 20, false, {Key(SEQKEY_GRAPHIC, sprite)});
        if (c.build != nullptr) c.build(this, g, sprite);
        CSequenceInstance* i = Evaluate(s, c.head);
        ASSERT_NE(i->firstNode, nullptr);
        c.check(i->firstNode, sprite);
    }
}

TEST_F(SequenceEvalTest, DisabledTrackHasNoNodeAndSameHeadKeepsValues) {
    CSequence* s = NewSequence(60);
    CSequenceBaseTrack* off = AddTrack(s, TRACK_GRAPHIC);
    off->SetTag(TRACK_TAG_DISABLE, true);
    CSequenceBaseTrack* on = AddTrack(s, TRACK_GRAPHIC);
    CSequenceParameterTrack* gain = AddParameter(on, TRACK_REAL, "gain");
    AddKeyframe(gain->store, 0, 1, false, {RealKey(0)});
    AddKeyframe(gain->store, 10, 1, false, {RealKey(10)});
    CSequenceInstance* i = Evaluate(s, 4);
    ASSERT_EQ(Chain(i->firstNode).size(), 1u);
    EXPECT_EQ(i->firstNode->track, on);
    // The track itself gives 4 at head 4, so 99 can survive the next call only if evaluation is
    // skipped.
    Set(i->firstNode, "gain", 99.0);
    EvaluateAgain(s, i, 4);  // same head: not evaluated again
    EXPECT_EQ(i->firstNode->gain, 99);
    EvaluateAgain(s, i, 5);
    // Once the head moves, the track takes over again and the script's value is lost: halfway
    // between 0 and 10 is 5.
    EXPECT_FLOAT_EQ(i->firstNode->gain, 5);
}

// Contrast with the ordinary gain track in the previous test: here a value written by script
// outlives a head change.
TEST_F(SequenceEvalTest, CreationTrackIsLatched) {
    CSequence* s = NewSequence(60);
    CSequenceBaseTrack* g = AddTrack(s, TRACK_GRAPHIC);
    CSequenceParameterTrack* gain = AddParameter(g, TRACK_REAL, "gain");
    gain->creation = true;
    AddKeyframe(gain->store, 0, 1, false, {RealKey(0)});
    AddKeyframe(gain->store, 10, 1, false, {RealKey(10)});
    CSequenceInstance* i = Evaluate(s, 2);
    EXPECT_FLOAT_EQ(i->firstNode->gain, 2);
    Set(i->firstNode, "gain", 7.0);
    EvaluateAgain(s, i, 6);
    // Without the latch the track would write 6 at head 6. It supplied its value once, at head 2,
    // and leaves the script's 7 alone afterwards.
    EXPECT_EQ(i->firstNode->gain, 7);
}

TEST_F(SequenceEvalTest, ChildCombinesWithParentAndTakesParentOrigin) {
    CSequence* s = NewSequence(60);
    CSequenceBaseTrack* parent = AddTrack(s, TRACK_GROUP);
    CSequenceParameterTrack* pc = AddParameter(parent, TRACK_COLOUR, "blend_multiply");
    // (r, g, b, a) = (1, 0.5, 1, 1): 0xFF FF 80 FF as 0xAABBGGRR.
    AddKeyframe(pc->store, 0, 5, false, {ColourKey(0xFFFF80FFu)});
    CSequenceParameterTrack* po = AddParameter(parent, TRACK_REAL, "origin");
    AddKeyframe(po->store, 0, 5, false, {RealKey(3, 0), RealKey(4, 1)});
    // Makes a graphic track below the group. It is linked by hand because AddTrack puts tracks at
    // the top level of a sequence.
    auto child = [&](bool ownColour) {
        CSequenceBaseTrack* c = SequenceTrack_Create(TRACK_GRAPHIC);
        c->parent = parent;
        parent->subTracks.PushFront(c);
        if (ownColour) {
            CSequenceParameterTrack* cc = AddParameter(c, TRACK_COLOUR, "blend_multiply");
            AddKeyframe(cc->store, 0, 5, false, {ColourKey(0x80FFFF80u)});  // (0.5, 1, 1, 0.5)
        }
        return c;
    };
    child(true);
    child(false);
    CSequenceInstance* i = Evaluate(s, 1);
    std::vector<TrackEvalNode*> kids = Chain(i->firstNode->firstChild);
    // The group's subtrack list also holds the colour and origin parameter tracks; they get no
    // nodes, so just the two graphic children remain.
    ASSERT_EQ(kids.size(), 2u);
    const TrackEvalNode* plain = kids[0];  // added last, first in the list
    const TrackEvalNode* own = kids[1];
    // Colours multiply per channel: parent (1, 0.5, 1, 1) times child (0.5, 1, 1, 0.5) gives (0.5,
    // 0.5, 1, 0.5).
    EXPECT_NEAR(own->colourMultiply[0], 0.5, 0.01);
    EXPECT_NEAR(own->colourMultiply[1], 0.5, 0.01);
    EXPECT_NEAR(own->colourMultiply[2], 1, 1e-6);
    EXPECT_NEAR(own->colourMultiply[3], 0.5, 0.01);
    // A child without its own colour track takes the parent's colour unchanged.
    EXPECT_NEAR(plain->colourMultiply[1], 0.5, 0.01);
    EXPECT_EQ(plain->colourMultiply[0], 1);
    EXPECT_EQ(plain->matrix[12], 3);  // the parent's origin, positive
    EXPECT_EQ(plain->matrix[13], 4);

    // With traits bit 0 the parent's origin is not applied.
    parent->traits = 1;
    // The head must move from 1 to 2 here; at the same head the nodes would keep their values and
    // the changed trait would not show.
    EvaluateAgain(s, i, 2);
    EXPECT_EQ(kids[0]->matrix[12], 0);
}

TEST_F(SequenceEvalTest, NodePropertiesAndTheirErrors) {
    CSequence* s = NewSequence(60);
    AddTrack(s, TRACK_GRAPHIC);
    CSequenceInstance* i = Evaluate(s, 0);
    TrackEvalNode* n = i->firstNode;
    ASSERT_NE(n, nullptr);

    // A written matrix is replaced by the next transform setter.
    std::vector<CValue> sixteen;
    // Each element equals its own index, so the indexed read below shows directly which element
    // was returned.
    for (int k = 0; k < 16; ++k) sixteen.push_back(CValue(static_cast<double>(k)));
    Set(n, "matrix", ArrayOf(sixteen));
    EXPECT_EQ(Real(Get(n, "matrix", 5)), 5);
    // Writing the whole matrix marks the bits 0xC100 in ownParameters; both must be set, which is
    // why the masked value is compared with the mask.
    EXPECT_EQ(n->ownParameters & 0xC100u, 0xC100u);
    // A transform setter rebuilds the matrix from the node's separate fields. None of the 16
    // written values remains: the result is identity with 10 in the x translation.
    Set(n, "posx", 10.0);
    EXPECT_EQ(Numbers(Get(n, "matrix")),
              (std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}));

    // Origins set their override bits and move the matrix.
    Set(n, "xorigin", 2.0);
    EXPECT_EQ(n->overrideFlags & EVAL_OVERRIDE_XORIGIN, EVAL_OVERRIDE_XORIGIN);
    // The origin is subtracted from the position: 10 - 2 = 8. The last check of this test relies
    // on this value.
    EXPECT_EQ(n->matrix[12], 8);

    // Colours: the number form takes red from bits 16-23.
    Set(n, "colormultiply", CValue(static_cast<double>(0xFF0000)));
    // Scripts see colours as alpha, red, green, blue, while the node stores alpha last. The top
    // byte of 0xFF0000 is 0, so alpha reads 0. Both spellings of the property reach the same
    // value.
    EXPECT_EQ(Numbers(Get(n, "colourmultiply")), (std::vector<double>{0, 1, 0, 0}));
    const uint32_t own = n->ownParameters;
    // Writing a single element changes the value without claiming the parameter, so ownParameters
    // stays as it was. Writing the whole array, below, does set the bit.
    Set(n, "coloradd", 0.25, 0);
    EXPECT_EQ(Real(Get(n, "colouradd", 0)), 0.25);
    EXPECT_EQ(n->ownParameters, own);
    Set(n, "coloradd", ArrayOf({CValue(1.0), CValue(0.5), CValue(0.25), CValue(0.0)}));
    // The script array is alpha first, so its element 1 lands in colourAdd[0] and its element 0 in
    // colourAdd[3].
    EXPECT_FLOAT_EQ(n->colourAdd[0], 0.5f);
    EXPECT_FLOAT_EQ(n->colourAdd[3], 1.0f);
    EXPECT_NE(n->ownParameters & EVAL_PARAM_COLOUR_ADD, 0u);

    // Kind-dependent defaults on a graphic node.
    EXPECT_EQ(Real(Get(n, "instanceID")), -4);
    EXPECT_EQ(Real(Get(n, "spriteIndex")), -1);  // no keyframe
    EXPECT_EQ(Real(Get(n, "sequenceID")), -1);
    EXPECT_EQ(Real(Get(n, "sequence")), -1);
    // Text frame size does not apply to a graphic node: the write raises no error, stores nothing,
    // and reads still give -1.
    Set(n, "frameSizeX", 40.0);
    EXPECT_EQ(Real(Get(n, "frameSizeX")), -1);
    EXPECT_EQ(n->textValues[0], 0);

    // Uses std::function, unlike the table of node values, because these actions capture the node.
    struct ErrorCase {
        const char* name;
        std::function<void()> action;
        const char* message;
    };
    // Messages are compared in full, including case: index errors start with a capital on writes
    // and a small letter on reads. The graphic node has no children, so even index 0 of
    // activeTracks is out of range.
    const ErrorCase errors[] = {
        {"matrix of 15", [&] { Set(n, "matrix", ArrayOf(std::vector<CValue>(15, CValue(0.0)))); },
         "Invalid array passed to matrix property"},
        {"matrix element 16 written", [&] { Set(n, "matrix", 1.0, 16); },
         "Trying to access index 16 from an array with 16 elements"},
        {"matrix element 16 read", [&] { Get(n, "matrix", 16); },
         "trying to access index 16 from an array with 16 elements"},
        {"colour of 3", [&] { Set(n, "colormultiply", ArrayOf({CValue(1.0), CValue(1.0), CValue(1.0)})); },
         "Invalid array passed to colorMultiply property"},
        {"colour add of 5", [&] { Set(n, "colouradd", ArrayOf(std::vector<CValue>(5, CValue(0.0)))); },
         "Invalid array passed to colorAdd property"},
        {"colour element 4 read", [&] { Get(n, "coloradd", 4); },
         "trying to access index 4 from an array with 4 elements"},
        {"colour element 4 written", [&] { Set(n, "coloradd", 1.0, 4); },
         "Trying to access index 4 from an array with 4 elements"},
        {"index on a plain property", [&] { Get(n, "gain", 0); }, "trying to index a property which is not an array"},
        {"child out of range", [&] { Get(n, "activeTracks", 0); },
         "trying to access index 0 from an array with 0 elements"},
        {"read-only property", [&] { Set(n, "track", 1.0); }, "Unable to set property"},
    };
    for (const ErrorCase& e : errors) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(ReportOf(e.action), e.message);
    }
    EXPECT_EQ(n->matrix[12], 8);  // failed writes changed nothing
}

TEST_F(SequenceEvalTest, UpdateBuildsTheTreeUnderTheRootTransform) {
    CSequence* s = NewSequence(60);
    s->xOrigin = 5;
    s->yOrigin = 7;
    CSequenceBaseTrack* g = AddTrack(s, TRACK_GRAPHIC);
    CSequenceInstance* i = SequenceManager_NewInstance();
    i->sequenceIndex = s->index;
    CLayerSequenceElement element;
    // The element finds its instance by index, and the instance finds its sequence the same way;
    // the update needs both links.
    element.sequenceInstance = i->index;
    element.x = 100;
    element.y = 50;
    element.xScale = 2;
    float root[16];
    Sequence_BuildRootTransform(s, &element, root);
    // The sequence origin lands on the element's position; x is doubled.
    const float origin[4] = {5, 7, 0, 1};
    const float away[4] = {6, 7, 0, 1};
    // Treats the point as a row vector times the matrix, so the translation sits in elements 12 to
    // 14, as in the node matrices.
    auto apply = [&](const float p[4], int column) {
        return p[0] * root[column] + p[1] * root[4 + column] + p[2] * root[8 + column] + p[3] * root[12 + column];
    };
    EXPECT_FLOAT_EQ(apply(origin, 0), 100);
    EXPECT_FLOAT_EQ(apply(origin, 1), 50);
    // One unit right of the origin becomes two: (6 - 5) * 2 + 100 = 102.
    EXPECT_FLOAT_EQ(apply(away, 0), 102);

    // Building the root transform creates no nodes; the tree first appears with the update.
    EXPECT_EQ(i->firstNode, nullptr);
    SequenceManager_UpdateInstance(&element, false, 60);
    ASSERT_NE(i->firstNode, nullptr);
    EXPECT_EQ(i->firstNode->track, g);
    // The node must have been evaluated at the same head position that the instance holds once the
    // update is done.
    EXPECT_FLOAT_EQ(i->firstNode->lastEvaluatedHead, i->headPosition);
    EXPECT_EQ(SequenceContext_Depth(), 0);  // the update leaves the context stack as it found it
}

// Adds the collector probe, whose Live tells whether an object still exists, and runs with
// threaded release turned off.
class SequenceEvalGcTest : public SequenceEvalTest, protected GcProbe {
protected:
    void SetUp() override {
        SequenceEvalTest::SetUp();
        // The release mode is global, so the current value is saved here and put back in TearDown;
        // otherwise later tests would run with it changed.
        m_threaded = GC_GetThreadedRelease();
        GC_SetThreadedRelease(false);
        GC_CreateRoots(0);
    }
    void TearDown() override {
        GC_SetThreadedRelease(m_threaded);
        SequenceEvalTest::TearDown();
    }
    bool m_threaded = false;
};

TEST_F(SequenceEvalGcTest, InstanceKeepsItsTreeAlive) {
    CSequence* inner = NewSequence(20);
    AddTrack(inner, TRACK_GRAPHIC);
    CSequence* outer = NewSequence(60);
    CSequenceBaseTrack* nested = AddTrack(outer, TRACK_SEQUENCE);
    AddKeyframe(nested->store, 0, 60, false, {Key(SEQKEY_SEQUENCE, inner->index)});
    CSequenceInstance* i = Evaluate(outer, 2, 1);
    TrackEvalNode* top = i->firstNode;
    ASSERT_NE(top, nullptr);
    TrackEvalNode* child = top->firstChild;
    ASSERT_NE(child, nullptr);
    // The nested sequence is held through the node even once it leaves the table.
    SequenceManager_DestroySequence(inner);
    // From here the objects depend on links from the instance: it reaches the top node, which
    // reaches its child and the nested sequence. The local pointers in this test do not keep
    // anything alive.
    GC_CollectAll();
    GC_WaitForThread();
    EXPECT_EQ(GC_CheckInvariants(), "");
    EXPECT_TRUE(Live(top));
    EXPECT_TRUE(Live(child));
    EXPECT_TRUE(Live(inner));
    // With the instance gone nothing holds the tree, so the next collection frees it. After that,
    // top and child may be passed to Live but must not be dereferenced.
    SequenceManager_DestroyInstance(i);
    GC_CollectAll();
    GC_WaitForThread();
    EXPECT_FALSE(Live(top));
    EXPECT_FALSE(Live(child));
}

}  // namespace
