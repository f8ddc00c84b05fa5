// Layer begin/end scripts, the FX value, the layer's collector proxy and the
// dummy instance that runs layer scripts.
#include "engine/core/error.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_gc_proxy.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"

namespace {

// Stores a layer's begin and end scripts and its FX value, and keeps the objects they refer to
// reachable for the garbage collector. The setters go through StoreHeld, which makes a proxy for
// the layer when a struct or method value is first stored; the proxy stays a collector root until
// Layer_DetachProxy. A separate shared instance in the layer globals is made on demand and rooted
// in the same way until it is dropped.
bool IsStructValue(const RValue& v) { return RValue_Kind(&v) == VALUE_OBJECT; }

bool IsScriptReference(const RValue& v) {
    switch (RValue_Kind(&v)) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL: return true;
        case VALUE_OBJECT: return ZMObjectBase_IsMethod(v.obj);
        default: return false;
    }
}

// A number counts as a script from 0 up, so -1 passes the check in SetScript but reads here as no
// script.
bool HoldsScript(const RValue& v) {
    if (IsStructValue(v)) return ZMObjectBase_IsMethod(v.obj);
    return RValue_ToInt32(&v) >= 0;
}

Layer_GCProxy* EnsureProxy(CLayer* layer) {
    if (!layer->gcProxy) {
        layer->gcProxy = new Layer_GCProxy(layer);
        GC_AddRoot(layer->gcProxy);
    }
    return layer->gcProxy;
}

// Stores `value` into `slot` with the layer's proxy as the collector's holder.
void StoreHeld(CLayer* layer, RValue* slot, const RValue& value) {
    // Plain numbers need no proxy, so a layer gets one only with its first struct value.
    if (IsStructValue(value)) EnsureProxy(layer);
    if (layer->gcProxy) GC_PushContext(layer->gcProxy);
    RValue copy;
    RValue_CopyConstruct(&copy, &value);  // value may live in slot itself
    RValue_FreeIfNeeded(slot);
    *slot = copy;
    if (layer->gcProxy) {
        if (IsStructValue(*slot)) GC_WriteBarrier(layer->gcProxy, slot->obj);
        GC_PopContext(1);
    }
}

void SetScript(CLayer* layer, RValue* slot, const RValue& value, const char* builtinName) {
    // A refused value leaves the slot as it was.
    if (!IsScriptReference(value)) {
        ReportError("%s :: invalid script reference", builtinName);
        return;
    }
    StoreHeld(layer, slot, value);
}

}  // namespace

void CLayer::SetBeginScript(const RValue& value) { SetScript(this, &beginScript, value, "layer_script_begin"); }
void CLayer::SetEndScript(const RValue& value) { SetScript(this, &endScript, value, "layer_script_end"); }
bool CLayer::HasBeginScript() const { return HoldsScript(beginScript); }
bool CLayer::HasEndScript() const { return HoldsScript(endScript); }
void CLayer::SetEffect(const RValue& value) { StoreHeld(this, &effect, value); }

void Layer_DetachProxy(CLayer* layer) {
    if (!layer || !layer->gcProxy) return;
    // The proxy is not deleted here and may outlive the layer until it is collected, so its back
    // pointer is cleared first.
    layer->gcProxy->m_layer = nullptr;
    GC_RemoveRoot(layer->gcProxy);
    layer->gcProxy = nullptr;
}

// --- the layer-script instance -----------------------------------------------------------

CInstance* Layer_GetScriptInstance() { return Layer_Globals().scriptInstance; }

CInstance* Layer_MakeScriptInstance() {
    const int32_t internal = Object_InternalIndex();
    // A negative internal index falls back to object 0.
    return new CInstance(0.0f, 0.0f, 0, internal >= 0 ? internal : 0, false);
}

void Layer_EnsureScriptInstance() {
    LayerGlobals& g = Layer_Globals();
    // Repeat calls keep the same instance, so callers need not check first.
    if (g.scriptInstance) return;
    g.scriptInstance = Layer_MakeScriptInstance();
    // Held as a root while the layer code points at it.
    GC_AddRoot(g.scriptInstance);
}

void Layer_DropScriptInstance() {
    LayerGlobals& g = Layer_Globals();
    if (!g.scriptInstance) return;
    // Left to the collector (unless the collector's roots are gone already).
    GCObjectContainer* roots = GC_GetRootContainer();
    if (roots && roots->Contains(g.scriptInstance)) GC_RemoveRoot(g.scriptInstance);
    g.scriptInstance = nullptr;
}
