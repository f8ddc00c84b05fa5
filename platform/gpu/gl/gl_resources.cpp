// The OpenGL back end's resource calls on the context: updates, copies,
// mapping. Staging resources live in CPU memory; copies to and from them
// upload or read back at once.
#include <cstring>

#include "platform/gpu/gl/gl_device.h"
#include "platform/gpu/gpu_validate.h"

namespace {
// Null comes back for a null object, for one of another kind and for one that belongs to a
// different `shared`. Callers can therefore try the same pointer as a buffer and then as a
// texture.
template <class T>
T* Own(IGpuObject* object, const GlSharedPtr& shared) {
    if (object == nullptr) return nullptr;
    auto* gl = dynamic_cast<T*>(object);
    return gl != nullptr && gl->Shared() == shared ? gl : nullptr;
}

// Anything written into a texture ends its known clear state.
void ForgetClear(IGpuResource* resource, const GlSharedPtr& shared) {
    if (auto* texture = Own<CGlTexture>(resource, shared)) {
        texture->depthStencilCleared = false;
        texture->colourCleared = false;
    }
}

// Byte offset of pixel (x, y) in a CPU level (block formats: block units).
size_t CpuOffset(const CGlTexture& t, uint32_t level, uint32_t x, uint32_t y) {
    // Pixel (8, 4) of a block format is block (2, 1), so its offset is one row pitch plus twice
    // GpuFormat_BytesPerPixel. Coordinates inside a block round down to the block's start.
    bool block = GpuFormat_IsBlockCompressed(t.Desc().format);
    uint32_t bx = block ? x / 4 : x, by = block ? y / 4 : y;
    return static_cast<size_t>(by) * t.RowPitch(level) + static_cast<size_t>(bx) * GpuFormat_BytesPerPixel(t.Desc().format);
}

// Both attachment points are set on each call, the unused one to 0. The framebuffers are reused
// from copy to copy, and a texture left attached from an earlier one could make the framebuffer
// incomplete or be drawn into.
void Attach(const GlFunctions& gl, GLenum target, GLuint fbo, const CGlTexture* t, uint32_t level) {
    gl.BindFramebuffer(target, fbo);
    bool depth = t->info.depth;
    gl.FramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, depth ? 0 : t->name,
                            static_cast<GLint>(level));
    gl.FramebufferTexture2D(target, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth ? t->name : 0,
                            static_cast<GLint>(level));
}
}  // namespace

// Expects a current context, a texture with a GL name and a region that has been checked already.
// `data` points at the first row of the region, and rows lie `rowPitch` bytes apart.
void CGlContext::UploadTexture(CGlTexture* texture, uint32_t level, uint32_t left, uint32_t top, uint32_t width,
                               uint32_t height, const uint8_t* data, uint32_t rowPitch) {
    const GlFunctions& gl = m_shared->gl;
    const GpuFormat format = texture->Desc().format;
    gl.ActiveTexture(GL_TEXTURE0 + 15);
    gl.BindTexture(GL_TEXTURE_2D, texture->name);
    // Rows may start at any byte; with GL's default alignment of 4, rows of an odd length would be
    // read from the wrong place.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->info.compressed) {
        uint32_t pitch = GpuFormat_RowPitch(format, width);
        uint32_t rows = GpuFormat_RowCount(format, height);
        // The compressed upload takes one unbroken run of bytes, so the block rows are first moved
        // together, dropping whatever gap rowPitch leaves between them.
        std::vector<uint8_t> packed(static_cast<size_t>(pitch) * rows);
        for (uint32_t r = 0; r < rows; ++r)
            std::memcpy(packed.data() + static_cast<size_t>(r) * pitch, data + static_cast<size_t>(r) * rowPitch, pitch);
        gl.CompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(left),
                                   static_cast<GLint>(top), static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                                   texture->info.internalFormat, static_cast<GLsizei>(packed.size()), packed.data());
    } else {
        uint32_t bpp = GpuFormat_BytesPerPixel(format);
        // GL counts the row length in pixels, so only a pitch of whole pixels can be passed on. At
        // 4 bytes per pixel a pitch of 1024 becomes 256, while 1026 has no such value and is
        // uploaded row by row.
        if (rowPitch % bpp == 0) {
            gl.PixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rowPitch / bpp));
            gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(left),
                             static_cast<GLint>(top), static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                             texture->info.format, texture->info.type, data);
            // The row length is context state and would skew later uploads if it stayed set.
            gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        } else {
            for (uint32_t r = 0; r < height; ++r)
                gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(left),
                                 static_cast<GLint>(top + r), static_cast<GLsizei>(width), 1, texture->info.format,
                                 texture->info.type, data + static_cast<size_t>(r) * rowPitch);
        }
    }
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // Unit 15 is not one the context binds, so its bindings stay valid.
}

void CGlContext::UpdateSubresource(IGpuResource* dst, uint32_t dstSubresource, const GpuBox* box, const void* data,
                                   uint32_t rowPitch, uint32_t depthPitch) {
    // Comes before any write, because a deferred copy may still have to read the old contents of
    // `dst`.
    SettleDeferredWork(dst);
    ForgetClear(dst, m_shared);
    (void)depthPitch;
    if (data == nullptr) return;
    auto* buffer = Own<CGlBuffer>(dst, m_shared);
    uint32_t left = 0, right = 0;
    // For a buffer the check also fills left and right, the byte range to write. A texture passes
    // by here and is checked further down.
    if (buffer != nullptr &&
        (buffer->mapped || !GpuValidate_UpdateBuffer(buffer->Desc(), dstSubresource, box, &left, &right)))
        return;
    // A constant buffer known to hold these bytes already is left as it is.
    if (buffer != nullptr && GlContext_BindingsKept() && buffer->constantsKnown && right <= buffer->constants.size() &&
        std::memcmp(buffer->constants.data() + left, data, right - left) == 0)
        return;
    // Reached only after the comparison above, so an update with unchanged constants does not need
    // the context at all.
    if (!(KeepsHeld(dst, false) ? m_shared->MakeCurrentKeepingHeld() : m_shared->MakeCurrent())) return;
    const GlFunctions& gl = m_shared->gl;
    if (buffer != nullptr) {
        // The copy targets serve for buffer work throughout, since binding to them leaves the
        // vertex, index and uniform bindings used by draws alone.
        gl.BindBuffer(GL_COPY_WRITE_BUFFER, buffer->name);
        gl.BufferSubData(GL_COPY_WRITE_BUFFER, left, right - left, data);
        gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
        // The CPU copy has to follow each write; otherwise the comparison above would measure the
        // next update against old bytes and could skip one that matters.
        if (buffer->constantsKnown && right <= buffer->constants.size())
            std::memcpy(buffer->constants.data() + left, data, right - left);
        return;
    }
    auto* texture = Own<CGlTexture>(dst, m_shared);
    GpuRegion r;
    if (texture == nullptr || !GpuValidate_UpdateTexture(texture->Desc(), dstSubresource, box, rowPitch, &r)) return;
    uint32_t width = r.right - r.left, height = r.bottom - r.top;
    UploadTexture(texture, dstSubresource, r.left, r.top, width, height, static_cast<const uint8_t*>(data), rowPitch);
}

// A texture whose name is 0 lives in CPU memory, which gives four ways: memcpy, upload, read back
// and blit. The caller has checked the region and made the context current. False means that the
// pixels cannot go through a colour framebuffer, and `dst` is then left unwritten.
bool CGlContext::CopyTextureRegion(CGlTexture* dst, uint32_t dstLevel, uint32_t dstX, uint32_t dstY, CGlTexture* src,
                                   uint32_t srcLevel, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
    const GlFunctions& gl = m_shared->gl;
    const GpuFormat format = src->Desc().format;
    bool block = GpuFormat_IsBlockCompressed(format);
    bool srcCpu = src->name == 0, dstCpu = dst->name == 0;
    uint32_t rowBytes = GpuFormat_RowPitch(format, width);
    uint32_t rows = GpuFormat_RowCount(format, height);
    if (srcCpu && dstCpu) {
        std::vector<uint8_t>& from = src->Cpu(srcLevel);
        std::vector<uint8_t>& to = dst->Cpu(dstLevel);
        // The callers turn away a copy of a texture onto itself, so the ranges given to memcpy do
        // not overlap. For block formats one step is a row of blocks, not of pixels.
        for (uint32_t r = 0; r < rows; ++r)
            std::memcpy(to.data() + CpuOffset(*dst, dstLevel, dstX, dstY) + static_cast<size_t>(r) * dst->RowPitch(dstLevel),
                        from.data() + CpuOffset(*src, srcLevel, left, top) + static_cast<size_t>(r) * src->RowPitch(srcLevel),
                        rowBytes);
        return true;
    }
    if (srcCpu) {
        std::vector<uint8_t>& from = src->Cpu(srcLevel);
        UploadTexture(dst, dstLevel, dstX, dstY, width, height, from.data() + CpuOffset(*src, srcLevel, left, top),
                      src->RowPitch(srcLevel));
        return true;
    }
    // Both remaining ways read through a colour attachment, which block formats and depth textures
    // cannot be.
    if (block || src->info.depth || dst->info.depth != src->info.depth) return false;
    if (m_shared->readFbo == 0) gl.GenFramebuffers(1, &m_shared->readFbo);
    Attach(gl, GL_READ_FRAMEBUFFER, m_shared->readFbo, src, srcLevel);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    if (gl.CheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    if (dstCpu) {
        std::vector<uint8_t>& to = dst->Cpu(dstLevel);
        uint32_t bpp = GpuFormat_BytesPerPixel(format);
        // Every draw given so far is finished first: llvmpipe's threads may
        // still be drawing into the source after the context moved on, and
        // its read would then return pixels of an earlier frame.
        gl.Finish();
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        // The pack row length is in pixels too. For a staging level with a pitch of 1024 bytes and
        // 4 bytes per pixel it is 256, so a region 16 pixels wide still lands with its rows 1024
        // bytes apart.
        gl.PixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(dst->RowPitch(dstLevel) / bpp));
        gl.ReadPixels(static_cast<GLint>(left), static_cast<GLint>(top), static_cast<GLsizei>(width),
                      static_cast<GLsizei>(height), src->info.format, src->info.type,
                      to.data() + CpuOffset(*dst, dstLevel, dstX, dstY));
        gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
        return true;
    }
    if (m_shared->drawFbo == 0) gl.GenFramebuffers(1, &m_shared->drawFbo);
    Attach(gl, GL_DRAW_FRAMEBUFFER, m_shared->drawFbo, dst, dstLevel);
    GLenum buffer = GL_COLOR_ATTACHMENT0;
    gl.DrawBuffers(1, &buffer);
    // The scissor test also clips blits, so a rectangle left from drawing would cut off part of
    // the copy.
    gl.Disable(GL_SCISSOR_TEST);
    // The corners are exclusive at the far end and both rectangles have the same size, so nothing
    // is scaled: 16 by 16 pixels from (32, 0) to (0, 8) are read up to (48, 16) and written up to
    // (16, 24).
    gl.BlitFramebuffer(static_cast<GLint>(left), static_cast<GLint>(top), static_cast<GLint>(left + width),
                       static_cast<GLint>(top + height), static_cast<GLint>(dstX), static_cast<GLint>(dstY),
                       static_cast<GLint>(dstX + width), static_cast<GLint>(dstY + height), GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
    // The draw framebuffer and the scissor test were changed behind the context's tracked state,
    // so both groups are marked to be set again.
    m_dirty |= kTargets | kRaster;
    return true;
}

void CGlContext::CopySubresourceRegion(IGpuResource* dst, uint32_t dstSubresource, uint32_t dstX, uint32_t dstY,
                                       uint32_t dstZ, IGpuResource* src, uint32_t srcSubresource,
                                       const GpuBox* srcBox) {
    SettleDeferredWork(dst, src);
    ForgetClear(dst, m_shared);
    if (dst == src || dstZ != 0 || !m_shared->MakeCurrent()) return;
    const GlFunctions& gl = m_shared->gl;
    auto* dt = Own<CGlTexture>(dst, m_shared);
    auto* st = Own<CGlTexture>(src, m_shared);
    if (dt != nullptr && st != nullptr) {
        GpuRegion r;
        if (!GpuValidate_CopyTextureRegion(dt->Desc(), dstSubresource, dstX, dstY, dstZ, st->Desc(), srcSubresource,
                                           srcBox, &r))
            return;
        CopyTextureRegion(dt, dstSubresource, dstX, dstY, st, srcSubresource, r.left, r.top, r.right - r.left,
                          r.bottom - r.top);
        return;
    }
    auto* db = Own<CGlBuffer>(dst, m_shared);
    auto* sb = Own<CGlBuffer>(src, m_shared);
    uint32_t left = 0, right = 0;
    // A pair of one texture and one buffer ends here as well, since one of the two pointers is
    // then null.
    if (db == nullptr || sb == nullptr || db->mapped || sb->mapped ||
        !GpuValidate_CopyBufferRegion(db->Desc(), dstSubresource, dstX, sb->Desc(), srcSubresource, srcBox, &left,
                                      &right))
        return;
    // left and right count bytes in the source. A box from 64 to 96 with dstX 16 moves 32 bytes,
    // from 64..95 to 16..47.
    uint32_t size = right - left;
    db->constantsKnown = false;  // its bytes now come from elsewhere
    // As with textures, a name of 0 marks a buffer that is held in its `cpu` bytes.
    if (sb->name == 0 && db->name == 0) {
        std::memcpy(db->cpu.data() + dstX, sb->cpu.data() + left, size);
    } else if (sb->name == 0) {
        gl.BindBuffer(GL_COPY_WRITE_BUFFER, db->name);
        gl.BufferSubData(GL_COPY_WRITE_BUFFER, dstX, size, sb->cpu.data() + left);
    } else if (db->name == 0) {
        // Reading back waits until the GPU has finished writing the source, so the bytes are in
        // place when the call returns.
        gl.BindBuffer(GL_COPY_READ_BUFFER, sb->name);
        gl.GetBufferSubData(GL_COPY_READ_BUFFER, left, size, db->cpu.data() + dstX);
    } else {
        gl.BindBuffer(GL_COPY_READ_BUFFER, sb->name);
        gl.BindBuffer(GL_COPY_WRITE_BUFFER, db->name);
        gl.CopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, left, dstX, size);
    }
    gl.BindBuffer(GL_COPY_READ_BUFFER, 0);
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

// Carries out a copy that CopyResource put off, whichever resource is touched, and has frames that
// wait to be shown dealt with first. Calls that change or read a resource start with it, so they
// see contents as if the copy had run when it was asked for.
void CGlContext::SettleDeferredWork(const IGpuResource* touched, const IGpuResource* alsoTouched) {
    m_shared->ShowPendingFrameBefore(touched);
    m_shared->ShowPendingFrameBefore(alsoTouched);
    if (m_shared->deferredTarget == nullptr) return;
    // The copy writes its target from its source.
    m_shared->ShowPendingFrameBefore(m_shared->deferredTarget);
    m_shared->ShowPendingFrameBefore(m_shared->deferredSource);
    // Without a context the copy cannot be done, and dropping it keeps it from being tried again
    // on each later call.
    if (!m_shared->MakeCurrent()) {
        m_shared->DropDeferredCopy();
        return;
    }
    // These references keep both textures alive once DropDeferredCopy has cleared the record, as
    // the copy itself comes after that.
    GpuRef<CGlTexture> target(static_cast<CGlTexture*>(m_shared->deferredTarget));
    target->colourCleared = false;
    GpuRef<CGlTexture> source(static_cast<CGlTexture*>(m_shared->deferredSource));
    m_shared->DropDeferredCopy();
    // Level 0 is the whole copy, because CopyResource puts off only targets with a single level.
    // Both textures have GL names and the source is neither compressed nor depth, so this goes by
    // way of the blit.
    CopyTextureRegion(target.Get(), 0, 0, 0, source.Get(), 0, 0, 0, source->Desc().width, source->Desc().height);
}

void CGlContext::CopyResource(IGpuResource* dst, IGpuResource* src) {
    // There is room for one deferred copy only, so an earlier one is carried out before this call
    // can take its place.
    SettleDeferredWork(dst, src);
    ForgetClear(dst, m_shared);
    auto* dt = Own<CGlTexture>(dst, m_shared);
    auto* st = Own<CGlTexture>(src, m_shared);
    if (dt != nullptr && st != nullptr) {
        // All checks are done before the copy may be put off; SettleDeferredWork does not repeat
        // them.
        if (dt == st || !GpuValidate_CopyTexture(dt->Desc(), st->Desc()) || !m_shared->MakeCurrent()) return;
        // A whole frame for the window: the present shows the source itself
        // unless something needs the back buffer first.
        if (dt->swapChainBuffer && dt->name != 0 && st->name != 0 && dt->Desc().mipLevels == 1 &&
            !st->info.compressed && !st->info.depth) {
            // The caller may release both textures right after this call, so the record holds a
            // reference to each until it is dropped.
            dt->AddRef();
            st->AddRef();
            m_shared->deferredTarget = dt;
            m_shared->deferredSource = st;
            return;
        }
        // The null box stands for the whole level.
        for (uint32_t level = 0; level < dt->Desc().mipLevels; ++level)
            CopySubresourceRegion(dst, level, 0, 0, 0, src, level, nullptr);
        return;
    }
    auto* db = Own<CGlBuffer>(dst, m_shared);
    auto* sb = Own<CGlBuffer>(src, m_shared);
    if (db != nullptr && sb != nullptr && db != sb && GpuValidate_CopyBuffer(db->Desc(), sb->Desc()))
        CopySubresourceRegion(dst, 0, 0, 0, 0, src, 0, nullptr);
}

void CGlContext::ResolveSubresource(IGpuResource* dst, uint32_t dstSubresource, IGpuResource* src,
                                    uint32_t srcSubresource, GpuFormat format) {
    // No multisampled textures are made, so there is never anything to resolve.
    (void)dst;
    (void)dstSubresource;
    (void)src;
    (void)srcSubresource;
    (void)format;
}

// A GPU buffer is mapped straight from GL, while staging buffers and textures hand out their CPU
// bytes. What is written into a dynamic texture reaches GL in Unmap.
GpuResult CGlContext::Map(IGpuResource* resource, uint32_t subresource, GpuMap type, uint32_t flags,
                          GpuMappedSubresource* out) {
    SettleDeferredWork(resource);
    // Reading changes nothing, so a known clear survives it.
    if (type != GpuMap::Read) ForgetClear(resource, m_shared);
    (void)flags;
    // Cleared before any check, so that every failure leaves a null data pointer behind.
    if (out != nullptr) *out = GpuMappedSubresource{};
    if (out == nullptr) return GPU_E_INVALIDARG;
    const bool keep = KeepsHeld(resource, type == GpuMap::WriteNoOverwrite);
    if (!(keep ? m_shared->MakeCurrentKeepingHeld() : m_shared->MakeCurrent())) return GPU_ERROR_DEVICE_REMOVED;
    const GlFunctions& gl = m_shared->gl;
    if (auto* buffer = Own<CGlBuffer>(resource, m_shared)) {
        const GpuBufferDesc& desc = buffer->Desc();
        // A buffer can be mapped once at a time; a second Map before Unmap is refused.
        if (buffer->mapped || !GpuValidate_MapBuffer(desc, subresource, type)) return GPU_E_INVALIDARG;
        if (desc.usage == GpuUsage::Staging) {
            out->data = buffer->cpu.data();
        } else {
            // Discard lets the driver hand out fresh memory instead of waiting for draws that
            // still use the old bytes. Any other type here maps without waiting, so the caller
            // must keep off bytes the GPU may still read.
            GLbitfield access = GL_MAP_WRITE_BIT | (type == GpuMap::WriteDiscard ? GL_MAP_INVALIDATE_BUFFER_BIT
                                                                                 : GL_MAP_UNSYNCHRONIZED_BIT);
            gl.BindBuffer(GL_COPY_WRITE_BUFFER, buffer->name);
            void* data = gl.MapBufferRange(GL_COPY_WRITE_BUFFER, 0, desc.byteWidth, access);
            // The mapping belongs to the buffer, not to the binding, so it outlasts this; Unmap
            // binds the buffer again by name.
            gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
            if (data == nullptr) return GPU_E_OUTOFMEMORY;
            out->data = data;
        }
        // Set only once the mapping has succeeded, so a failed Map needs no Unmap.
        buffer->mapped = true;
        // Writes through the pointer go unseen, so the CPU copy of the constants can no longer be
        // relied on to skip an update.
        if (type != GpuMap::Read) buffer->constantsKnown = false;
        out->rowPitch = out->depthPitch = desc.byteWidth;
        return GPU_OK;
    }
    auto* texture = Own<CGlTexture>(resource, m_shared);
    if (texture == nullptr || !GpuValidate_MapTexture(texture->Desc(), subresource, type)) return GPU_E_INVALIDARG;
    const GpuTexture2DDesc& desc = texture->Desc();
    out->data = texture->Cpu(subresource).data();
    out->rowPitch = texture->RowPitch(subresource);
    // A pitch of 1024 bytes and 16 rows give 16384; for block formats the rows are rows of blocks.
    out->depthPitch = out->rowPitch * GpuFormat_RowCount(desc.format, texture->MipHeight(subresource));
    return GPU_OK;
}

void CGlContext::Unmap(IGpuResource* resource, uint32_t subresource) {
    if (!(KeepsHeld(resource, true) ? m_shared->MakeCurrentKeepingHeld() : m_shared->MakeCurrent())) return;
    const GlFunctions& gl = m_shared->gl;
    if (auto* buffer = Own<CGlBuffer>(resource, m_shared)) {
        // An Unmap without a matching Map does nothing.
        if (!buffer->mapped || subresource != 0) return;
        buffer->mapped = false;
        // Staging buffers have no GL name and nothing to unmap, as Map gave out their own bytes.
        if (buffer->name != 0) {
            gl.BindBuffer(GL_COPY_WRITE_BUFFER, buffer->name);
            gl.UnmapBuffer(GL_COPY_WRITE_BUFFER);
            gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
        }
        return;
    }
    auto* texture = Own<CGlTexture>(resource, m_shared);
    if (texture == nullptr || subresource >= texture->Desc().mipLevels) return;
    // Map keeps no record of which pixels were written, so the whole level is uploaded. A staging
    // texture stays in CPU memory until it is copied.
    if (texture->Desc().usage == GpuUsage::Dynamic && texture->name != 0)
        UploadTexture(texture, subresource, 0, 0, texture->MipWidth(subresource), texture->MipHeight(subresource),
                      texture->Cpu(subresource).data(), texture->RowPitch(subresource));
}
