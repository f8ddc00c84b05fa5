// Writer of the extension chunk (EXTN): packages, their files with functions,
// and their options. Every record is placed after the list that points at it.
#include "tools/datafile/datafile.h"

namespace datafile {

namespace {

// Writes `count` then one offset per slot (0 for empty slots); returns the
// labels of the filled slots in order.
template <typename Slots>
std::vector<Label> WriteOffsetList(DataFileWriter& writer, ChunkBuilder& chunk, const Slots& slots) {
    std::vector<Label> labels;
    // The count includes empty slots, so an index keeps its meaning. For a filled, an empty and a
    // filled slot this writes 3, an offset, 0 and an offset, and returns two labels.
    chunk.U32(static_cast<uint32_t>(slots.size()));
    for (const auto& slot : slots) {
        if (slot) {
            labels.push_back(writer.NewLabel());
            chunk.OffsetOf(labels.back());
        } else {
            chunk.U32(0);
        }
    }
    return labels;
}

// The record's size varies with its arguments: six words, then one word for each argument kind.
// The count therefore has to come directly before the kinds.
void WriteFunctionRecord(ChunkBuilder& chunk, const ExtensionFunction& function) {
    chunk.TextRef(function.name);
    chunk.U32(function.id);
    chunk.U32(function.callingConvention);
    chunk.U32(function.returnType);
    chunk.TextRef(function.externalName);
    chunk.U32(static_cast<uint32_t>(function.argumentKinds.size()));
    for (uint32_t kind : function.argumentKinds) chunk.U32(kind);
}

// Functions have no empty slots, so the offset list is built here with one label per function, and
// label i belongs to function i.
void WriteFileRecord(DataFileWriter& writer, ChunkBuilder& chunk, const ExtensionFile& file) {
    chunk.TextRef(file.fileName);
    chunk.TextRef(file.finalFunction);
    chunk.TextRef(file.initFunction);
    chunk.U32(file.kind);
    chunk.U32(static_cast<uint32_t>(file.functions.size()));
    std::vector<Label> functions;
    for (size_t i = 0; i < file.functions.size(); ++i) {
        functions.push_back(writer.NewLabel());
        chunk.OffsetOf(functions.back());
    }
    for (size_t i = 0; i < file.functions.size(); ++i) {
        chunk.Bind(functions[i]);
        WriteFunctionRecord(chunk, file.functions[i]);
    }
}

void WriteOptionRecord(ChunkBuilder& chunk, const ExtensionOption& option) {
    chunk.TextRef(option.name);
    // Only a value that is present and not yet encoded goes through Base64_Encode. A missing value
    // takes the other branch, so the optional is not dereferenced while empty.
    if (option.value && !option.valueIsEncoded)
        chunk.TextRef(Base64_Encode(*option.value));
    else
        chunk.TextRef(option.value);
    chunk.U32(option.kind);
}

void WritePackage(DataFileWriter& writer, ChunkBuilder& chunk, const ExtensionPackage& package) {
    // The header refers to both lists before either is placed. The option list's position depends
    // on the size of all the file records before it, hence labels rather than computed offsets.
    Label fileList = writer.NewLabel();
    Label optionList = writer.NewLabel();
    chunk.TextRef(package.folderName);
    chunk.TextRef(package.name);
    chunk.TextRef(package.version);
    chunk.TextRef(package.className);
    chunk.OffsetOf(fileList);
    chunk.OffsetOf(optionList);

    chunk.Bind(fileList);
    std::vector<Label> files = WriteOffsetList(writer, chunk, package.files);
    // Counts filled slots only, matching the labels from WriteOffsetList. With slot 1 of three
    // empty, slot 2 uses files[1]. Both loops must skip the same slots, or records would be bound
    // to the wrong offsets.
    size_t next = 0;
    for (const auto& file : package.files) {
        if (!file) continue;
        chunk.Bind(files[next++]);
        WriteFileRecord(writer, chunk, *file);
    }

    chunk.Bind(optionList);
    std::vector<Label> options = WriteOffsetList(writer, chunk, package.options);
    // Restarts at zero because the options have their own label list.
    next = 0;
    for (const auto& option : package.options) {
        if (!option) continue;
        chunk.Bind(options[next++]);
        WriteOptionRecord(chunk, *option);
    }
}

}  // namespace

void DataFileWriter::WriteExtensions(const std::vector<std::optional<ExtensionPackage>>& packages) {
    ChunkBuilder& chunk = NewChunk("EXTN");
    std::vector<Label> records = WriteOffsetList(*this, chunk, packages);
    size_t next = 0;
    for (const auto& package : packages) {
        if (!package) continue;
        // Bound immediately before the package's first field, so the slot's offset lands on the
        // start of its record.
        chunk.Bind(records[next++]);
        WritePackage(*this, chunk, *package);
    }
}

}  // namespace datafile
