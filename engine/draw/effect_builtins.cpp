// The fx_* builtins: creating FX objects and reading and writing their
// parameters and single-layer flag.
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/effects.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Gives scripts access to FX objects. The builtins first write a fallback into `result`, then
// check the argument count and the FX argument, so an early return always leaves a defined value.
// Parameter values are plain members of the instance's `effectObject`, while the type's `params`
// list decides which names exist and in what order. The filter pass looks those members up again
// whenever it draws, so a value set here needs no further step to reach the shader.
constexpr const char kSingleLayer[] = "qxAffectsSingleLayerOnly";


// Releases what `result` held before overwriting it, so a builtin may call this twice, as
// F_FxGetSingleLayer does with its default and then the real answer.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

bool Count(int argc, int expected, const char* name) {
    if (argc == expected) return true;
    ReportError("%s() - wrong number of arguments", name);
    return false;
}

// The FX object of argument `position`, else the error `message` and null.
EffectInstance* FxArg(RValue* args, int position, const char* name, const char* message) {
    EffectInstance* fx = Effect_InstanceOf(&args[position]);
    if (fx == nullptr) ReportError("%s() - %s", name, message);
    return fx;
}

// Exact, case-sensitive search; the first match wins if a name is declared twice. Going through it
// keeps scripts to declared parameters: a hook member such as "step" is not reachable through
// fx_set_parameter unless the type declares that name.
const EffectParameter* FindParameter(const EffectInstance* fx, const char* name) {
    if (fx->type == nullptr || name == nullptr) return nullptr;
    for (int32_t i = 0; i < fx->type->paramCount; ++i) {
        const EffectParameter& p = fx->type->params[i];
        if (p.name != nullptr && std::strcmp(p.name, name) == 0) return &p;
    }
    return nullptr;
}

// Does nothing when the object, the name or the variable id is missing. Both the creation of the
// slot and the assignment run inside the collector scope of the object written to.
void SetMember(ZMObjectBase* object, const char* name, const RValue* value) {
    if (object == nullptr || name == nullptr) return;
    const int32_t id = Variable_GetId(object, name);
    if (id < 0) return;
    GCContextScope context(object);
    RValue* slot = object->GetOrCreateVar(id);
    if (slot != nullptr) RValue_Assign(slot, value);
}

// Sets `result` to undefined before the lookup, so an absent member reads as undefined and not as
// the caller's -1.
void CopyMemberTo(RValue* result, ZMObjectBase* object, const char* name) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    if (const RValue* member = Effect_FindMember(object, name)) RValue_CopyConstruct(result, member);
}

BUILTIN(ParameterObjectToString) {
    RValue_FreeIfNeeded(result);
    RValue_SetString(result, "EffectParameterObject");
}

// "[[EffectParameterObject]]", made again when the collector has freed it.
ZMObjectBase* ParameterPrototype() {
    DrawPrototypeHolder& p = Draw_State().parameterPrototype;
    if (p.object != nullptr && p.epoch != GC_RootEpoch()) p.object = nullptr;
    if (p.object == nullptr) {
        RValue value;
        JS_NewObject(&value);
        ZMObjectBase* proto = value.obj;
        proto->m_class = "[[EffectParameterObject]]";
        ZMObjectBase* toString = JS_CreateNativeFunction(ParameterObjectToString, 0, false);
        {
            GCContextScope context(proto);
            proto->AddObject("toString", toString, 0);
        }
        // The epoch is read after the root is added and stored with the pointer. The check at the
        // top compares the two numbers and drops a stale pointer without dereferencing it.
        GC_AddRoot(proto);
        p.object = proto;
        p.epoch = GC_RootEpoch();
    }
    return p.object;
}

// --- builtins ------------------------------------------------------------------------------

BUILTIN(F_FxCreate) {
    SetReal(result, -1);
    if (!Count(argc, 1, "fx_create")) return;
    const char* name = RValue_GetStringOrNull(&args[0]);
    EffectInstance* fx = EffectsManager_CreateEffect(name);
    if (fx == nullptr) return;
    // The -1 already in `result` is a plain real that owns nothing, so the fields can be
    // overwritten without a release.
    result->obj = fx;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

BUILTIN(F_FxGetName) {
    SetReal(result, -1);
    if (!Count(argc, 1, "fx_get_name")) return;
    EffectInstance* fx = FxArg(args, 0, "fx_get_name", "parameter should be an FX object");
    if (fx == nullptr || fx->type == nullptr || fx->type->name == nullptr) return;
    RValue_SetString(result, fx->type->name);
}

BUILTIN(F_FxGetParameterNames) {
    SetReal(result, -1);
    if (!Count(argc, 1, "fx_get_parameter_names")) return;
    EffectInstance* fx = FxArg(args, 0, "fx_get_parameter_names", "parameter should be an FX object");
    // A type without parameters answers -1, not an empty array, so scripts have to test the result
    // before indexing it.
    if (fx == nullptr || fx->type == nullptr || fx->type->paramCount <= 0) return;
    RefArray* array = Array_Create();
    Array_Resize(array, fx->type->paramCount);
    // Element i is the name of parameter i, with an empty string for a null name. The m_length
    // test keeps the writes inside the array should it be shorter than asked for.
    for (int32_t i = 0; i < fx->type->paramCount && i < array->m_length; ++i) {
        RValue_InitUnset(&array->m_elements[i]);
        RValue_SetString(&array->m_elements[i], fx->type->params[i].name ? fx->type->params[i].name : "");
    }
    result->arr = array;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
}

BUILTIN(F_FxGetParameter) {
    SetReal(result, -1);
    if (!Count(argc, 2, "fx_get_parameter")) return;
    EffectInstance* fx = FxArg(args, 0, "fx_get_parameter", "first parameter should be an FX object");
    if (fx == nullptr) return;
    const EffectParameter* p = FindParameter(fx, RValue_GetStringOrNull(&args[1]));
    if (p == nullptr) return;
    // Two different misses: a name the type does not declare has already returned -1, while a
    // declared parameter whose member was never set gives undefined.
    CopyMemberTo(result, fx->effectObject, p->name);
}

BUILTIN(F_FxGetParameters) {
    SetReal(result, -1);
    if (!Count(argc, 1, "fx_get_parameters")) return;
    EffectInstance* fx = FxArg(args, 0, "fx_get_parameters", "parameter should be an FX object");
    if (fx == nullptr || fx->type == nullptr || fx->type->paramCount <= 0) return;
    ZMObjectBase* prototype = ParameterPrototype();
    RValue value;
    JS_NewObject(&value);
    ZMObjectBase* object = value.obj;
    object->m_class = "EffectParameterObject";
    object->m_prototype = prototype;
    // m_prototype is written directly, so the collector has to be told of the new reference by
    // hand.
    GC_WriteBarrier(object, prototype);
    for (int32_t i = 0; i < fx->type->paramCount; ++i) {
        const char* name = fx->type->params[i].name;
        // Parameters without a member are left out, so the struct may hold fewer names than
        // fx_get_parameter_names lists.
        if (const RValue* member = Effect_FindMember(fx->effectObject, name)) SetMember(object, name, member);
    }
    // The plain copy hands the new object over to `result`; `value` is not released afterwards
    // because it no longer counts as an owner.
    RValue_FreeIfNeeded(result);
    *result = value;
}

BUILTIN(F_FxGetSingleLayer) {
    // Here the fallback is 0, so a wrong argument and an effect without the flag both read as
    // false.
    SetReal(result, 0);
    if (!Count(argc, 1, "fx_get_single_layer")) return;
    EffectInstance* fx = FxArg(args, 0, "fx_get_single_layer", "parameter should be an FX object");
    if (fx == nullptr) return;
    RValue* flag = Effect_FindMember(fx->effectObject, kSingleLayer);
    if (flag == nullptr) return;
    RValue copy = *flag;
    SetReal(result, Arg_GetBool(&copy, 0) ? 1 : 0);
}

BUILTIN(F_FxSetParameter) {
    SetReal(result, -1);
    // Takes any number of values from one up, so it tests a minimum where the other builtins use
    // Count. The result stays -1 after a successful write too.
    if (argc < 3) {
        ReportError("fx_set_parameter() - wrong number of arguments");
        return;
    }
    EffectInstance* fx = FxArg(args, 0, "fx_set_parameter", "first parameter should be an FX object");
    if (fx == nullptr) return;
    const EffectParameter* p = FindParameter(fx, RValue_GetStringOrNull(&args[1]));
    if (p == nullptr) return;
    if (argc == 3) {
        SetMember(fx->effectObject, p->name, &args[2]);
        return;
    }
    RValue array;
    array.arr = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    Array_Resize(array.arr, argc - 2);
    // With argc 6 the array gets four elements: args[2] goes to index 0 and args[5] to index 3.
    for (int i = 2; i < argc && i - 2 < array.arr->m_length; ++i) RValue_CopyConstruct(&array.arr->m_elements[i - 2], &args[i]);
    SetMember(fx->effectObject, p->name, &array);
    // Drops the local hold on the array only after the member has been assigned.
    RValue_FreeIfNeeded(&array);
}

BUILTIN(F_FxSetParameters) {
    SetReal(result, -1);
    if (!Count(argc, 2, "fx_set_parameters")) return;
    EffectInstance* fx = FxArg(args, 0, "fx_set_parameters", "first parameter should be an FX object");
    if (fx == nullptr) return;
    // Accepts any object, not just one made by fx_get_parameters; the loop below picks out the
    // declared names. Other members are ignored, and parameters missing from the struct keep their
    // present value.
    if ((args[1].kind & KIND_MASK) != VALUE_OBJECT || args[1].obj == nullptr) {
        ReportError("fx_set_parameters() - second parameter should be a parameter struct");
        return;
    }
    ZMObjectBase* source = args[1].obj;
    if (fx->type == nullptr) return;
    for (int32_t i = 0; i < fx->type->paramCount; ++i) {
        const char* name = fx->type->params[i].name;
        if (const RValue* member = Effect_FindMember(source, name)) SetMember(fx->effectObject, name, member);
    }
}

BUILTIN(F_FxSetSingleLayer) {
    SetReal(result, -1);
    if (!Count(argc, 2, "fx_set_single_layer")) return;
    EffectInstance* fx = FxArg(args, 0, "fx_set_single_layer", "first parameter should be an FX object");
    if (fx == nullptr) return;
    RValue flag;
    // Stored as exactly 1 or 0, under the name that SingleLayer in the filter pass looks up when a
    // layer begins.
    RValue_InitInt32(&flag, Arg_GetBool(args, 1) ? 1 : 0);
    SetMember(fx->effectObject, kSingleLayer, &flag);
}

}  // namespace

void Effects_RegisterBuiltins() {
    // Without version2 neither these builtins nor those of LayerFx_RegisterBuiltins are
    // registered.
    if (!Function_GetRegistrationContext().version2) return;
    // The last column is the argument count; -1 goes with fx_set_parameter, which checks argc
    // itself.
    static const BuiltinEntry kEntries[] = {
        {"fx_create", F_FxCreate, 1},
        {"fx_get_name", F_FxGetName, 1},
        {"fx_get_parameter_names", F_FxGetParameterNames, 1},
        {"fx_get_parameter", F_FxGetParameter, 2},
        {"fx_get_parameters", F_FxGetParameters, 1},
        {"fx_get_single_layer", F_FxGetSingleLayer, 1},
        {"fx_set_parameter", F_FxSetParameter, -1},
        {"fx_set_parameters", F_FxSetParameters, 2},
        {"fx_set_single_layer", F_FxSetSingleLayer, 2},
    };
    RegisterBuiltins(kEntries);
    LayerFx_RegisterBuiltins();
}
