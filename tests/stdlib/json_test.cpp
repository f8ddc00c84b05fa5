// JSON: json_parse / json_stringify over a table of documents, the marked
// strings, json_decode / json_encode with maps and lists, and malformed text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/stdlib/ds_registry.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/object_base.h"
#include "tests/stdlib/ds_fixture.h"

namespace {

using JsonTest = DsTest;

// Parse then stringify: the text json-c prints back.
TEST_F(JsonTest, ParseAndStringifyRoundTrip) {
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

TEST_F(JsonTest, ParsedValuesHaveTheScriptKinds) {
    const CValue value = Call("json_parse", {Text("[true,5,3000000000,\"@@nan$$\",null,{\"k\":1}]")});
    ASSERT_TRUE(value.isArray());
    EXPECT_EQ(value[0].kind(), VALUE_REAL);
    EXPECT_EQ(value[0].real(), 1);
    EXPECT_EQ(value[1].kind(), VALUE_REAL);
    EXPECT_EQ(value[2].kind(), VALUE_INT64);
    EXPECT_EQ(value[2].toInt64(), 3000000000LL);
    EXPECT_TRUE(std::isnan(value[3].real()));
    EXPECT_EQ(value[4].kind(), VALUE_PTR);
    EXPECT_TRUE(value[5].isObject());
}

TEST_F(JsonTest, StringifyMarksWhatJsonCannotHold) {
    CValue wide;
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
    for (const Case& c : cases) EXPECT_EQ(std::string(Call("json_stringify", {c.value}).text()), c.text) << c.text;
    const CValue back = Call("json_parse", {Text("\"@i64@20000000000001$i64$\"")});
    EXPECT_EQ(back.kind(), VALUE_INT64);
    EXPECT_EQ(back.toInt64(), (int64_t(1) << 53) + 1);
}

TEST_F(JsonTest, AStructHoldingItselfWritesNullThere) {
    CValue object = Call("json_parse", {Text("{\"n\":1}")});
    ASSERT_TRUE(object.isObject());
    object.object()->AddRValue("self", object.raw(), 0);
    EXPECT_EQ(std::string(Call("json_stringify", {object}).text()), "{\"n\":1.0,\"self\":null}");
    object.object()->AddReal("self", 0, 0);  // breaks the cycle for the collector
}

TEST_F(JsonTest, MalformedTextReportsAndBuildsNothing) {
    std::string deep(200, '[');
    deep += std::string(200, ']');
    for (const std::string& text : {std::string("{\"a\":"), std::string("{\"a\" 1}"), std::string("tru"),
                                     std::string("null"), deep}) {
        EXPECT_EQ(ReportOf([&] { Call("json_parse", {Text(text.c_str())}); }), "JSON parse error") << text;
    }
    EXPECT_EQ(ReportOf([&] { Call("json_parse", {5.0}); }), "json_parse : expects a string argument");
    EXPECT_EQ(ReportOf([&] { Call("json_stringify", {}); }), "json_stringify expects a parameter");
    EXPECT_TRUE(Call("json_parse", {Text("")}).isUndefined());
    // Deep but within the limit parses.
    std::string nested(100, '[');
    nested += std::string(100, ']');
    EXPECT_TRUE(Call("json_parse", {Text(nested.c_str())}).isArray());
}

TEST_F(JsonTest, DecodeBuildsMarkedMapsAndLists) {
    const CValue map = Call("json_decode", {Text("{\"list\":[1,{\"x\":null}],\"big\":3000000000,\"n\":null}")});
    ASSERT_EQ(map.kind(), VALUE_REF);
    EXPECT_TRUE(Call("ds_map_is_list", {map, Text("list")}).truth());
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("big")}).real(), 2147483647);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("n")}).kind(), VALUE_PTR);
    const CValue list = Call("ds_map_find_value", {map, Text("list")});
    EXPECT_TRUE(Call("ds_list_is_map", {list, 1.0}).truth());
    const CValue inner = Call("ds_list_find_value", {list, 1.0});
    EXPECT_TRUE(Call("ds_map_find_value", {inner, Text("x")}).kind() == VALUE_PTR);
    EXPECT_EQ(std::string(Call("json_encode", {map}).text()),
              "{\"n\":null,\"big\":2147483647.0,\"list\":[1.0,{\"x\":null}]}");
    Call("ds_map_destroy", {map});
    EXPECT_FALSE(DS_Exists(DS_KIND_LIST, IndexOf(list)));
    EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(inner)));
}

TEST_F(JsonTest, DecodeKeepsNonObjectsUnderDefault) {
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
    EXPECT_TRUE(Call("ds_list_find_value", {list, 0.0}).isUndefined());
    const int32_t mapsBefore = DS_Maps().Used();
    const CValue none = Call("json_decode", {5.0});
    EXPECT_EQ(IndexOf(none), -1);
    EXPECT_EQ(DS_Maps().Used(), mapsBefore);
}

TEST_F(JsonTest, EncodeWritesNumberKeysAsText) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_add", {map, 2.5, Text("half")});
    Call("ds_map_add", {map, 5.0, Text("five")});
    const std::string text = Call("json_encode", {map}).text();
    EXPECT_NE(text.find("\"2.50\":\"half\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"5\":\"five\""), std::string::npos) << text;
    EXPECT_EQ(std::string(Call("json_encode", {99.0}).text()), "");
    EXPECT_NE(std::string(Call("json_encode", {map, true}).text()).find('\n'), std::string::npos);
}

TEST_F(JsonTest, DecodeToMapHelper) {
    EXPECT_EQ(JSON_DecodeToMap("{\"a\":", -1), -1);
    const int32_t index = JSON_DecodeToMap("{\"a\":1}", -1);
    ASSERT_GE(index, 0);
    EXPECT_EQ(JSON_DecodeToMap("{\"b\":2}", index), -1);
    EXPECT_EQ(Call("ds_map_size", {static_cast<double>(index)}).real(), 2);
    std::string text;
    EXPECT_TRUE(JSON_EncodeMap(index, &text));
    EXPECT_EQ(text, "{ \"b\": 2.0, \"a\": 1.0 }");
    EXPECT_FALSE(JSON_EncodeMap(index + 1, &text));
}

}  // namespace
