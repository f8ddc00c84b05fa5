// JSON: json_parse / json_stringify over a table of documents, the marked
// strings, json_decode / json_encode with maps and lists, and malformed text.
#include <gtest/gtest.h>

#include <json-c/json.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "engine/stdlib/ds/ds_registry.h"
#include "engine/memory/hash_map.h"
#include "engine/stdlib/json_convert.h"
#include "engine/stdlib/json_reader.h"
#include "engine/value/variable_names.h"
#include "engine/value/object_base.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

using JsonTest = DsTest;

// Parse then stringify: the text json-c prints back.
TEST_F(JsonTest, ParseAndStringifyRoundTrip) {
    // The expected text differs from the input where parsing changes a value: numbers gain a
    // decimal part, and true and false come back as 1.0 and 0.0. A marked string with bad digits
    // or a missing end mark stays an ordinary string.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"[1,2.5,\"x\"]", "[1.0,2.5,\"x\"]"},
        {"{\"a\":{\"b\":[true,false,null]}}", "{\"a\":{\"b\":[1.0,0.0,null]}}"},
        {"[\"@@nan$$\",\"@@infinity$$\",\"@@-infinity$$\"]", "[\"@@nan$$\",\"@@infinity$$\",\"@@-infinity$$\"]"},
        {"[3000000000,-2147483647]", "[3000000000.0,-2147483647.0]"},
        {"[\"@i64@20000000000001$i64$\"]", "[\"@i64@20000000000001$i64$\"]"},
        {"[\"\\u00e9\\u4e2d\"]", "[\"\xC3\xA9\xE4\xB8\xAD\"]"},
        {"[\"@i64@zz$i64$\",\"@i64@1$i64\"]", "[\"@i64@zz$i64$\",\"@i64@1$i64\"]"},
        {"\"plain\"", "\"plain\""},
    };
    for (const Case& c : cases) {
        const CValue value = Call("json_parse", {Text(c.in)});
        EXPECT_EQ(std::string(Call("json_stringify", {value}).text()), c.out) << c.in;
    }
}

// A text naming a value's kind and exact content, struct members in the
// struct's own walk order.
std::string Describe(const RValue* value) {
    char buffer[64];
    // The mask removes bits that are not part of the kind, so two values that differ only there
    // get the same description.
    switch (value->kind & KIND_MASK) {
        case VALUE_REAL: {
            // Comparing bits is stricter than comparing numbers: 0.0 and -0.0 differ here, and a
            // NaN matches another one with the same bits. Printed decimals could hide a rounding
            // difference in the last place.
            uint64_t bits = 0;
            std::memcpy(&bits, &value->real, sizeof bits);
            std::snprintf(buffer, sizeof buffer, "r%016" PRIx64, bits);
            return buffer;
        }
        case VALUE_INT64: return "i" + std::to_string(value->v64);
        // A JSON null is a null pointer value, which is distinct from undefined; the two must not
        // share a description.
        case VALUE_PTR: return value->ptr == nullptr ? "null" : "ptr";
        case VALUE_UNDEFINED: return "undefined";
        case VALUE_STRING: return "\"" + std::string(RValue_GetStringOrEmpty(value)) + "\"";
        case VALUE_ARRAY: {
            std::string text = "[";
            // Calls itself for nested values. The comma after the last element does no harm, since
            // both sides of a comparison are written alike.
            for (int32_t i = 0; i < value->arr->m_length; ++i) text += Describe(&value->arr->m_elements[i]) + ",";
            return text + "]";
        }
        case VALUE_OBJECT: {
            std::string text = "{";
            // A struct may have no member table at all, and is then described as empty.
            if (value->obj->m_yyvarsMap != nullptr) {
                value->obj->m_yyvarsMap->ForEach([&](auto& e) {
                    text += std::string(Variable_GetName(nullptr, e.k)) + ":" + Describe(e.v) + ",";
                });
            }
            return text + "}";
        }
        default: return "kind" + std::to_string(value->kind & KIND_MASK);
    }
}

// The direct reader builds exactly what json-c's document converts to.
TEST_F(JsonTest, DirectReaderMatchesJsonCConversion) {
    // The rows sit on borders: both sides of 2147483647, the largest and smallest doubles,
    // repeated keys, escapes, bytes that are not valid UTF-8, and marked strings with good and bad
    // contents.
    const char* documents[] = {
        "[]",
        "{}",
        " \t\r\n[ 1 , -2 , 0 , 2147483647 , -2147483647 , 2147483648 , -2147483648 , 999999999999999999 ] ",
        "[0.5,-0.0,1e3,1E-3,2.5e+2,123456.789e-2,0.1,1.7976931348623157e308,5e-324]",
        "[true,false,null,\"\",[],{},[[]],{\"a\":{}}]",
        "{\"a\":1,\"b\":\"two\",\"c\":[3],\"d\":{\"e\":null},\"x\":4,\"y\":5,\"id\":6}",
        "{\"k\":1,\"k\":{\"n\":2},\"j\":3,\"k\":\"last\"}",
        "[\"tab\\tnew\\nquote\\\"back\\\\slash\\/\\b\\f\\r\",\"\\u0041\\u00e9\\u4e2d\\uFFFF\"]",
        "[\"caf\xC3\xA9 \xE4\xB8\xAD\",\"\x7F\",\"\xFF\xFE \xC3\"]",
        "[\"@@nan$$\",\"@@infinity$$\",\"@@-infinity$$\",\"@i64@20000000000001$i64$\",\"@i64@zz$i64$\"]",
        "[\"@i64@ffffffffffffffff$i64$\",\"@@nan$$ \",\"@i64@$i64$\",\"@i64@1$i64\"]",
        "{\"outer\":{\"inner\":{\"deepest\":[{\"k\":[1,{\"k2\":2}]}]}},\"after\":true}",
    };
    for (const char* document : documents) {
        CValue direct;
        // The direct reader itself must accept the document. If it declined, json_parse would fall
        // back to json-c and there would be nothing to compare.
        ASSERT_TRUE(JSON_ReadDocument(document, direct.raw())) << document;
        json_object* json = JSON_Tokenise(document);
        ASSERT_NE(json, nullptr) << document;
        CValue converted;
        JSON_ToValue(json, converted.raw());
        // Releases the json-c tree before the comparison, so the converted value has to stand on
        // its own.
        json_object_put(json);
        EXPECT_EQ(Describe(direct.raw()), Describe(converted.raw())) << document;
    }
}

// Generated documents of every shape of number, escape and nesting: the
// direct reader and json-c's conversion agree on each.
TEST_F(JsonTest, DirectReaderMatchesJsonCOnGeneratedDocuments) {
    // The fixed seed gives the same documents on each run of a build, so a failure can be
    // repeated.
    std::mt19937 random(11);
    // Gives a number from 0 to n - 1, so n must be positive.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + pick(10));
        return text;
    };
    // A std::function captured by reference lets the generator call itself for elements and
    // members.
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        // Beyond depth 4 only the first four cases remain, which are scalars. This bounds the
        // nesting and makes the recursion end.
        switch (depth > 4 ? pick(4) : pick(6)) {
            case 0: {
                std::string number = pick(2) ? "-" : "";
                // The first digit is 1 to 9 and at most 17 follow, so there are no leading zeros
                // and at most 18 digits, which fit in 64 bits. Longer numbers and forms such as 01
                // are left to json-c and would fail the assertion below.
                number += std::to_string(1 + pick(9)) + digits(pick(18));
                return number;
            }
            case 1: {
                std::string number = pick(2) ? "-" : "";
                // At least one digit follows the point, as the grammar demands. The whole part has
                // at most three digits and the exponent at most two, so the value stays far inside
                // the range of a double.
                number += (pick(3) == 0 ? "0" : std::to_string(1 + pick(9)) + digits(pick(3))) + "." + digits(1 + pick(20));
                if (pick(2)) number += std::string(pick(2) ? "e" : "E") + (pick(2) ? "-" : "+") + digits(1 + pick(2));
                return number;
            }
            case 2: {
                // The escapes are doubled for C++, so the document contains a backslash and a
                // letter. pick(10) below must match the number of pieces.
                static const char* pieces[] = {"a", "\\n", "\\\"", "\\u00fc", "\\u20AC", "\xC3\xA9", " ", "\\/", "\\\\", "@"};
                std::string text = "\"";
                for (int i = pick(6); i > 0; --i) text += pieces[pick(10)];
                return text + "\"";
            }
            case 3: return pick(3) == 0 ? "true" : (pick(2) ? "false" : "null");
            case 4: {
                std::string text = "[";
                // The comma is left out when i reaches 1, the last element, because the direct
                // reader declines a trailing comma.
                for (int i = pick(5); i > 0; --i) text += value(depth + 1) + (i > 1 ? "," : "");
                return text + "]";
            }
            default: {
                std::string text = "{";
                // There are only eight possible names for up to four members, so repeated keys
                // turn up and both ways must treat them alike.
                for (int i = pick(5); i > 0; --i)
                    text += "\"m" + std::to_string(pick(8)) + "\" : " + value(depth + 1) + (i > 1 ? ", " : "");
                return text + "}";
            }
        }
    };
    for (int round = 0; round < 300; ++round) {
        // The outer array is needed, because the direct reader declines a bare number or string.
        const std::string document = "[" + value(0) + "," + value(0) + "]";
        CValue direct;
        ASSERT_TRUE(JSON_ReadDocument(document.c_str(), direct.raw())) << document;
        json_object* json = JSON_Tokenise(document.c_str());
        ASSERT_NE(json, nullptr) << document;
        CValue converted;
        JSON_ToValue(json, converted.raw());
        json_object_put(json);
        ASSERT_EQ(Describe(direct.raw()), Describe(converted.raw())) << document;
    }
}

// Text outside the plain grammar goes to json-c, which accepts some of it and
// rejects the rest exactly as before.
TEST_F(JsonTest, DirectReaderLeavesOtherTextToJsonC) {
    // One level more than the 100 that MalformedTextReportsAndBuildsNothing parses. The direct
    // reader declines it, yet json_parse still accepts it through json-c.
    std::string deep(101, '[');
    deep += std::string(101, ']');
    // The flag is about the full parse with its fallback. The direct reader declines each of these
    // rows, including the ones marked true.
    struct Case {
        std::string text;
        bool parses;  // by json_parse
    } cases[] = {
        {"5", true},
        {"\"plain\"", true},
        {"[1,]", true},
        {"[1] x", true},
        {"[01]", true},
        {"[-0]", true},
        {"[12345678901234567890]", true},
        {"[1e999]", true},
        {"/* note */ [1]", true},
        {"['single']", true},
        {"[NaN]", true},
        {"[\"\\ud83d\\ude00\"]", true},
        {"[\"a\\u0000b\"]", true},
        {"[\"raw\ttab\"]", true},
        {"[\"bad \\x escape\"]", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"[TRUE]", true},
        {"[tru]", false},
        {"{\"a\":1", false},
        {"[\"open", false},
        {"", false},
        {deep, true},
    };
    for (const Case& c : cases) {
        CValue direct;
        EXPECT_FALSE(JSON_ReadDocument(c.text.c_str(), direct.raw())) << c.text;
        // Declining must leave the output undefined even when part of the text was already read,
        // as in "[1 2]". Otherwise the fallback would start from a half-built value.
        EXPECT_TRUE(direct.isUndefined()) << c.text;
        CValue parsed;
        EXPECT_EQ(JSON_ParseText(parsed.raw(), c.text.c_str()), c.parses) << c.text;
        json_object* json = JSON_Tokenise(c.text.c_str());
        CValue converted;
        // For rejected text there is no tree and the converted value stays undefined. The
        // comparison below then also checks that a failed parse leaves its output undefined.
        if (json != nullptr) JSON_ToValue(json, converted.raw());
        // json_object_put accepts null, so rejected text needs no branch of its own.
        json_object_put(json);
        EXPECT_EQ(Describe(parsed.raw()), Describe(converted.raw())) << c.text;
    }
}

TEST_F(JsonTest, ParsedValuesHaveTheScriptKinds) {
    const CValue value = Call("json_parse", {Text("[true,5,3000000000,\"@@nan$$\",null,{\"k\":1}]")});
    ASSERT_TRUE(value.isArray());
    // Booleans become reals: true is 1 and not a separate kind.
    EXPECT_EQ(value[0].kind(), VALUE_REAL);
    EXPECT_EQ(value[0].real(), 1);
    EXPECT_EQ(value[1].kind(), VALUE_REAL);
    // 5 is stored as a real, but 3000000000 exceeds the 32-bit range and is kept as a 64-bit
    // integer.
    EXPECT_EQ(value[2].kind(), VALUE_INT64);
    EXPECT_EQ(value[2].toInt64(), 3000000000LL);
    EXPECT_TRUE(std::isnan(value[3].real()));
    // Null inside an array is a null pointer value and not undefined.
    EXPECT_EQ(value[4].kind(), VALUE_PTR);
    EXPECT_TRUE(value[5].isObject());
}

TEST_F(JsonTest, StringifyMarksWhatJsonCannotHold) {
    CValue wide;
    // 2 to the power 53 plus 1 is the first whole number that a double cannot hold, so it is
    // written as marked hexadecimal text. 2 to the power 40 is exact in a double and is written as
    // a plain number.
    RValue_InitInt64(wide.raw(), (int64_t(1) << 53) + 1);
    CValue exact;
    RValue_InitInt64(exact.raw(), int64_t(1) << 40);
    struct Case {
        CValue value;
        const char* text;
    } cases[] = {
        {wide, "\"@i64@20000000000001$i64$\""},
        {exact, "1099511627776.0"},
        {CValue(std::nan("")), "\"@@nan$$\""},
        {CValue(-HUGE_VAL), "\"@@-infinity$$\""},
        {CValue(), "null"},
        {CValue(true), "true"},
    };
    // A boolean made in script is written as true, unlike one that came from json_parse, which is
    // a real by then.
    for (const Case& c : cases) EXPECT_EQ(std::string(Call("json_stringify", {c.value}).text()), c.text) << c.text;
    // The marked text turns back into the same 64-bit integer, even as the whole document and not
    // inside an array.
    const CValue back = Call("json_parse", {Text("\"@i64@20000000000001$i64$\"")});
    EXPECT_EQ(back.kind(), VALUE_INT64);
    EXPECT_EQ(back.toInt64(), (int64_t(1) << 53) + 1);
}

TEST_F(JsonTest, AStructHoldingItselfWritesNullThere) {
    CValue object = Call("json_parse", {Text("{\"n\":1}")});
    ASSERT_TRUE(object.isObject());
    // The struct now refers to itself. Writing must notice that it is already inside this struct,
    // or it would never end.
    object.object()->AddRValue("self", object.raw(), 0);
    EXPECT_EQ(std::string(Call("json_stringify", {object}).text()), "{\"n\":1.0,\"self\":null}");
    object.object()->AddReal("self", 0, 0);  // breaks the cycle for the collector
}

TEST_F(JsonTest, MalformedTextReportsAndBuildsNothing) {
    // 200 levels are over the limit, while the 100 levels at the end of this test are accepted.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    // A bare null is reported as an error as well, although null within an array or object is
    // fine.
    for (const std::string& text : {std::string("{\"a\":"), std::string("{\"a\" 1}"), std::string("tru"),
                                     std::string("null"), deep}) {
        EXPECT_EQ(ReportOf([&] { Call("json_parse", {Text(text.c_str())}); }), "JSON parse error") << text;
    }
    EXPECT_EQ(ReportOf([&] { Call("json_parse", {5.0}); }), "json_parse : expects a string argument");
    EXPECT_EQ(ReportOf([&] { Call("json_stringify", {}); }), "json_stringify expects a parameter");
    // Empty text gives undefined, unlike the broken texts above, which report an error.
    EXPECT_TRUE(Call("json_parse", {Text("")}).isUndefined());
    // Deep but within the limit parses.
    std::string nested(100, '[');
    nested += std::string(100, ']');
    EXPECT_TRUE(Call("json_parse", {Text(nested.c_str())}).isArray());
}

TEST_F(JsonTest, DecodeBuildsMarkedMapsAndLists) {
    // Unlike json_parse, this builds registry maps and lists. The parent holds the index of a
    // nested one together with a mark that tells what it is.
    const CValue map = Call("json_decode", {Text("{\"list\":[1,{\"x\":null}],\"big\":3000000000,\"n\":null}")});
    ASSERT_EQ(map.kind(), VALUE_REF);
    EXPECT_TRUE(Call("ds_map_is_list", {map, Text("list")}).truth());
    // The number is clamped to the largest 32-bit integer here, while json_parse keeps 3000000000
    // as it is.
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("big")}).real(), 2147483647);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("n")}).kind(), VALUE_PTR);
    const CValue list = Call("ds_map_find_value", {map, Text("list")});
    EXPECT_TRUE(Call("ds_list_is_map", {list, 1.0}).truth());
    const CValue inner = Call("ds_list_find_value", {list, 1.0});
    EXPECT_TRUE(Call("ds_map_find_value", {inner, Text("x")}).kind() == VALUE_PTR);
    // The members come out in another order than the text had, so the expected string depends on
    // how the map walks its entries.
    EXPECT_EQ(std::string(Call("json_encode", {map}).text()),
              "{\"n\":null,\"big\":2147483647.0,\"list\":[1.0,{\"x\":null}]}");
    // Destroying the outer map also destroys the marked list and the map inside that list. Indices
    // taken from a decoded document must not be used after this.
    Call("ds_map_destroy", {map});
    EXPECT_FALSE(DS_Exists(DS_KIND_LIST, IndexOf(list)));
    EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(inner)));
}

TEST_F(JsonTest, DecodeKeepsNonObjectsUnderDefault) {
    // Text that is not an object goes under the key "default". A list is stored as a real index,
    // so only the mark tells "[1,null]" from the plain number 5.
    struct Case {
        const char* text;
        uint32_t kind;
        bool isList;
    } cases[] = {{"not json", VALUE_STRING, false}, {"[1,null]", VALUE_REAL, true}, {"5", VALUE_REAL, false}};
    for (const Case& c : cases) {
        const CValue map = Call("json_decode", {Text(c.text)});
        EXPECT_EQ(Call("ds_map_find_value", {map, Text("default")}).kind(), c.kind) << c.text;
        EXPECT_EQ(Call("ds_map_is_list", {map, Text("default")}).truth(), c.isList) << c.text;
    }
    const CValue list = Call("ds_map_find_value", {Call("json_decode", {Text("{\"a\":[null]}")}), Text("a")});
    // Null inside a decoded list reads as undefined, whereas null in a decoded map keeps the
    // pointer kind.
    EXPECT_TRUE(Call("ds_list_find_value", {list, 0.0}).isUndefined());
    const int32_t mapsBefore = DS_Maps().Used();
    // An argument that is not a string gives the index -1 and creates no map, so there is nothing
    // to destroy.
    const CValue none = Call("json_decode", {5.0});
    EXPECT_EQ(IndexOf(none), -1);
    EXPECT_EQ(DS_Maps().Used(), mapsBefore);
}

TEST_F(JsonTest, EncodeWritesNumberKeysAsText) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_add", {map, 2.5, Text("half")});
    Call("ds_map_add", {map, 5.0, Text("five")});
    const std::string text = Call("json_encode", {map}).text();
    // A fractional key is written with two decimals and a whole one with none: 2.5 gives "2.50"
    // and 5 gives "5". Searching for each pair keeps the check independent of the order of
    // entries.
    EXPECT_NE(text.find("\"2.50\":\"half\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"5\":\"five\""), std::string::npos) << text;
    // No map has index 99, and the result is an empty string and not an empty object.
    EXPECT_EQ(std::string(Call("json_encode", {99.0}).text()), "");
    // The second argument asks for formatted output, which contains line breaks.
    EXPECT_NE(std::string(Call("json_encode", {map, true}).text()).find('\n'), std::string::npos);
}

TEST_F(JsonTest, DecodeToMapHelper) {
    // A second argument of -1 asks for a new map. Text that ends early gives -1 instead of an
    // index.
    EXPECT_EQ(JSON_DecodeToMap("{\"a\":", -1), -1);
    const int32_t index = JSON_DecodeToMap("{\"a\":1}", -1);
    ASSERT_GE(index, 0);
    // With an existing index the members are added to that map and the result is -1 even though it
    // worked, as the size of 2 shows. A caller that passes an index cannot read -1 as failure.
    EXPECT_EQ(JSON_DecodeToMap("{\"b\":2}", index), -1);
    EXPECT_EQ(Call("ds_map_size", {static_cast<double>(index)}).real(), 2);
    std::string text;
    EXPECT_TRUE(JSON_EncodeMap(index, &text));
    // This helper puts spaces around braces and after separators, unlike the json_encode builtin.
    EXPECT_EQ(text, "{ \"b\": 2.0, \"a\": 1.0 }");
    // An index without a map gives false, so callers can tell that from an empty map.
    EXPECT_FALSE(JSON_EncodeMap(index + 1, &text));
}

}  // namespace
