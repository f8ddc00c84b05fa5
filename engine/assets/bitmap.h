// CPU-side bitmaps: TBitmap (a 52-byte BMP-like header followed by pixels of
// one of seven depths, behind IBitmap), BitmapLoader (one decoded image
// handed out as frames) and CBitmap32 (the engine's 32-bit bitmap with
// background removal, smoothing, alpha transfer, resizing and cropping).
//
// Constructors never fail loudly: an unsupported format, a missing source or
// a rectangle outside the source gives an invalid CBitmap32 (no pixels);
// operations on an invalid bitmap do nothing.
#pragma once

#include <cstddef>
#include <cstdint>

// Offset of the pixels in a header-plus-pixels block made here.
constexpr int32_t kBitmapHeaderSize = 52;

class IBitmap {
public:
    virtual ~IBitmap() = default;
    virtual void SetWidth(int32_t width) = 0;
    virtual int32_t GetWidth() const = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual int32_t GetHeight() const = 0;
    virtual void SetFormat(int32_t format) = 0;
    virtual int32_t GetFormat() const = 0;
    // Allocates the pixels when there are none; gives the stride and the
    // address of `row`; returns the first row.
    virtual uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* stride) = 0;
    virtual void Unlock(uint8_t* first) = 0;
    virtual void CopyFrom(const IBitmap* other) = 0;
    virtual void FreePixels() = 0;
    virtual void* GetExtra() const = 0;
    // Adopts a header-plus-pixels block (taking ownership; false and freed
    // when the header does not describe the block).
    virtual bool Attach(uint8_t* block, int32_t size) = 0;
};

class TBitmap final : public IBitmap {
public:
    TBitmap() = default;
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    void SetWidth(int32_t width) override;
    int32_t GetWidth() const override { return m_width; }
    void SetHeight(int32_t height) override;
    int32_t GetHeight() const override { return m_height; }
    void SetFormat(int32_t format) override;
    int32_t GetFormat() const override { return m_format; }
    uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* stride) override;
    void Unlock(uint8_t*) override {}
    void CopyFrom(const IBitmap* other) override;
    void FreePixels() override;
    void* GetExtra() const override { return nullptr; }
    bool Attach(uint8_t* block, int32_t size) override;

    const uint8_t* Data() const { return m_data; }
    int32_t DataSize() const { return m_dataSize; }
    const uint8_t* Pixels() const { return m_pixels; }
    int32_t Stride() const { return m_stride; }
    int32_t ChangeCount() const { return m_changeCount; }

    // Bytes per row of a format (1 1-bit .. 7 32-bit; other codes as 7).
    static int32_t StrideOf(int32_t format, int32_t width);

private:
    void Recompute();
    uint8_t* m_data = nullptr;
    uint8_t* m_pixels = nullptr;
    int32_t m_dataSize = 0;
    int32_t m_format = 7;
    int32_t m_width = 0, m_height = 0;
    int32_t m_stride = 0;
    int32_t m_changeCount = -1;
};

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    virtual bool IsMultiFrame() const = 0;
    virtual int32_t FrameCount() const = 0;
    virtual TBitmap* CreateBitmap(int32_t frame) const = 0;
};

// One 32-bit image (RGBA bytes) as a single frame.
class BitmapLoader final : public IBitmapLoader {
public:
    BitmapLoader(const uint8_t* pixels, int32_t width, int32_t height);
    ~BitmapLoader() override;
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;
    bool IsMultiFrame() const override { return false; }
    int32_t FrameCount() const override { return m_frameCount; }
    TBitmap* CreateBitmap(int32_t frame) const override;

private:
    uint8_t* m_block = nullptr;
    int32_t m_size = 0;
    int32_t m_frameCount = 0;
};

struct BitmapBounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class CBitmap32 {
public:
    // Filled with colour 0x00BBGGRR, opaque; sizes below 1 become 1.
    CBitmap32(int32_t width, int32_t height, uint32_t colour);
    // Opaque copy of a platform bitmap (formats 6 and 7; others through a
    // TBitmap copy), then background removal and smoothing as asked.
    CBitmap32(const IBitmap* source, bool removeBackground, bool smooth);
    // With keepAlpha only format 7 is accepted and its alpha is kept.
    CBitmap32(const TBitmap* source, bool removeBackground, bool smooth, bool keepAlpha);
    CBitmap32(const CBitmap32& other);
    // A rectangle of the source (invalid when it does not fit inside).
    CBitmap32(const CBitmap32& source, int32_t x, int32_t y, int32_t width, int32_t height);
    // A copy of `width` x `height` 32-bit pixels (RGBA bytes); invalid for null.
    static CBitmap32* FromPixels(const uint8_t* rgba, int32_t width, int32_t height);
    virtual ~CBitmap32();
    CBitmap32& operator=(const CBitmap32&) = delete;

    void CopyFrom(const CBitmap32& other);
    bool IsValid() const { return m_valid; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    const uint32_t* GetPixels(int32_t* byteSize = nullptr) const;
    uint32_t* MutablePixels() { return m_pixels; }
    uint32_t Pixel(int32_t x, int32_t y) const { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    // Box of the pixels with non-zero alpha; all 0 for an invalid or empty
    // bitmap, (width - 1, height - 1, 0, 0) for a fully transparent one.
    BitmapBounds GetOpaqueBounds() const;
    // A new format-7 TBitmap holding a copy of the pixels; null when invalid.
    TBitmap* ToTBitmap() const;
    void AlphaFromBitmap(const CBitmap32& other);
    void Resize(int32_t newWidth, int32_t newHeight);

    // The conversion steps (exposed for the sprite and background loaders).
    void RemoveBackground();
    void ColourFromNeighbours();
    void Smooth();

private:
    void Invalidate();
    void Allocate(int32_t width, int32_t height);
    void FromTBitmap(const TBitmap* source, bool removeBackground, bool smooth, bool keepAlpha);

    bool m_valid = false;
    int32_t m_width = 0, m_height = 0;
    int32_t m_byteSize = 0;
    uint32_t* m_pixels = nullptr;
};
