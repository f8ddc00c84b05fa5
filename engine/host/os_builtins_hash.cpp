// Text hashing and base64 builtins: md5/sha1 of texts (UTF-8 or UTF-16LE) and
// files, base64_encode and base64_decode.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/file_areas.h"
#include "engine/host/os_builtins.h"
#include "engine/io/base64.h"
#include "engine/io/md5.h"
#include "engine/io/sha1.h"
#include "engine/value/value.h"

namespace {

// Writes two digits a byte, high half first, and keeps leading zeros: the byte 0x0A becomes "0a".
// The result is therefore always twice as long as the input.
std::string ToHex(const uint8_t* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 15];
    }
    return hex;
}

// Finishes the digest held in the context, so all input must have been fed before this call. The
// five 32-bit words are laid out highest byte first whatever the machine's byte order: the shifts
// run 24, 16, 8, 0, and a word 0x01020304 reads "01020304".
std::string SHA1Hex(SHA1Context* context) {
    SHA1_Result(context);
    uint8_t bytes[20];
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) bytes[i * 4 + j] = static_cast<uint8_t>(context->digest[i] >> (24 - 8 * j));
    }
    return ToHex(bytes, 20);
}

// Decodes one UTF-8 character at `p` (advancing it); U+FFFD for a malformed,
// overlong or surrogate sequence.
uint32_t NextCodePoint(const unsigned char*& p) {
    // The lead byte is consumed before any check, so a malformed sequence still moves the pointer
    // on and the loop in Text_ToUTF16LE cannot stall. The caller must not pass a pointer to the
    // terminator, as it would be stepped over.
    unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int extra;
    uint32_t cp;
    uint32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from 0xF8 up, costs one byte and
        // gives one U+FFFD.
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence is not consumed and is decoded next on its own: E2 41
        // gives U+FFFD and then "A".
        if ((*p & 0xC0) != 0x80) return 0xFFFD;  // stops before the terminator too
        // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x02 to 0x82 to
        // 0x20AC.
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    // The minimum catches characters written in more bytes than they need: C0 80 decodes to 0,
    // which is below 0x80, and becomes U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

void AppendUnit(std::string* out, uint32_t unit) {
    *out += static_cast<char>(unit & 0xFF);
    *out += static_cast<char>((unit >> 8) & 0xFF);
}

template <class HashFile>
void HashFileBuiltin(RValue* result, RValue* args, HashFile hashFile) {
    const char* name = Arg_GetString(args, 0);
    std::string path;
    std::string hex;
    // The save area is tried first, so a saved file hides a bundled one of the same name. A file
    // found in neither place, or one that cannot be read, gives an empty text and no error.
    if ((OSFile_SaveExists(name) && OSFile_MapSave(name, &path)) ||
        (OSFile_BundleExists(name) && OSFile_MapBundle(name, &path))) {
        if (!hashFile(path.c_str(), &hex)) hex.clear();
    }
    RValue_SetString(result, hex.c_str());
}

BUILTIN(F_Base64Encode) {
    const char* text = Arg_GetString(args, 0);
    size_t length = strlen(text);
    // The buffer is sized from the text's length up to its first zero byte, which is also all that
    // gets encoded.
    size_t size = Base64_EncodedCapacity(length);
    std::unique_ptr<char[]> buffer(new char[size]);
    Base64_Encode(reinterpret_cast<const uint8_t*>(text), length, buffer.get(), size);
    RValue_SetString(result, buffer.get());
}

BUILTIN(F_Base64Decode) {
    const char* text = Arg_GetString(args, 0);
    size_t size = Base64_DecodedCapacity(strlen(text));
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]());
    // One byte less than the buffer's size is offered to the decoder, which leaves room for the
    // terminator written next.
    size_t written = Base64_Decode(text, size - 1, buffer.get());
    buffer[written] = 0;  // the text ends at the first zero byte
    RValue_SetString(result, reinterpret_cast<const char*>(buffer.get()));
}

BUILTIN(F_MD5Utf8) {
    const char* text = Arg_GetString(args, 0);
    RValue_SetString(result, Hash_MD5Hex(text, strlen(text)).c_str());
}

BUILTIN(F_SHA1Utf8) {
    const char* text = Arg_GetString(args, 0);
    RValue_SetString(result, Hash_SHA1Hex(text, strlen(text)).c_str());
}

BUILTIN(F_MD5Unicode) {
    // The hash covers the UTF-16LE bytes alone, with no byte order mark or terminator: "A" is
    // hashed as 41 00. The length must come from size(), because these bytes contain zeros and
    // strlen would stop at the first.
    std::string units = Text_ToUTF16LE(Arg_GetString(args, 0));
    RValue_SetString(result, Hash_MD5Hex(units.data(), units.size()).c_str());
}

BUILTIN(F_SHA1Unicode) {
    std::string units = Text_ToUTF16LE(Arg_GetString(args, 0));
    RValue_SetString(result, Hash_SHA1Hex(units.data(), units.size()).c_str());
}

BUILTIN(F_MD5File) {
    HashFileBuiltin(result, args, Hash_MD5File);
}

BUILTIN(F_SHA1File) {
    HashFileBuiltin(result, args, Hash_SHA1File);
}

// unique_ptr does not call its deleter on a null pointer, so fclose is not reached when fopen
// failed.
struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

// Feeds the file to `feed` in 2048-byte pieces; false when it cannot be read.
template <class Feed>
bool StreamFile(const char* path, Feed feed) {
    std::unique_ptr<FILE, FileCloser> file(fopen(path, "rb"));
    if (!file) return false;
    uint8_t piece[2048];
    size_t got;
    while ((got = fread(piece, 1, sizeof(piece), file.get())) > 0) feed(piece, got);
    // fread returns 0 at the end of the file and on a read error alike; ferror tells them apart,
    // so a file read only in part is not reported as hashed.
    return ferror(file.get()) == 0;
}

}  // namespace

std::string Hash_MD5Hex(const void* data, size_t length) {
    MD5Context context;
    MD5_Init(&context);
    MD5_Update(&context, data, length);
    uint8_t digest[16];
    MD5_Final(digest, &context);
    return ToHex(digest, 16);
}

std::string Hash_SHA1Hex(const void* data, size_t length) {
    SHA1Context context;
    SHA1_Reset(&context);
    SHA1_Input(&context, data, length);
    return SHA1Hex(&context);
}

bool Hash_MD5File(const char* path, std::string* hex) {
    MD5Context context;
    MD5_Init(&context);
    // The context persists across the pieces, so the digest equals that of the whole file in one
    // range. On failure the function leaves *hex as it was.
    if (!StreamFile(path, [&](const uint8_t* piece, size_t size) { MD5_Update(&context, piece, size); })) return false;
    uint8_t digest[16];
    MD5_Final(digest, &context);
    *hex = ToHex(digest, 16);
    return true;
}

bool Hash_SHA1File(const char* path, std::string* hex) {
    SHA1Context context;
    SHA1_Reset(&context);
    if (!StreamFile(path, [&](const uint8_t* piece, size_t size) { SHA1_Input(&context, piece, size); })) return false;
    *hex = SHA1Hex(&context);
    return true;
}

std::string Text_ToUTF16LE(const char* utf8) {
    std::string out;
    if (utf8 == nullptr) return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != '\0') {
        uint32_t cp = NextCodePoint(p);
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction into two units of 10, high one first.
            // U+1F600 leaves 0xF600, which gives D83D and DE00, stored as the bytes 3D D8 00 DE.
            cp -= 0x10000;
            AppendUnit(&out, 0xD800 | (cp >> 10));
            AppendUnit(&out, 0xDC00 | (cp & 0x3FF));
        } else {
            AppendUnit(&out, cp);
        }
    }
    return out;
}

void OS_RegisterHashBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"base64_encode", F_Base64Encode, 1},
        {"base64_decode", F_Base64Decode, 1},
        {"md5_string_utf8", F_MD5Utf8, 1},
        {"md5_string_unicode", F_MD5Unicode, 1},
        {"md5_file", F_MD5File, 1},
        {"sha1_string_utf8", F_SHA1Utf8, 1},
        {"sha1_string_unicode", F_SHA1Unicode, 1},
        {"sha1_file", F_SHA1File, 1},
    };
    RegisterBuiltins(kEntries);
}
