// Base of every script-visible object (structs, instances, methods, weak
// references, array wrappers). For now it carries only what values need: the
// object kind and the collector's bookkeeping of the arrays it wraps.
#pragma once

#include <cstdint>

struct RefArray;

enum ObjectKind : int32_t {
    OBJECT_KIND_STRUCT = 0,
    OBJECT_KIND_INSTANCE = 1,
    OBJECT_KIND_ACCESSOR_PAIR = 2,
    OBJECT_KIND_METHOD = 3,
    OBJECT_KIND_PROPERTY = 4,
    OBJECT_KIND_ARRAY = 5,
    OBJECT_KIND_WEAKREF = 6,
    OBJECT_KIND_CONTAINER = 7,
    OBJECT_KIND_NATIVE_PROTOTYPE = 29,
};

class ZMObjectBase {
public:
    explicit ZMObjectBase(int32_t kind = OBJECT_KIND_STRUCT) : m_kind(kind) {}
    virtual ~ZMObjectBase() = default;
    ZMObjectBase(const ZMObjectBase&) = delete;
    ZMObjectBase& operator=(const ZMObjectBase&) = delete;

    int32_t m_kind;
};

inline bool ZMObjectBase_IsMethod(const ZMObjectBase* obj) { return obj && obj->m_kind == OBJECT_KIND_METHOD; }

// The collector's handle on an array: owns exactly one RefArray for its whole life.
class GCArrayThing : public ZMObjectBase {
public:
    GCArrayThing();
    ~GCArrayThing() override;

    RefArray* m_array;
};
