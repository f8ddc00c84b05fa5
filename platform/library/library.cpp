// dlopen and libffi behind the native-library layer.
#include "platform/library/library.h"

#include <dlfcn.h>
#include <ffi.h>

namespace {
// Wraps dlopen, dlsym and dlclose, and uses libffi to call an export whose signature is built at
// run time from argument kinds.
constexpr int kMaxArgs = 16;

ffi_type* TypeOf(LibraryValue kind) { return kind == LibraryValue::Pointer ? &ffi_type_pointer : &ffi_type_double; }
}  // namespace

LibraryHandle Library_Open(const char* path, std::string* error) {
    if (path == nullptr) {
        if (error != nullptr) *error = "no library path";
        return nullptr;
    }
    LibraryHandle library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && error != nullptr) {
        // dlerror hands over the pending message and clears it, so it is read once, straight after
        // the failed dlopen.
        const char* message = dlerror();
        *error = message != nullptr ? message : "?";
    }
    return library;
}

void* Library_Find(LibraryHandle library, const char* name) {
    if (library == nullptr || name == nullptr) return nullptr;
    return dlsym(library, name);
}

void Library_Close(LibraryHandle library) {
    if (library != nullptr) dlclose(library);
}

bool Library_Call(void* entry, int argc, const LibraryValue* kinds, void* const* values, LibraryValue resultKind,
                  void* result) {
    if (entry == nullptr || result == nullptr || argc < 0 || argc > kMaxArgs) return false;
    if (argc > 0 && (kinds == nullptr || values == nullptr)) return false;
    // The cif keeps a pointer to this array rather than a copy, so it must live until ffi_call
    // returns. A fixed size avoids an allocation per call, which is why argc is checked against
    // kMaxArgs first.
    ffi_type* types[kMaxArgs];
    for (int i = 0; i < argc; ++i) types[i] = TypeOf(kinds[i]);
    ffi_cif cif;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, unsigned(argc), TypeOf(resultKind), types) != FFI_OK) return false;
    ffi_call(&cif, FFI_FN(entry), result, const_cast<void**>(values));
    return true;
}
