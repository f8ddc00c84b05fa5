// Game data file writer: string table, chunk list, layout and patching.
#include "tools/datafile/datafile.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace datafile {

namespace {

// Collects strings, labels, chunks and reference chains while the file is described, then turns
// them into one byte vector. Labels are kept as a chunk index plus an offset in that chunk, so
// they can be resolved as soon as the chunks have their places. Finish runs in a fixed order: fill
// the string table, place the chunks, copy headers and data, then patch fixups and chains in the
// copy. The offset queries read the tables filled on the way.
void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
    // Each byte is widened before shifting, because a promoted int could overflow at the shift by
    // 24. Bytes 78 56 34 12 give 0x12345678.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// Takes a 64-bit value so that a negative result or one beyond 32 bits is caught instead of
// wrapping into a plausible offset.
uint32_t CheckedOffset(int64_t value) {
    if (value < 0 || value > static_cast<int64_t>(UINT32_MAX))
        throw std::out_of_range("datafile: offset outside the file");
    return static_cast<uint32_t>(value);
}

}  // namespace

DataFileWriter::DataFileWriter(uint8_t formatVersion) : formatVersion_(formatVersion) {
    if (formatVersion < 8) throw std::invalid_argument("datafile: format versions below 8 are not written");
}

DataFileWriter::~DataFileWriter() = default;

void DataFileWriter::RequireOpen() const {
    if (finished_) throw std::logic_error("datafile: writing after Finish()");
}

StringId DataFileWriter::AddString(const std::string& text) {
    auto found = stringIndex_.find(text);
    // A known text is answered before the open check, so its id can still be looked up after
    // Finish(); a new text throws then.
    if (found != stringIndex_.end()) return StringId{found->second};
    RequireOpen();
    auto index = static_cast<uint32_t>(strings_.size());
    strings_.push_back(text);
    stringIndex_.emplace(text, index);
    return StringId{index};
}

Label DataFileWriter::NewLabel() {
    RequireOpen();
    labels_.push_back(LabelSite{});
    return Label{static_cast<uint32_t>(labels_.size() - 1), 0};
}

void DataFileWriter::BindLabel(Label label, uint32_t chunk, uint32_t offset) {
    RequireOpen();
    if (!label.IsSet() || label.id >= labels_.size()) throw std::invalid_argument("datafile: unknown label");
    // A site holds the plain position. Addends belong to single references and are added when
    // those are resolved.
    if (label.addend != 0) throw std::invalid_argument("datafile: binding a label with an addend");
    LabelSite& site = labels_[label.id];
    // UINT32_MAX as the chunk marks a label that is still unbound; ResolveLabel tests the same
    // value.
    if (site.chunk != UINT32_MAX) throw std::logic_error("datafile: label bound twice");
    site.chunk = chunk;
    site.offset = offset;
}

ChunkBuilder& DataFileWriter::NewChunk(const char* tag) {
    RequireOpen();
    std::array<char, 4> name{};
    // Copies four characters without the terminator, so the tag must have at least four; the
    // public callers ensure it by taking a char[5].
    std::memcpy(name.data(), tag, 4);
    auto index = static_cast<uint32_t>(chunks_.size());
    // The index passed on must equal the position in chunks_, since labels and fixups find their
    // chunk by it. The vector holds pointers, so its growth does not move the builders.
    chunks_.push_back(std::make_unique<ChunkBuilder>(*this, index, name));
    return *chunks_.back();
}

ChunkBuilder& DataFileWriter::BeginChunk(const char (&tag)[5]) { return NewChunk(tag); }

void DataFileWriter::WriteRawChunk(const char (&tag)[5], const std::vector<uint8_t>& data) {
    NewChunk(tag).Bytes(data);
}

void DataFileWriter::WriteStrings() {
    if (stringChunk_ != UINT32_MAX) throw std::logic_error("datafile: string table placed twice");
    // Only the place is taken here. The contents follow in Finish(), so strings added after this
    // call still get into the table.
    stringChunk_ = NewChunk("STRG").Index();
}

void DataFileWriter::WriteChainEntry(ChunkBuilder& chunk, const std::vector<Label>& occurrences,
                                     int32_t wordOffset, uint32_t keepMask) {
    chunk.U32(static_cast<uint32_t>(occurrences.size()));
    // An empty list writes zero for both words and stores no chain, which also keeps front() below
    // valid.
    if (occurrences.empty()) {
        chunk.U32(0);
        return;
    }
    for (const Label& label : occurrences)
        if (!label.IsSet() || label.id >= labels_.size()) throw std::invalid_argument("datafile: unknown label");
    chunk.OffsetOf(occurrences.front());
    // The distances need final offsets, so the chain is kept and patched by ApplyChain after
    // layout.
    chains_.push_back(Chain{occurrences, wordOffset, keepMask});
}

// The offset list comes before the entries it points to, so it is written as fixups that are
// resolved through stringEntryPos_. For "abc" and "hi" the count is at 0, the offsets at 4 and 8,
// and the entries start at 12 and 20; padding brings the size to 28.
void DataFileWriter::BuildStringTable(ChunkBuilder& chunk) {
    auto count = static_cast<uint32_t>(strings_.size());
    chunk.U32(count);
    for (uint32_t i = 0; i < count; ++i) chunk.StringEntryRef(StringId{i});
    stringEntryPos_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        chunk.Align(4);
        stringEntryPos_[i] = chunk.Size();
        const std::string& text = strings_[i];
        if (text.size() > UINT32_MAX) throw std::length_error("datafile: string too long");
        // The length leaves out the zero byte that follows the text.
        chunk.U32(static_cast<uint32_t>(text.size()));
        chunk.Bytes(text.data(), text.size());
        chunk.U8(0);
    }
    chunk.Align(4);
}

uint32_t DataFileWriter::ResolveLabel(uint32_t id, int32_t addend) const {
    if (id >= labels_.size()) throw std::invalid_argument("datafile: unknown label");
    const LabelSite& site = labels_[id];
    if (site.chunk == UINT32_MAX) throw std::logic_error("datafile: label never bound");
    // The 8 skips the chunk's tag and length. A chunk at 8, a site offset of 12 and an addend of 4
    // give 32.
    return CheckedOffset(static_cast<int64_t>(chunkOffsets_[site.chunk]) + 8 + site.offset + addend);
}

uint8_t* DataFileWriter::FileBytesAt(uint32_t fileOffset, uint32_t size) {
    // The first 8 bytes are the container header and may not be patched. The position is compared
    // with the size before subtracting, so the difference cannot wrap.
    if (fileOffset < 8 || fileOffset > bytes_.size() || bytes_.size() - fileOffset < size)
        throw std::out_of_range("datafile: reference outside the chunks");
    return bytes_.data() + fileOffset;
}

void DataFileWriter::ApplyFixups(ChunkBuilder& chunk) {
    const uint32_t dataStart = chunkOffsets_[chunk.Index()] + 8;
    for (const ChunkBuilder::Fixup& fixup : chunk.fixups_) {
        uint32_t fieldPos = dataStart + fixup.at;
        uint32_t value = 0;
        switch (fixup.kind) {
            case ChunkBuilder::FixupKind::StringText:
                value = StringTextOffset(StringId{fixup.target});
                break;
            case ChunkBuilder::FixupKind::StringEntry:
                value = StringEntryOffset(StringId{fixup.target});
                break;
            case ChunkBuilder::FixupKind::Absolute:
                value = ResolveLabel(fixup.target, fixup.addend);
                break;
            case ChunkBuilder::FixupKind::Relative:
                // Measured from the start of the field itself. A label at 100 seen from a field at
                // 120 gives -20, stored as 0xFFFFFFEC.
                value = static_cast<uint32_t>(static_cast<int64_t>(ResolveLabel(fixup.target, fixup.addend)) -
                                              static_cast<int64_t>(fieldPos));
                break;
        }
        PutU32(FileBytesAt(fieldPos, 4), value);
    }
}

void DataFileWriter::ApplyChain(const Chain& chain) {
    for (size_t i = 0; i < chain.occurrences.size(); ++i) {
        const Label& here = chain.occurrences[i];
        int64_t distance = 0;
        if (i + 1 < chain.occurrences.size()) {
            const Label& next = chain.occurrences[i + 1];
            distance = static_cast<int64_t>(ResolveLabel(next.id, next.addend)) -
                       static_cast<int64_t>(ResolveLabel(here.id, here.addend));
        }
        // The distance must survive the sign extension of the bits it is
        // stored in.
        const uint32_t valueMask = ~chain.keepMask;
        // When the top 4 bits are kept, valueMask is 0x0FFFFFFF and limit is 0x07FFFFFF, so
        // distances from -134217728 to 134217727 fit.
        const int64_t limit = static_cast<int64_t>(valueMask >> 1);
        if (distance > limit || distance < -limit - 1)
            throw std::out_of_range("datafile: reference chain distance too large");
        // Distances run from occurrence to occurrence; wordOffset only selects the word that
        // stores them.
        uint32_t wordPos = CheckedOffset(static_cast<int64_t>(ResolveLabel(here.id, here.addend)) + chain.wordOffset);
        uint8_t* word = FileBytesAt(wordPos, 4);
        uint32_t old = GetU32(word);
        PutU32(word, (old & chain.keepMask) | (static_cast<uint32_t>(distance) & valueMask));
    }
}

const std::vector<uint8_t>& DataFileWriter::Finish() {
    if (finished_) return bytes_;
    if (stringChunk_ == UINT32_MAX) WriteStrings();
    ChunkBuilder& strings = *chunks_[stringChunk_];
    // A filled table holds at least its count word, so size 0 means it still has to be built. This
    // must precede the layout, which reads every chunk's size.
    if (strings.Size() == 0) BuildStringTable(strings);

    chunkOffsets_.assign(chunks_.size(), 0);
    uint64_t position = 8;
    for (size_t i = 0; i < chunks_.size(); ++i) {
        // The check at the end of the previous round keeps this cast lossless. Chunks of 12 and 20
        // data bytes land at 8 and 28, and the file ends at 56.
        chunkOffsets_[i] = static_cast<uint32_t>(position);
        position += 8 + static_cast<uint64_t>(chunks_[i]->Size());
        if (position > UINT32_MAX) throw std::length_error("datafile: file larger than 4 GiB");
    }

    bytes_.clear();
    bytes_.reserve(static_cast<size_t>(position));
    bytes_.insert(bytes_.end(), {'F', 'O', 'R', 'M', 0, 0, 0, 0});
    PutU32(bytes_.data() + 4, static_cast<uint32_t>(position - 8));
    for (const auto& chunk : chunks_) {
        uint8_t header[8];
        std::memcpy(header, chunk->Tag().data(), 4);
        PutU32(header + 4, chunk->Size());
        bytes_.insert(bytes_.end(), header, header + 8);
        bytes_.insert(bytes_.end(), chunk->Data().begin(), chunk->Data().end());
    }
    for (const auto& chunk : chunks_) ApplyFixups(*chunk);
    // Chains read the word they patch to keep some of its bits, so they run after the data is
    // copied and the fixups are applied.
    for (const Chain& chain : chains_) ApplyChain(chain);
    // Set last, because building the string table above needs an open writer.
    finished_ = true;
    return bytes_;
}

bool DataFileWriter::WriteToFile(const std::string& path) {
    const std::vector<uint8_t>& bytes = Finish();
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write.
    // Its result counts because buffered data may fail only at this point.
    ok = (std::fclose(file) == 0) && ok;
    // The rename happens only after a complete write, so a failed write leaves `path` untouched.
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

uint32_t DataFileWriter::OffsetOf(Label label) const {
    if (!finished_) throw std::logic_error("datafile: offsets are known after Finish()");
    return ResolveLabel(label.id, label.addend);
}

uint32_t DataFileWriter::StringEntryOffset(StringId id) const {
    // The positions are filled in by Finish(), so before that every id is refused here.
    if (id.index >= stringEntryPos_.size()) throw std::invalid_argument("datafile: unknown string id");
    return chunkOffsets_[stringChunk_] + 8 + stringEntryPos_[id.index];
}

uint32_t DataFileWriter::StringTextOffset(StringId id) const { return StringEntryOffset(id) + 4; }

uint32_t DataFileWriter::ChunkOffset(uint32_t chunkIndex) const {
    if (chunkIndex >= chunkOffsets_.size()) throw std::invalid_argument("datafile: unknown chunk");
    return chunkOffsets_[chunkIndex];
}

}  // namespace datafile
