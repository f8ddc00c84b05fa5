// Effect types: FEDS chunks written by the data-file writer and read through
// the loader (and damaged ones refused with a message), info texts with
// their parameter blocks and errors, the type map, and type look-up by name.
#include <cstring>
#include <string>
#include <vector>

#include "engine/datafile/data_file.h"
#include "engine/draw/draw_state.h"
#include "tests/support/effect_fixture.h"

namespace {

using datafile::EffectTypeRecord;

// Reads a 32-bit word at any byte position; memcpy is used because an offset inside a file need
// not be aligned. SetWord is its counterpart for writing.
uint32_t Word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void SetWord(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Parameter blocks carry no type of their own, so this is right only for parameters whose type is
// EFFECT_PARAM_FLOAT.
const float* Floats(const void* block) { return static_cast<const float*>(block); }

TEST_F(EffectTest, FedsChunkDeclaresTypesWithTheirParameters) {
    ASSERT_TRUE(LoadFile({{"blur", effect_test::BlurInfo()},
                          {"effect_ripple", R"({"name":"effect_ripple","type":"effect"})"},
                          {"Capital", R"({"name":"Capital","type":"Filter"})"},
                          {"bare", std::nullopt}}));
    // Entries with an unknown kind word or no info text still count as declared types, although
    // nothing can be created from them.
    EXPECT_EQ(EffectTypes_Count(), 4);
    EXPECT_NE(m_debug.Text().find("Malformed parameter in filter/effect blur\n"), std::string::npos);

    const EffectType* blur = EffectTypes_Find("blur");
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->kind, EFFECT_KIND_FILTER);
    EXPECT_STREQ(blur->targetName, "blur_shader");
    EXPECT_STREQ(blur->displayName, "Blur");
    ASSERT_EQ(blur->paramCount, 3);  // the malformed entry is skipped, the rest packed
    const EffectParameter& strength = blur->params[0];
    EXPECT_STREQ(strength.name, "strength");
    EXPECT_EQ(strength.type, EFFECT_PARAM_FLOAT);
    ASSERT_NE(strength.defaults, nullptr);
    EXPECT_FLOAT_EQ(Floats(strength.defaults)[0], 0.5f);
    ASSERT_NE(strength.maximum, nullptr);
    EXPECT_FLOAT_EQ(Floats(strength.maximum)[0], 4.0f);
    const EffectParameter& tint = blur->params[1];
    // tint's four values lie one after another in its block, so index 2 is the third component.
    EXPECT_EQ(EffectParameter_ValueCount(tint), 4);
    EXPECT_FLOAT_EQ(Floats(tint.defaults)[2], 0.25f);
    // A limit that the info does not give stays null, so code using minimum or maximum has to test
    // it first.
    EXPECT_EQ(tint.minimum, nullptr);
    EXPECT_STREQ(blur->params[2].name, "passes");
    EXPECT_EQ(static_cast<const int32_t*>(blur->params[2].defaults)[0], 3);

    const EffectType* ripple = EffectTypes_Find("effect_ripple");
    ASSERT_NE(ripple, nullptr);
    EXPECT_EQ(ripple->kind, EFFECT_KIND_SCRIPT);
    // A script type targets the name it was declared with, whereas the filter above targets a
    // shader.
    EXPECT_STREQ(ripple->targetName, "effect_ripple");
    // Only the exact words name a kind.
    EXPECT_EQ(EffectTypes_Find("Capital")->kind, EFFECT_KIND_NONE);
    EXPECT_EQ(EffectTypes_Find("bare")->kind, EFFECT_KIND_NONE);
}

TEST_F(EffectTest, ParameterBlocksFollowElementsAndArraySize) {
    EffectType type;
    ASSERT_TRUE(EffectType_ParseInfo(&type, R"({"name":"w","type":"filter","parameters":[
        {"name":"grid","type":"float","elements":4,"arraysize":2,"defaults":[1,2,3,4,5,6,7,8,9,10]},
        {"name":"few","type":"int","elements":2,"arraysize":3,"default":[7,8]},
        {"name":"flag","type":"bool","elements":1,"default":true},
        {"name":"pattern","type":"sampler","elements":1,"default":"spr_noise","options":"repeat|filter"},
        {"name":"plain","type":"sampler","elements":1,"options":"clamp"},
        {"name":"odd","type":"vec9","elements":3,"defaults":[1,2,3]},
        {"name":"huge","type":"float","elements":100000,"arraysize":100000,"defaults":[1]}]})"));
    ASSERT_EQ(type.paramCount, 7);
    const EffectParameter& grid = type.params[0];
    // 4 elements times an array size of 2 makes 8 values. Ten defaults are given, so 9 and 10 fall
    // away and index 7 holds the last one kept.
    ASSERT_EQ(EffectParameter_ValueCount(grid), 8);  // extra defaults are dropped
    EXPECT_FLOAT_EQ(Floats(grid.defaults)[7], 8.0f);
    const int32_t* few = static_cast<const int32_t*>(type.params[1].defaults);
    // The block has room for 2 * 3 = 6 integers but only two are given, so indices 2 to 5 are
    // zero.
    EXPECT_EQ(few[0], 7);
    EXPECT_EQ(few[1], 8);
    EXPECT_EQ(few[5], 0);  // the rest of the block stays zero
    // A bool takes one byte in its block, not the four of an int.
    EXPECT_EQ(static_cast<const uint8_t*>(type.params[2].defaults)[0], 1);
    const EffectParameter& pattern = type.params[3];
    // A sampler's default is a text, so its block holds a pointer to characters and not numbers.
    EXPECT_STREQ(static_cast<char* const*>(pattern.defaults)[0], "spr_noise");
    // The options text is split at the bar, and each word sets its own flag. The next sampler
    // names only clamp, which leaves both flags off.
    EXPECT_TRUE(pattern.repeat);
    EXPECT_TRUE(pattern.filter);
    EXPECT_FALSE(type.params[4].repeat);
    EXPECT_FALSE(type.params[4].filter);
    // An unknown type word keeps the parameter in the list but gives it no block, since the size
    // of its values is not known.
    EXPECT_EQ(type.params[5].type, EFFECT_PARAM_OTHER);
    EXPECT_EQ(type.params[5].defaults, nullptr);
    // A declaration far beyond any shader's size is not allocated.
    EXPECT_EQ(type.params[6].defaults, nullptr);
    // The type lives on the stack and was never put in the map, so its texts and blocks have to be
    // released here.
    EffectType_Clear(&type);
}

TEST_F(EffectTest, InfoTextThatIsNotJsonIsAnErrorAndLeavesTheType) {
    // These cover texts that are empty, cut off, missing a value or followed by a stray character
    // after a complete object.
    const char* const bad[] = {"", "{", R"({"name":})", "[1,2", "nul", R"({"name":"x")", R"("open)", R"({"a":1}x)"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EffectType type;
        // A kind set beforehand makes it visible whether the failed parse touched the type.
        type.kind = EFFECT_KIND_SCRIPT;
        EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(EffectType_ParseInfo(&type, text)); }), "JSON parse error");
        EXPECT_EQ(type.kind, EFFECT_KIND_SCRIPT);
    }
    // Valid JSON that is not an object changes nothing.
    EffectType type;
    type.kind = EFFECT_KIND_FILTER;
    EXPECT_TRUE(EffectType_ParseInfo(&type, "[1, 2]"));
    EXPECT_EQ(type.kind, EFFECT_KIND_FILTER);
}

TEST_F(EffectTest, TypeMapGrowsAndReplacesByName) {
    for (int i = 0; i < 200; ++i) {
        EffectType* t = new EffectType();
        t->paramCount = 0;
        // Gives neighbouring names different kinds, so a look-up that landed on the wrong entry
        // after the map grew would mostly show.
        t->kind = i % 3;
        EffectTypes_Insert(Code_StrDup(("type" + std::to_string(i)).c_str()), t);
    }
    EXPECT_EQ(EffectTypes_Count(), 200);
    const int32_t capacity = EffectTypes_Capacity();
    // A power of two has a single bit set, so it shares no bit with the number just below it.
    EXPECT_EQ(capacity & (capacity - 1), 0);
    // The map stays at most 60 per cent full. For 200 entries a capacity of 256 allows only 153,
    // so at least 512 is needed, which allows 307.
    EXPECT_LE(200, capacity * 6 / 10);
    for (int i = 0; i < 200; ++i) {
        const EffectType* t = EffectTypes_Find(("type" + std::to_string(i)).c_str());
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->kind, i % 3);
    }
    EXPECT_EQ(EffectTypes_Find("type200"), nullptr);
    EffectType* replacement = new EffectType();
    // type42 had kind 42 % 3 = 0, so 7 cannot be confused with the old entry. The count stays at
    // 200 because the name is already present.
    replacement->kind = 7;
    EffectTypes_Insert(Code_StrDup("type42"), replacement);
    EXPECT_EQ(EffectTypes_Count(), 200);
    EXPECT_EQ(EffectTypes_Find("type42"), replacement);
}

TEST_F(EffectTest, UnknownNamesGetTypesByConventionOrFromAnInfoGlobal) {
    struct Case {
        const char* name;
        int32_t kind;
        const char* target;
    };
    // The prefixes effect_ and _effect_ make a script type that targets its own name; the other
    // names here make a filter whose target gets _shader appended. "effects" has no underscore
    // after effect, so it falls under the filter rule.
    const Case cases[] = {
        {"glowing", EFFECT_KIND_FILTER, "glowing_shader"},
        {"effect_x", EFFECT_KIND_SCRIPT, "effect_x"},
        {"_effect_y", EFFECT_KIND_SCRIPT, "_effect_y"},
        {"_filter_z", EFFECT_KIND_FILTER, "_filter_z_shader"},
        {"effects", EFFECT_KIND_FILTER, "effects_shader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectType* type = EffectsManager_GetType(c.name);
        EXPECT_EQ(type->kind, c.kind);
        EXPECT_STREQ(type->targetName, c.target);
        EXPECT_EQ(type->paramCount, 0);
        EXPECT_EQ(EffectsManager_GetType(c.name), type);  // inserted once
    }
    const char* info = R"({"name":"haze","type":"effect","parameters":[{"name":"amount","type":"float","elements":1}]})";
    // The global named after the type plus _info takes precedence over the naming rule. By name
    // alone haze would be a filter, but the text makes it a script effect with one parameter.
    GC_GetGlobalObject()->AddString("haze_info", info, 0);
    const EffectType* haze = EffectsManager_GetType("haze");
    EXPECT_EQ(haze->kind, EFFECT_KIND_SCRIPT);
    EXPECT_EQ(haze->paramCount, 1);
    EXPECT_NE(m_debug.Text().find(std::string("Info string found for filter/effect \"haze\":\n") + info + "\n"),
              std::string::npos);
}

TEST_F(EffectTest, FedsChunkWithNoEntriesDeclaresNothing) {
    ASSERT_TRUE(LoadFile({}));
    EXPECT_EQ(EffectTypes_Count(), 0);
}

TEST_F(EffectTest, DamagedFedsChunksFailWithAMessage) {
    ASSERT_TRUE(LoadFile({{"blur", effect_test::BlurInfo()}, {"soft", R"({"type":"filter"})"}}));
    const std::vector<uint8_t> good = m_file;
    uint32_t length = 0;
    // Kept as an offset and not a pointer, so it can be applied to the damaged copies made below.
    const size_t chunkAt = static_cast<size_t>(FindChunk(good, "FEDS", &length) - good.data());
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>& file, size_t chunk, uint32_t* length);
        const char* message;
    };
    // The damage relies on the chunk's layout: the entry count at byte 4, then file offsets of the
    // entries from byte 8. An entry starts with the name's offset, followed by the info text's
    // offset. The third case points the second entry at the last 4 bytes of the file, too few for
    // those two words.
    const Case cases[] = {
        {"short chunk", [](std::vector<uint8_t>&, size_t, uint32_t* n) { *n = 6; }, "FEDS: chunk too short"},
        {"count past the chunk", [](std::vector<uint8_t>& f, size_t c, uint32_t*) { SetWord(&f[c + 4], 0x10000000u); },
         "FEDS: entry count runs past the chunk"},
        {"entry outside the file",
         [](std::vector<uint8_t>& f, size_t c, uint32_t*) { SetWord(&f[c + 12], static_cast<uint32_t>(f.size() - 4)); },
         "FEDS: effect entry outside the file"},
        {"name outside the file",
         [](std::vector<uint8_t>& f, size_t c, uint32_t*) { SetWord(&f[Word(&f[c + 8])], 0xFFFFFF00u); },
         "FEDS: effect name or info text outside the file"},
        {"text without its end",
         [](std::vector<uint8_t>& f, size_t c, uint32_t*) {
             // The file's last byte becomes a letter and the info text is made to start there, so
             // no terminating zero follows before the end. The start is inside the file, so
             // checking only the start would let it through.
             f.back() = 'x';
             SetWord(&f[Word(&f[c + 8]) + 4], static_cast<uint32_t>(f.size() - 1));
         },
         "FEDS: effect name or info text outside the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the types left by the good load or an earlier case, so that each case starts with
        // an empty map.
        Draw_ResetState();
        // A fresh copy for each case keeps one kind of damage from leaking into the next.
        std::vector<uint8_t> file = good;
        uint32_t n = length;
        c.damage(file, chunkAt, &n);
        // Overwrites the message of the previous case, which could otherwise satisfy the search
        // below.
        DataFile_LoadFailure("");
        // The whole file is passed along with the chunk because the offsets inside the chunk count
        // from the start of the file.
        EXPECT_FALSE(FEDS_Load(file.data() + chunkAt, n, file.data(), file.size()));
        EXPECT_NE(std::string(DataFile_Error()).find(c.message), std::string::npos) << DataFile_Error();
    }
    DataFile_LoadFailure("");
}

}  // namespace
