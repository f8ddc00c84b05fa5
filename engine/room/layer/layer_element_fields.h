// The fields of each layer element kind, one table per kind: which fields a
// copy of a room's layers takes, which a saved-layer record holds (in record
// order) and where the data file's record keeps them. One loop per use walks
// a table.
#pragma once

#include <cstdint>
#include <cstring>
#include <cstddef>

#include "engine/room/layer/layer_types.h"

// Where a field comes from in the data file's record: nowhere, the member's
// own type, a whole number for a float member, or a colour word whose low 24
// bits are the blend colour and whose top 8 bits are the alpha.
enum class FileField : uint8_t { None, Plain, Whole, Blend, Alpha };

enum : uint8_t {
    kFieldCopied = 1,  // taken by a copy of the room's layers
    kFieldSaved = 2,   // written to and read from the saved-layer record
    kFieldCopiedAndSaved = kFieldCopied | kFieldSaved,
};

template <class T>
struct ElementField {
    enum Type : uint8_t { Int, Word, Real, Flag, Name };
    Type type;
    uint8_t uses;
    FileField file;
    uint8_t fileOffset;  // byte offset in the data file's record
    union {
        int32_t T::*i;
        uint32_t T::*u;
        float T::*f;
        bool T::*b;
        const char* T::*name;  // saved only: copies and the data file handle names apart
    };
    constexpr ElementField(int32_t T::*m, uint8_t use, FileField in = FileField::None, uint8_t at = 0)
        : type(Int), uses(use), file(in), fileOffset(at), i(m) {}
    constexpr ElementField(uint32_t T::*m, uint8_t use, FileField in = FileField::None, uint8_t at = 0)
        : type(Word), uses(use), file(in), fileOffset(at), u(m) {}
    constexpr ElementField(float T::*m, uint8_t use, FileField in = FileField::None, uint8_t at = 0)
        : type(Real), uses(use), file(in), fileOffset(at), f(m) {}
    constexpr ElementField(bool T::*m, uint8_t use, FileField in = FileField::None, uint8_t at = 0)
        : type(Flag), uses(use), file(in), fileOffset(at), b(m) {}
    constexpr ElementField(const char* T::*m, uint8_t use)
        : type(Name), uses(use), file(FileField::None), fileOffset(0), name(m) {}
};

// --- The tables ------------------------------------------------------------------------------

using BackgroundField = ElementField<LayerBackground>;
inline constexpr BackgroundField kBackgroundFields[] = {
    {&LayerBackground::visible, kFieldCopiedAndSaved, FileField::Plain, 0},
    {&LayerBackground::foreground, kFieldCopiedAndSaved, FileField::Plain, 4},
    {&LayerBackground::spriteIndex, kFieldCopiedAndSaved, FileField::Plain, 8},
    {&LayerBackground::hTiled, kFieldCopiedAndSaved, FileField::Plain, 12},
    {&LayerBackground::vTiled, kFieldCopiedAndSaved, FileField::Plain, 16},
    {&LayerBackground::xScale, kFieldCopiedAndSaved},
    {&LayerBackground::yScale, kFieldCopiedAndSaved},
    {&LayerBackground::stretch, kFieldCopiedAndSaved, FileField::Plain, 20},
    {&LayerBackground::blendColour, kFieldCopiedAndSaved, FileField::Blend, 24},
    {&LayerBackground::alpha, kFieldCopiedAndSaved, FileField::Alpha, 24},
    {&LayerBackground::imageIndex, kFieldCopiedAndSaved, FileField::Plain, 28},
    {&LayerBackground::imageSpeed, kFieldCopiedAndSaved, FileField::Plain, 32},
    {&LayerBackground::speedType, kFieldCopiedAndSaved, FileField::Plain, 36},
};

inline constexpr ElementField<CLayerInstanceElement> kInstanceFields[] = {
    {&CLayerInstanceElement::instanceId, kFieldCopied},
};

// A copy restarts the head at the image index (see CopyElement).
using SpriteField = ElementField<CLayerSpriteElement>;
inline constexpr SpriteField kSpriteFields[] = {
    {&CLayerSpriteElement::spriteIndex, kFieldCopiedAndSaved, FileField::Plain, 4},
    {&CLayerSpriteElement::imageSpeed, kFieldCopiedAndSaved, FileField::Plain, 28},
    {&CLayerSpriteElement::speedType, kFieldCopiedAndSaved, FileField::Plain, 32},
    {&CLayerSpriteElement::xScale, kFieldCopiedAndSaved, FileField::Plain, 16},
    {&CLayerSpriteElement::yScale, kFieldCopiedAndSaved, FileField::Plain, 20},
    {&CLayerSpriteElement::angle, kFieldCopiedAndSaved, FileField::Plain, 40},
    {&CLayerSpriteElement::blendColour, kFieldCopiedAndSaved, FileField::Blend, 24},
    {&CLayerSpriteElement::alpha, kFieldCopiedAndSaved, FileField::Alpha, 24},
    {&CLayerSpriteElement::x, kFieldCopiedAndSaved, FileField::Whole, 8},
    {&CLayerSpriteElement::y, kFieldCopiedAndSaved, FileField::Whole, 12},
    {&CLayerSpriteElement::imageIndex, kFieldCopied, FileField::Plain, 36},
    {&CLayerSpriteElement::headPosition, 0, FileField::Plain, 36},
};

// The saved record continues with the cells and the mask; the data file's
// tilemap is read apart, as its size is checked before an element is made.
using TilemapField = ElementField<CLayerTilemapElement>;
inline constexpr TilemapField kTilemapFields[] = {
    {&CLayerTilemapElement::tileSet, kFieldCopiedAndSaved},
    {&CLayerTilemapElement::name, kFieldSaved},
    {&CLayerTilemapElement::x, kFieldCopiedAndSaved},
    {&CLayerTilemapElement::y, kFieldCopiedAndSaved},
    {&CLayerTilemapElement::width, kFieldCopiedAndSaved},
    {&CLayerTilemapElement::height, kFieldCopiedAndSaved},
    {&CLayerTilemapElement::frame, kFieldCopiedAndSaved},
};

using ParticleField = ElementField<CLayerParticleElement>;
inline constexpr ParticleField kParticleFields[] = {
    {&CLayerParticleElement::systemIndex, kFieldCopied},
    {&CLayerParticleElement::assetIndex, kFieldCopied, FileField::Plain, 4},
    {&CLayerParticleElement::xScale, kFieldCopied, FileField::Plain, 16},
    {&CLayerParticleElement::yScale, kFieldCopied, FileField::Plain, 20},
    {&CLayerParticleElement::angle, kFieldCopied, FileField::Plain, 28},
    {&CLayerParticleElement::blendColour, kFieldCopied, FileField::Blend, 24},
    {&CLayerParticleElement::alpha, kFieldCopied, FileField::Alpha, 24},
    {&CLayerParticleElement::x, kFieldCopied, FileField::Whole, 8},
    {&CLayerParticleElement::y, kFieldCopied, FileField::Whole, 12},
};

// The data file's record is the legacy tile record.
using TileField = ElementField<CLayerTileElement>;
inline constexpr TileField kTileFields[] = {
    {&CLayerTileElement::visible, kFieldCopiedAndSaved},
    {&CLayerTileElement::spriteIndex, kFieldCopiedAndSaved, FileField::Plain, 8},
    {&CLayerTileElement::x, kFieldCopiedAndSaved, FileField::Whole, 0},
    {&CLayerTileElement::y, kFieldCopiedAndSaved, FileField::Whole, 4},
    {&CLayerTileElement::regionWidth, kFieldCopiedAndSaved, FileField::Plain, 20},
    {&CLayerTileElement::regionHeight, kFieldCopiedAndSaved, FileField::Plain, 24},
    {&CLayerTileElement::xScale, kFieldCopiedAndSaved, FileField::Plain, 36},
    {&CLayerTileElement::yScale, kFieldCopiedAndSaved, FileField::Plain, 40},
    {&CLayerTileElement::extra, kFieldCopiedAndSaved},
    {&CLayerTileElement::blendColour, kFieldCopiedAndSaved, FileField::Blend, 44},
    {&CLayerTileElement::alpha, kFieldCopiedAndSaved, FileField::Alpha, 44},
    {&CLayerTileElement::regionLeft, kFieldCopiedAndSaved, FileField::Plain, 12},
    {&CLayerTileElement::regionTop, kFieldCopiedAndSaved, FileField::Plain, 16},
};

using SequenceField = ElementField<CLayerSequenceElement>;
inline constexpr SequenceField kSequenceFields[] = {
    {&CLayerSequenceElement::sequenceIndex, kFieldCopied, FileField::Plain, 4},
    {&CLayerSequenceElement::sequenceInstance, kFieldCopied},
    {&CLayerSequenceElement::speedScale, kFieldCopied, FileField::Plain, 28},
    {&CLayerSequenceElement::speedType, kFieldCopied, FileField::Plain, 32},
    {&CLayerSequenceElement::xScale, kFieldCopied, FileField::Plain, 16},
    {&CLayerSequenceElement::yScale, kFieldCopied, FileField::Plain, 20},
    {&CLayerSequenceElement::angle, kFieldCopied, FileField::Plain, 40},
    {&CLayerSequenceElement::blendColour, kFieldCopied, FileField::Blend, 24},
    {&CLayerSequenceElement::alpha, kFieldCopied, FileField::Alpha, 24},
    {&CLayerSequenceElement::x, kFieldCopied, FileField::Whole, 8},
    {&CLayerSequenceElement::y, kFieldCopied, FileField::Whole, 12},
    {&CLayerSequenceElement::headPosition, kFieldCopied, FileField::Plain, 36},
};

// --- The loops -------------------------------------------------------------------------------

template <class T, size_t N>
void ElementFields_Copy(const ElementField<T> (&fields)[N], const T& from, T& to) {
    for (const ElementField<T>& f : fields) {
        if (!(f.uses & kFieldCopied)) continue;
        switch (f.type) {
            case ElementField<T>::Int: to.*f.i = from.*f.i; break;
            case ElementField<T>::Word: to.*f.u = from.*f.u; break;
            case ElementField<T>::Real: to.*f.f = from.*f.f; break;
            case ElementField<T>::Flag: to.*f.b = from.*f.b; break;
            case ElementField<T>::Name: to.*f.name = from.*f.name; break;
        }
    }
}

// Reads the fields found in a data file record at `record` (the caller has
// checked that the record lies in the file).
template <class T, size_t N>
void ElementFields_ReadFile(const ElementField<T> (&fields)[N], T& to, const uint8_t* record) {
    for (const ElementField<T>& f : fields) {
        if (f.file == FileField::None) continue;
        uint32_t word;
        std::memcpy(&word, record + f.fileOffset, 4);
        switch (f.file) {
            case FileField::None: break;
            case FileField::Whole: to.*f.f = static_cast<float>(static_cast<int32_t>(word)); break;
            case FileField::Blend: to.*f.i = static_cast<int32_t>(word & 0xFFFFFF); break;
            case FileField::Alpha: to.*f.f = static_cast<float>(word >> 24) / 255.0f; break;
            case FileField::Plain:
                switch (f.type) {
                    case ElementField<T>::Int: to.*f.i = static_cast<int32_t>(word); break;
                    case ElementField<T>::Word: to.*f.u = word; break;
                    case ElementField<T>::Real: std::memcpy(&(to.*f.f), &word, 4); break;
                    case ElementField<T>::Flag: to.*f.b = word != 0; break;
                    case ElementField<T>::Name: break;
                }
                break;
        }
    }
}
