// Chunk builder of the game data file writer: the bytes of one chunk plus the
// placeholders (string offsets, file offsets of records, relative distances)
// that are patched when the whole file is laid out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datafile {

class DataFileWriter;

// A position somewhere in the file, known by name before its place is known.
// Make one with DataFileWriter::NewLabel() (bind it later with
// ChunkBuilder::Bind) or ChunkBuilder::Here() (bound at once). A label with an
// addend denotes the bound position plus that many bytes.
struct Label {
    uint32_t id = kNone;
    int32_t addend = 0;

    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    bool IsSet() const { return id != kNone; }
    Label Plus(int32_t bytes) const { return Label{id, addend + bytes}; }
};

// Index of a text in the string table (see DataFileWriter::AddString).
struct StringId {
    uint32_t index = 0;
};

// Writes the data of one chunk, little-endian. Every field that refers to a
// string or to another place of the file is written as a zero placeholder and
// remembered; DataFileWriter::Finish() patches it once every chunk has its
// place. Obtained from DataFileWriter::BeginChunk; owned by the writer.
class ChunkBuilder {
public:
    ChunkBuilder(DataFileWriter& writer, uint32_t chunkIndex, std::array<char, 4> tag);
    ChunkBuilder(const ChunkBuilder&) = delete;
    ChunkBuilder& operator=(const ChunkBuilder&) = delete;

    // Plain values.
    void U8(uint8_t value);
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    void U64(uint64_t value);
    void F32(float value);
    void Bytes(const void* data, size_t size);
    void Bytes(const std::vector<uint8_t>& data) { Bytes(data.data(), data.size()); }
    void Zeros(size_t count);
    // Pads with zero bytes until the data size is a multiple of `alignment`
    // (relative to the start of the chunk data).
    void Align(uint32_t alignment);

    // uint32 file offset of the text of a string (its first character);
    // nullptr writes 0, "no string". The text is added to the string table.
    void StringRef(const std::string* text);
    void StringRef(const std::string& text) { StringRef(&text); }
    void StringRef(StringId id);
    void TextRef(const std::optional<std::string>& text) { StringRef(text ? &*text : nullptr); }
    // uint32 file offset of a string's table entry (its length word), the form
    // used by the string table itself.
    void StringEntryRef(StringId id);

    // uint32 file offset of a label.
    void OffsetOf(Label label);
    // int32 distance in bytes from this field's own position to the label.
    void RelativeOffsetOf(Label label);

    // A label bound to the current end of the data.
    Label Here();
    // Binds a label made with DataFileWriter::NewLabel to the current end.
    void Bind(Label label);

    // Overwrites 4 bytes already written (no placeholder).
    void PatchU32(uint32_t at, uint32_t value);

    uint32_t Size() const { return static_cast<uint32_t>(data_.size()); }
    const std::vector<uint8_t>& Data() const { return data_; }
    std::array<char, 4> Tag() const { return tag_; }
    uint32_t Index() const { return index_; }

private:
    friend class DataFileWriter;
    enum class FixupKind : uint8_t { StringText, StringEntry, Absolute, Relative };
    struct Fixup {
        FixupKind kind;
        uint32_t at;      // position of the field in the chunk data
        uint32_t target;  // string index or label id
        int32_t addend;
    };

    void AddFixup(FixupKind kind, uint32_t target, int32_t addend);

    DataFileWriter& writer_;
    uint32_t index_;
    std::array<char, 4> tag_;
    std::vector<uint8_t> data_;
    std::vector<Fixup> fixups_;
};

}  // namespace datafile
