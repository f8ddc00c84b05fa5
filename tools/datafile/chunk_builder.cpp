// Chunk builder: little-endian fields and placeholders of one chunk.
#include "tools/datafile/chunk_builder.h"

#include <cstring>
#include <stdexcept>

#include "tools/datafile/datafile.h"

namespace datafile {

// Appends little-endian fields to a byte vector and records a fixup for each field whose value
// depends on the final layout. Wider integers are split into narrower ones down to U8, low half
// first, which is what fixes the byte order. String and label references check their target and
// then share AddFixup, leaving the real value to the writer. Every append or patch asks the writer
// first whether it is still open.
ChunkBuilder::ChunkBuilder(DataFileWriter& writer, uint32_t chunkIndex, std::array<char, 4> tag)
    : writer_(writer), index_(chunkIndex), tag_(tag) {}

void ChunkBuilder::U8(uint8_t value) {
    writer_.RequireOpen();
    data_.push_back(value);
}

void ChunkBuilder::U16(uint16_t value) {
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
}

void ChunkBuilder::U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
}

void ChunkBuilder::I32(int32_t value) { U32(static_cast<uint32_t>(value)); }

void ChunkBuilder::U64(uint64_t value) {
    U32(static_cast<uint32_t>(value));
    U32(static_cast<uint32_t>(value >> 32));
}

void ChunkBuilder::F32(float value) {
    uint32_t bits;
    static_assert(sizeof(bits) == sizeof(value));
    // Copies the bit pattern instead of converting the number: 1.0f is 0x3F800000 and is stored as
    // 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof(bits));
    U32(bits);
}

void ChunkBuilder::Bytes(const void* data, size_t size) {
    writer_.RequireOpen();
    const auto* bytes = static_cast<const uint8_t*>(data);
    data_.insert(data_.end(), bytes, bytes + size);
}

void ChunkBuilder::Zeros(size_t count) {
    writer_.RequireOpen();
    data_.resize(data_.size() + count, 0);
}

void ChunkBuilder::Align(uint32_t alignment) {
    // The modulo below needs a non-zero divisor. With size 5 and alignment 4 the loop adds three
    // bytes; an aligned size adds none.
    if (alignment == 0) throw std::invalid_argument("datafile: alignment 0");
    while (data_.size() % alignment != 0) U8(0);
}

void ChunkBuilder::AddFixup(FixupKind kind, uint32_t target, int32_t addend) {
    writer_.RequireOpen();
    // Record the fixup before writing the placeholder, because Size() is the field's start only
    // until U32 appends to the data.
    fixups_.push_back(Fixup{kind, Size(), target, addend});
    U32(0);
}

void ChunkBuilder::StringRef(const std::string* text) {
    if (text == nullptr) {
        // No fixup is recorded here, so this zero stays in the finished file.
        U32(0);
        return;
    }
    StringRef(writer_.AddString(*text));
}

void ChunkBuilder::StringRef(StringId id) {
    // The id is checked against the strings added so far, so a text must be added before it is
    // referenced.
    if (id.index >= writer_.StringCount()) throw std::invalid_argument("datafile: unknown string id");
    AddFixup(FixupKind::StringText, id.index, 0);
}

void ChunkBuilder::StringEntryRef(StringId id) {
    if (id.index >= writer_.StringCount()) throw std::invalid_argument("datafile: unknown string id");
    AddFixup(FixupKind::StringEntry, id.index, 0);
}

void ChunkBuilder::OffsetOf(Label label) {
    // Only an unset label is refused. One that is not bound yet is fine here, as long as it is
    // bound before the writer resolves it.
    if (!label.IsSet()) throw std::invalid_argument("datafile: offset of an unset label");
    AddFixup(FixupKind::Absolute, label.id, label.addend);
}

void ChunkBuilder::RelativeOffsetOf(Label label) {
    if (!label.IsSet()) throw std::invalid_argument("datafile: offset of an unset label");
    AddFixup(FixupKind::Relative, label.id, label.addend);
}

Label ChunkBuilder::Here() {
    Label label = writer_.NewLabel();
    Bind(label);
    return label;
}

void ChunkBuilder::Bind(Label label) { writer_.BindLabel(label, index_, Size()); }

void ChunkBuilder::PatchU32(uint32_t at, uint32_t value) {
    writer_.RequireOpen();
    // The first test keeps the subtraction from wrapping. In a chunk of 10 bytes, 6 is the last
    // position accepted.
    if (at > data_.size() || data_.size() - at < 4) throw std::out_of_range("datafile: patch outside the chunk");
    for (int i = 0; i < 4; ++i) data_[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace datafile
