// The secure map form (machine tag, base64 of the JSON text) written into and
// read back from script buffers.
#include "engine/io/secure_map_buffer.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/io/ds_secure.h"
#include "engine/value/value.h"

namespace {

constexpr int32_t kTagLength = 80;

// ds_map_secure_save_buffer (map, buffer): the saved form written at the
// buffer's position as text without a terminator; the write's result code.
BUILTIN(F_DsMapSecureSaveBuffer) {
    RValue_InitReal(result, -1);
    if (argc < 2) return;
    const int32_t map = RValue_Kind(&args[0]) == VALUE_REF ? Ref_Index(args[0].v64) : Arg_GetInt32(args, 0);
    const std::string saved = DsSecure_Save(map);
    RValue text;
    RValue_InitUndefined(&text);
    RValue_SetString(&text, saved.c_str());
    const int32_t code = Fast_BufferWrite(Arg_GetInt32(args, 1), BUFFER_TEXT, &text);
    RValue_Free(&text);
    RValue_InitReal(result, code);
}

// ds_map_secure_load_buffer (buffer): the tag from the buffer's position,
// then the rest of the buffer; a reference to the new map, or -1 when there
// is no buffer or the tag is not this machine's.
BUILTIN(F_DsMapSecureLoadBuffer) {
    RValue_InitReal(result, -1);
    if (argc < 1) return;
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) return;
    std::vector<uint8_t> bytes(kTagLength, 0);
    buffer->Read(bytes.data(), 1, kTagLength);  // a short buffer leaves zero bytes
    const std::string tag = DsSecure_MachineTag(DsSecure_MachineId());
    if (std::memcmp(bytes.data(), tag.data(), kTagLength) != 0) return;
    const int32_t rest = buffer->m_size > kTagLength - 1 ? buffer->m_size - (kTagLength - 1) : 0;
    bytes.resize(size_t(kTagLength) + size_t(rest), 0);
    const int32_t read = buffer->Read(bytes.data() + kTagLength, 1, rest);
    bytes.resize(size_t(kTagLength) + size_t(read > 0 ? read : 0));
    DS_MakeRef(result, DS_KIND_MAP, DsSecure_Load(bytes.data(), bytes.size()));
}

}  // namespace

void SecureMapBuffer_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"ds_map_secure_save_buffer", F_DsMapSecureSaveBuffer, 2},
        {"ds_map_secure_load_buffer", F_DsMapSecureLoadBuffer, 1},
    };
    RegisterBuiltins(kEntries);
}
