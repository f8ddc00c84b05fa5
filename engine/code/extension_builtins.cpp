// Script builtins over the extension packages: existence, version and options.
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/extension.h"
#include "engine/code/extension_internal.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Answers script queries about extension packages by turning a package name into a package and
// writing the reply into the result value. A wrong argument count is reported and leaves the
// result untouched, while an unknown package gives undefined, or 0 from the existence check. The
// builtins become callable by name once Misc_RegisterExtensionBuiltins has added them to the
// function table.
void SetUndefined(RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
}

// The package named by argument 0, or null (the result made undefined).
CExtensionPackage* PackageArg(RValue* result, RValue* args) {
    // An unknown name ends up as an out-of-range index, for which Extension_GetPackage gives null.
    // The result is already set by then, so callers just return.
    CExtensionPackage* package = Extension_GetPackage(Extension_FindPackage(Arg_GetString(args, 0)));
    if (package == nullptr) SetUndefined(result);
    return package;
}

}  // namespace

BUILTIN(F_ExtensionExists) {
    if (argc != 1) return ReportError("extension_exists() - requires one argument to be passed in");
    const bool exists = Extension_FindPackage(Arg_GetString(args, 0)) >= 0;
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, exists ? 1 : 0);
}

BUILTIN(F_ExtensionGetVersion) {
    if (argc != 1) return ReportError("extension_get_version() - requires one argument to be passed in");
    if (CExtensionPackage* package = PackageArg(result, args))
        RValue_SetString(result, package->version ? package->version->c_str() : nullptr);
}

BUILTIN(F_ExtensionGetOptions) {
    if (argc != 1) return ReportError("extension_get_options() - requires one argument to be passed in");
    CExtensionPackage* package = PackageArg(result, args);
    if (package == nullptr) return;
    // The old value is released before the new struct overwrites it.
    RValue_FreeIfNeeded(result);
    Struct_CreateValue(result);
    for (const auto& option : package->options) {
        // Options without a name can't become members, so the struct may have fewer members than
        // F_ExtensionGetOptionCount reports. Two options "a" and one without a name count as 3 but
        // give a single member.
        if (!option->name) continue;
        // A repeated name keeps the value of its first option.
        if (package->FindOption(option->name->c_str()) != option.get()) continue;
        RValue value;
        RValue_InitUndefined(&value);
        Extension_ReadOptionRecord(option.get(), &value);
        result->obj->AddRValue(option->name->c_str(), &value, 0);
        RValue_FreeIfNeeded(&value);
    }
}

BUILTIN(F_ExtensionGetOptionCount) {
    if (argc != 1) return ReportError("extension_get_option_count() - requires one argument to be passed in");
    if (CExtensionPackage* package = PackageArg(result, args)) {
        RValue_FreeIfNeeded(result);
        RValue_InitReal(result, double(package->options.size()));
    }
}

BUILTIN(F_ExtensionGetOptionNames) {
    if (argc != 1) return ReportError("extension_get_option_names() - requires one argument to be passed in");
    CExtensionPackage* package = PackageArg(result, args);
    if (package == nullptr) return;
    // One slot per option, repeated and missing names included, so the array's length equals the
    // option count and position i belongs to option i. A missing name becomes an empty text.
    std::vector<RValue> names(package->options.size());
    for (size_t i = 0; i < names.size(); ++i) {
        RValue_InitUndefined(&names[i]);
        const ExtensionText& name = package->options[i]->name;
        RValue_SetString(&names[i], name ? name->c_str() : "");
    }
    F_NewTSKArray(result, nullptr, nullptr, int(names.size()), names.data());
    // The temporary values are released here by hand, after the array has been built from them.
    for (RValue& name : names) RValue_FreeIfNeeded(&name);
}

BUILTIN(F_ExtensionGetOptionValue) {
    if (argc != 2) return ReportError("extension_get_option_value() - requires two arguments to be passed in");
    // A missing package needs no check here, as Extension_ReadOption gives undefined for a bad
    // index.
    const int32_t index = Extension_FindPackage(Arg_GetString(args, 0));
    Extension_ReadOption(index, Arg_GetString(args, 1), result);
}

void Misc_RegisterExtensionBuiltins() {
    // The function table keeps pointers to these names, not copies; the string literals outlive
    // it.
    static const BuiltinEntry kEntries[] = {
        {"extension_exists", F_ExtensionExists, 1},
        {"extension_get_version", F_ExtensionGetVersion, 1},
        {"extension_get_options", F_ExtensionGetOptions, 1},
        {"extension_get_option_count", F_ExtensionGetOptionCount, 1},
        {"extension_get_option_names", F_ExtensionGetOptionNames, 1},
        {"extension_get_option_value", F_ExtensionGetOptionValue, 2},
    };
    RegisterBuiltins(kEntries);
}
