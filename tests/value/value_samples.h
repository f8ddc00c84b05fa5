// Sample values for table-driven tests of conversions, operators and
// comparison: a plain description (kind and payload) that a table can hold,
// turned into a real value that releases itself.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace samples {

enum class Shape { Plain, Text, NoRecordText, Array, NoRecordArray, Struct, Method };

struct Sample {
    Shape shape = Shape::Plain;
    uint32_t kind = VALUE_UNDEFINED;
    int64_t bits = 0;  // payload of plain kinds
    const char* text = nullptr;
};

inline Sample Real(double d) {
    return {Shape::Plain, VALUE_REAL, std::bit_cast<int64_t>(d), nullptr};
}
inline Sample Bool(double d) {
    Sample s = Real(d);
    s.kind = VALUE_BOOL;
    return s;
}
inline Sample Int32(int32_t i) { return {Shape::Plain, VALUE_INT32, static_cast<int64_t>(static_cast<uint32_t>(i)), nullptr}; }
inline Sample Int64(int64_t i) { return {Shape::Plain, VALUE_INT64, i, nullptr}; }
// Reference: payload (1 << 56) | (type << 32) | index.
inline Sample Ref(uint32_t type, uint32_t index) {
    return {Shape::Plain, VALUE_REF, static_cast<int64_t>((1ull << 56) | (uint64_t{type} << 32) | index), nullptr};
}
inline Sample Str(const char* text) { return {Shape::Text, VALUE_STRING, 0, text}; }
inline Sample StrNoRecord() { return {Shape::NoRecordText, VALUE_STRING, 0, nullptr}; }
inline Sample Undefined() { return {Shape::Plain, VALUE_UNDEFINED, 0, nullptr}; }
inline Sample Unset() { return {Shape::Plain, VALUE_UNSET, 0, nullptr}; }
inline Sample Ptr(int64_t address) { return {Shape::Plain, VALUE_PTR, address, nullptr}; }
inline Sample Kind(uint32_t kind) { return {Shape::Plain, kind, 0, nullptr}; }
inline Sample Array() { return {Shape::Array, VALUE_ARRAY, 0, nullptr}; }
inline Sample ArrayNoRecord() { return {Shape::NoRecordArray, VALUE_ARRAY, 0, nullptr}; }
inline Sample Struct() { return {Shape::Struct, VALUE_OBJECT, 0, nullptr}; }
inline Sample Method() { return {Shape::Method, VALUE_OBJECT, 0, nullptr}; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

inline std::ostream& operator<<(std::ostream& out, const Sample& s) {
    out << "kind " << s.kind;
    if (s.text) out << " \"" << s.text << "\"";
    if (s.shape == Shape::Plain) {
        if (s.kind == VALUE_REAL || s.kind == VALUE_BOOL) {
            out << " " << std::bit_cast<double>(s.bits);
        } else {
            out << " 0x" << std::hex << s.bits << std::dec;
        }
    }
    return out;
}

// The objects struct and method samples point at (they outlive every test).
inline ZMObjectBase* SharedStruct() {
    static ZMObjectBase object(OBJECT_KIND_STRUCT);
    return &object;
}
inline ZMObjectBase* SharedMethod() {
    static ZMObjectBase object(OBJECT_KIND_METHOD);
    return &object;
}

// A value made from a sample; releases itself. Arrays are made fresh with
// Array_Create (the test fixture frees them).
class Value {
public:
    explicit Value(const Sample& s) {
        RValue_InitUndefined(&m_value);
        switch (s.shape) {
            case Shape::Plain:
                m_value.v64 = s.bits;
                m_value.kind = s.kind;
                break;
            case Shape::Text:
                RValue_SetString(&m_value, s.text);
                break;
            case Shape::NoRecordText:
                m_value.str = nullptr;
                m_value.kind = VALUE_STRING;
                break;
            case Shape::Array:
                m_value.arr = Array_Create();
                m_value.kind = VALUE_ARRAY;
                break;
            case Shape::NoRecordArray:
                m_value.arr = nullptr;
                m_value.kind = VALUE_ARRAY;
                break;
            case Shape::Struct:
                m_value.obj = SharedStruct();
                m_value.kind = VALUE_OBJECT;
                break;
            case Shape::Method:
                m_value.obj = SharedMethod();
                m_value.kind = VALUE_OBJECT;
                break;
        }
    }
    // Takes over a value built elsewhere (for example a two-operand result).
    static Value Adopt(const RValue& raw) { return Value(raw); }
    Value(Value&& other) noexcept : m_value(other.m_value) { RValue_InitUndefined(&other.m_value); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value() { RValue_FreeIfNeeded(&m_value); }

    RValue* get() { return &m_value; }
    const RValue* get() const { return &m_value; }

private:
    explicit Value(const RValue& raw) : m_value(raw) {}
    RValue m_value;
};

// Checks kind word and payload against an expected sample: reals compare
// exactly (NaN matches NaN), strings by text.
inline ::testing::AssertionResult SameValue(const RValue* actual, const Sample& expected) {
    if (actual->kind != expected.kind)
        return ::testing::AssertionFailure() << "kind " << actual->kind << ", expected " << expected;
    switch (expected.kind) {
        case VALUE_REAL:
        case VALUE_BOOL: {
            const double want = std::bit_cast<double>(expected.bits);
            const bool same = (std::isnan(want) && std::isnan(actual->real)) || actual->real == want;
            if (!same) return ::testing::AssertionFailure() << "value " << actual->real << ", expected " << expected;
            break;
        }
        case VALUE_INT32:
            if (actual->v32 != static_cast<int32_t>(expected.bits))
                return ::testing::AssertionFailure() << "value " << actual->v32 << ", expected " << expected;
            break;
        case VALUE_INT64:
            if (actual->v64 != expected.bits)
                return ::testing::AssertionFailure() << "value " << actual->v64 << ", expected " << expected;
            break;
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(actual);
            if (!text || std::string(text) != (expected.text ? expected.text : ""))
                return ::testing::AssertionFailure() << "text " << (text ? text : "(none)") << ", expected " << expected;
            break;
        }
        default:
            if (expected.shape == Shape::Plain && actual->v64 != expected.bits)
                return ::testing::AssertionFailure() << "payload " << actual->v64 << ", expected " << expected;
            break;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace samples
