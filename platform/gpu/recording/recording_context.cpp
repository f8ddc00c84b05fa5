// The recording back end's immediate context: binds are remembered, draws
// snapshot what is bound, resource calls act on the kept memory.
#include <algorithm>
#include <cstring>

#include "platform/gpu/gpu_validate.h"
#include "platform/gpu/recording/recording_objects.h"

namespace {

// Casts to a recording class. The methods below read null as "not an object of this kind" and turn
// it into GPU_E_INVALIDARG, or go on to try the next kind.
template <class T>
T* Rec(IGpuObject* object) {
    return RecCast<T>(object);
}

// The number under which an object appears in the log and in draw records; Bind takes 0 to mean
// that the object is not one of this back end's.
uint32_t IdOf(const IGpuObject* object) { return RecordingGpu_ObjectId(object); }

// A foreign object (another back end's) binds as nothing.
template <class T>
void Bind(CRecSlot<T>& slot, T* object) {
    // The reference and the id are set together and must stay in step: Draw copies the ids, while
    // vertex capture goes through the reference.
    uint32_t id = IdOf(object);
    slot.ref = GpuRef<T>(id != 0 ? object : nullptr);
    slot.id = id;
}

// A rectangle in the units the kept memory is laid out in, so rows and columns can be multiplied
// directly by pitch and unit size.
struct TextureRegion {
    uint32_t left, top, right, bottom;  // in blocks for block formats
};

// A pixel region in storage units (pixels, or 4x4 blocks).
TextureRegion StorageRegion(GpuFormat format, const GpuRegion& r) {
    if (!GpuFormat_IsBlockCompressed(format)) return {r.left, r.top, r.right, r.bottom};
    // Start edges divide exactly because GpuValidate_Box demanded multiples of 4; end edges round
    // up. Pixels 4 to 10 become blocks 1 to 3, which is two blocks.
    return {r.left / 4, r.top / 4, (r.right + 3) / 4, (r.bottom + 3) / 4};
}
}  // namespace

// The raw pointer is taken from the member, not from the parameter, which has been moved from by
// then. This needs m_recorderOwner to be declared before m_recorder, because members are
// initialised in declaration order.
CRecContext::CRecContext(uint32_t id, CRecDevice* device, std::shared_ptr<CGpuRecorder> recorder)
    : CRecObject(id), m_device(device), m_recorderOwner(std::move(recorder)), m_recorder(m_recorderOwner.get()) {}

void CRecContext::IASetVertexBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers,
                                     const uint32_t* strides, const uint32_t* offsets) {
    // Only slot 0 is kept. A call for other slots, or with a null array, changes nothing, and the
    // log line then shows the slot 0 binding that was already there.
    if (startSlot == 0 && count > 0 && buffers != nullptr) {
        Bind(m_vertexBuffer, buffers[0]);
        // A missing stride array means stride 0, and a draw with stride 0 captures no vertex
        // bytes.
        m_stride = strides != nullptr ? strides[0] : 0;
        m_offset = offsets != nullptr ? offsets[0] : 0;
    }
    m_recorder->Record(GpuCall::IASetVertexBuffers, m_vertexBuffer.id, GPU_OK, m_stride, m_offset);
}

void CRecContext::IASetPrimitiveTopology(GpuPrimitiveTopology topology) {
    m_topology = topology;
    m_recorder->Record(GpuCall::IASetPrimitiveTopology, 0, GPU_OK, static_cast<uint32_t>(topology));
}

void CRecContext::IASetInputLayout(IGpuInputLayout* layout) {
    // The id is logged from the slot after binding, so a foreign layout shows up as 0. The shader
    // and state setters below do the same.
    Bind(m_layout, layout);
    m_recorder->Record(GpuCall::IASetInputLayout, m_layout.id, GPU_OK);
}

void CRecContext::VSSetShader(IGpuVertexShader* shader) {
    Bind(m_vs, shader);
    m_recorder->Record(GpuCall::VSSetShader, m_vs.id, GPU_OK);
}

void CRecContext::PSSetShader(IGpuPixelShader* shader) {
    Bind(m_ps, shader);
    m_recorder->Record(GpuCall::PSSetShader, m_ps.id, GPU_OK);
}

void CRecContext::VSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) {
    // Slots from 14 on are dropped silently. A null array leaves the slots alone, whereas a null
    // entry inside the array unbinds its slot.
    for (uint32_t i = 0; i < count && startSlot + i < 14 && buffers != nullptr; ++i)
        Bind(m_vsCB[startSlot + i], buffers[i]);
    // The id logged is that of the first slot set. The conditions keep m_vsCB from being indexed
    // past its end when startSlot is 14 or more.
    m_recorder->Record(GpuCall::VSSetConstantBuffers, buffers != nullptr && count > 0 && startSlot < 14 ? m_vsCB[startSlot].id : 0,
                       GPU_OK, startSlot, count);
}

void CRecContext::PSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) {
    // Same rules as for the vertex stage, on the pixel stage's own slots.
    for (uint32_t i = 0; i < count && startSlot + i < 14 && buffers != nullptr; ++i)
        Bind(m_psCB[startSlot + i], buffers[i]);
    m_recorder->Record(GpuCall::PSSetConstantBuffers, buffers != nullptr && count > 0 && startSlot < 14 ? m_psCB[startSlot].id : 0,
                       GPU_OK, startSlot, count);
}

void CRecContext::PSSetShaderResources(uint32_t startSlot, uint32_t count, IGpuShaderResourceView* const* views) {
    // Eight slots are kept for views and for samplers, and Draw copies all of them.
    for (uint32_t i = 0; i < count && startSlot + i < 8 && views != nullptr; ++i) Bind(m_srv[startSlot + i], views[i]);
    m_recorder->Record(GpuCall::PSSetShaderResources, views != nullptr && count > 0 && startSlot < 8 ? m_srv[startSlot].id : 0,
                       GPU_OK, startSlot, count);
}

void CRecContext::PSSetSamplers(uint32_t startSlot, uint32_t count, IGpuSamplerState* const* samplers) {
    for (uint32_t i = 0; i < count && startSlot + i < 8 && samplers != nullptr; ++i)
        Bind(m_samplers[startSlot + i], samplers[i]);
    m_recorder->Record(GpuCall::PSSetSamplers, samplers != nullptr && count > 0 && startSlot < 8 ? m_samplers[startSlot].id : 0,
                       GPU_OK, startSlot, count);
}

void CRecContext::RSSetState(IGpuRasterizerState* state) {
    Bind(m_raster, state);
    m_recorder->Record(GpuCall::RSSetState, m_raster.id, GPU_OK);
}

void CRecContext::RSSetViewports(uint32_t count, const GpuViewport* viewports) {
    // Only the first viewport is kept, and a count of 0 keeps the previous one. The log gets whole
    // numbers, while draw records copy the stored viewport itself.
    if (count > 0 && viewports != nullptr) m_viewport = viewports[0];
    m_recorder->Record(GpuCall::RSSetViewports, 0, GPU_OK, static_cast<uint32_t>(m_viewport.topLeftX),
                       static_cast<uint32_t>(m_viewport.topLeftY), static_cast<uint32_t>(m_viewport.width),
                       static_cast<uint32_t>(m_viewport.height));
}

void CRecContext::RSSetScissorRects(uint32_t count, const GpuRect* rects) {
    // Kept like the viewport: the first rectangle only, and the old one stays when none is given.
    if (count > 0 && rects != nullptr) m_scissor = rects[0];
    m_recorder->Record(GpuCall::RSSetScissorRects, 0, GPU_OK, static_cast<uint32_t>(m_scissor.left),
                       static_cast<uint32_t>(m_scissor.top), static_cast<uint32_t>(m_scissor.right),
                       static_cast<uint32_t>(m_scissor.bottom));
}

void CRecContext::OMSetRenderTargets(uint32_t count, IGpuRenderTargetView* const* views, IGpuDepthStencilView* depth) {
    // All four slots are rewritten on each call, so targets at or beyond `count` are unbound. This
    // differs from the slot setters above, which leave the other slots as they were.
    for (uint32_t i = 0; i < 4; ++i) Bind(m_rtv[i], i < count && views != nullptr ? views[i] : nullptr);
    Bind(m_dsv, depth);
    m_recorder->Record(GpuCall::OMSetRenderTargets, m_rtv[0].id, GPU_OK, count, m_dsv.id);
}

void CRecContext::OMSetBlendState(IGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) {
    (void)blendFactor;
    Bind(m_blend, state);
    // The sample mask is passed to the log only; draw records do not carry it.
    m_recorder->Record(GpuCall::OMSetBlendState, m_blend.id, GPU_OK, sampleMask);
}

void CRecContext::OMSetDepthStencilState(IGpuDepthStencilState* state, uint32_t stencilRef) {
    Bind(m_depth, state);
    // Kept beside the state because the reference value belongs to the bind, not to the state
    // object; Draw copies it.
    m_stencilRef = stencilRef;
    m_recorder->Record(GpuCall::OMSetDepthStencilState, m_depth.id, GPU_OK, stencilRef);
}

// Logs the call, then copies the current binds into a self-contained record. Ids and values are
// copied, so later binds do not alter earlier draws. Nothing is judged here: a draw with no shader
// or target bound is still recorded.
void CRecContext::Draw(uint32_t vertexCount, uint32_t startVertex) {
    m_recorder->Record(GpuCall::Draw, 0, GPU_OK, vertexCount, startVertex);
    GpuDrawRecord d;
    d.topology = m_topology;
    d.vertexCount = vertexCount;
    d.startVertex = startVertex;
    d.vertexBuffer = m_vertexBuffer.id;
    d.stride = m_stride;
    d.offset = m_offset;
    d.inputLayout = m_layout.id;
    d.vertexShader = m_vs.id;
    d.pixelShader = m_ps.id;
    d.blendState = m_blend.id;
    d.depthStencilState = m_depth.id;
    d.rasterizerState = m_raster.id;
    d.stencilRef = m_stencilRef;
    for (int i = 0; i < 4; ++i) d.renderTargets[i] = m_rtv[i].id;
    d.depthStencil = m_dsv.id;
    for (int i = 0; i < 8; ++i) {
        d.shaderResources[i] = m_srv[i].id;
        d.samplers[i] = m_samplers[i].id;
    }
    // Only the first 4 of the 14 constant buffer slots go into the record.
    for (int i = 0; i < 4; ++i) {
        d.vsConstantBuffers[i] = m_vsCB[i].id;
        d.psConstantBuffers[i] = m_psCB[i].id;
    }
    d.viewport = m_viewport;
    d.scissor = m_scissor;
    // The bytes are copied now because a later map or update may overwrite the buffer. The cast
    // holds since Bind keeps a reference only to this back end's own objects.
    if (m_recorder->CaptureVertices() && m_vertexBuffer) {
        auto* buffer = static_cast<CRecBuffer*>(m_vertexBuffer.Get());
        const std::vector<uint8_t>& bytes = buffer->Bytes();
        // Computed in 64 bits so large counts cannot wrap. With offset 16, stride 20 and start
        // vertex 3, begin is 76; 6 vertices want 120 bytes, and a 160-byte buffer cuts that to 84.
        uint64_t begin = m_offset + static_cast<uint64_t>(startVertex) * m_stride;
        uint64_t length = static_cast<uint64_t>(vertexCount) * m_stride;
        // A start beyond the buffer leaves `vertices` empty; a start exactly at its end gives a
        // length of 0. Without this test the subtraction below would wrap.
        if (begin <= bytes.size()) {
            length = std::min<uint64_t>(length, bytes.size() - begin);
            d.vertices.assign(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                              bytes.begin() + static_cast<std::ptrdiff_t>(begin + length));
        }
    }
    m_recorder->RecordDraw(std::move(d));
}

void CRecContext::ClearRenderTargetView(IGpuRenderTargetView* view, const float rgba[4]) {
    auto* rec = Rec<CRecRenderTargetView>(view);
    GpuResult result = rec != nullptr && rgba != nullptr ? GPU_OK : GPU_E_INVALIDARG;
    if (result == GPU_OK) {
        // This Rec() is the view's own method and gives the texture behind it, not the cast helper
        // above.
        CRecTexture* texture = rec->Rec();
        // Sixteen bytes hold the widest render target texel, R32G32B32A32_Float.
        uint8_t texel[16];
        uint32_t bpp = GpuFormat_BytesPerPixel(texture->Desc().format);
        // The level is filled only if the colour could be packed for this format.
        if (RecordingGpu_PackColour(texture->Desc().format, rgba, texel)) {
            texture->FillLevel(rec->Mip(), texel, bpp);
        }
    }
    // Logged as 0 to 255, rounded to nearest: 0.5 gives 128 and 1.0 gives 255. A null colour logs
    // zeros.
    m_recorder->Record(GpuCall::ClearRenderTargetView, IdOf(view), result,
                       rgba != nullptr ? static_cast<uint32_t>(rgba[0] * 255.0f + 0.5f) : 0,
                       rgba != nullptr ? static_cast<uint32_t>(rgba[1] * 255.0f + 0.5f) : 0,
                       rgba != nullptr ? static_cast<uint32_t>(rgba[2] * 255.0f + 0.5f) : 0,
                       rgba != nullptr ? static_cast<uint32_t>(rgba[3] * 255.0f + 0.5f) : 0);
}

// Clears depth, stencil or both in texels that hold depth in the low 24 bits and stencil in the
// high 8. Each texel becomes (old & keep) | set, so the part not named in clearFlags survives.
void CRecContext::ClearDepthStencilView(IGpuDepthStencilView* view, uint32_t clearFlags, float depth,
                                        uint8_t stencil) {
    auto* rec = Rec<CRecDepthStencilView>(view);
    GpuResult result = rec != nullptr ? GPU_OK : GPU_E_INVALIDARG;
    if (rec != nullptr) {
        CRecTexture* texture = rec->Rec();
        float clamped = depth < 0 ? 0 : (depth > 1 ? 1 : depth);
        // In double: 16777215.0f + 0.5f rounds up to 2^24 in float, which would
        // clear depth 1 to 0 and set the stencil's low bit.
        const uint32_t d24 = static_cast<uint32_t>(static_cast<double>(clamped) * 16777215.0 + 0.5) & 0x00FFFFFFu;
        // Clearing only depth to 1 gives keep 0xFF000000 and set 0x00FFFFFF, so a texel 0x80000000
        // becomes 0x80FFFFFF with its stencil 0x80 intact.
        const uint32_t keep = ((clearFlags & GPU_CLEAR_DEPTH) ? 0u : 0x00FFFFFFu) |
                              ((clearFlags & GPU_CLEAR_STENCIL) ? 0u : 0xFF000000u);
        const uint32_t set = ((clearFlags & GPU_CLEAR_DEPTH) ? d24 : 0u) |
                             ((clearFlags & GPU_CLEAR_STENCIL) ? static_cast<uint32_t>(stencil) << 24 : 0u);
        uint8_t texel[4];
        // One fill is enough when no old bits are kept or when the whole level holds one value;
        // then a single texel is computed and repeated. Otherwise each texel has its own bits to
        // keep and the loop below is needed.
        if (keep == 0 || texture->UniformTexel(rec->Mip(), texel, 4)) {
            uint32_t v = 0;
            // With keep 0 the call to UniformTexel was skipped and `texel` is not set, so it must
            // not be read.
            if (keep != 0) std::memcpy(&v, texel, 4);
            v = (v & keep) | set;
            std::memcpy(texel, &v, 4);
            texture->FillLevel(rec->Mip(), texel, 4);
        } else {
            std::vector<uint8_t>& bytes = texture->Level(rec->Mip());
            // memcpy moves each texel in and out because the storage is a byte array, which may
            // not be read through a uint32_t pointer.
            for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
                uint32_t v;
                std::memcpy(&v, bytes.data() + at, 4);
                v = (v & keep) | set;
                std::memcpy(bytes.data() + at, &v, 4);
            }
        }
    }
    // The depth is logged in thousandths, as it was passed in before clamping: 0.25 becomes 250.
    m_recorder->Record(GpuCall::ClearDepthStencilView, IdOf(view), result, clearFlags,
                       static_cast<uint32_t>(depth * 1000.0f), stencil);
}

void CRecContext::UpdateSubresource(IGpuResource* dst, uint32_t dstSubresource, const GpuBox* box, const void* data,
                                    uint32_t rowPitch, uint32_t depthPitch) {
    (void)depthPitch;
    // Failure is the starting answer; only a branch that really copied sets GPU_OK. A foreign
    // object or a refused argument therefore changes no memory but is still logged.
    GpuResult result = GPU_E_INVALIDARG;
    if (auto* buffer = Rec<CRecBuffer>(dst)) {
        std::vector<uint8_t>& bytes = buffer->Bytes();
        uint32_t left = 0, right = 0;
        if (data != nullptr && GpuValidate_UpdateBuffer(buffer->Desc(), dstSubresource, box, &left, &right)) {
            // The validator has put left and right inside the buffer, so the copy needs no further
            // bounds check. The source is read from its first byte, not from `left`.
            std::memcpy(bytes.data() + left, data, right - left);
            result = GPU_OK;
        }
    } else if (auto* texture = Rec<CRecTexture>(dst)) {
        GpuRegion pixels;
        const GpuTexture2DDesc& desc = texture->Desc();
        uint32_t bpp = GpuFormat_BytesPerPixel(desc.format);
        if (data != nullptr && GpuValidate_UpdateTexture(desc, dstSubresource, box, rowPitch, &pixels)) {
            // From here on rows and columns count storage units, so for block formats `bpp`
            // multiplies whole blocks and each step of r is a row of blocks.
            const TextureRegion region = StorageRegion(desc.format, pixels);
            std::vector<uint8_t>& bytes = texture->Level(dstSubresource);
            uint32_t pitch = texture->RowPitch(dstSubresource);
            const auto* src = static_cast<const uint8_t*>(data);
            // The source starts at the region's top left corner, hence r - region.top, and
            // advances by the caller's rowPitch; the destination advances by the level's own
            // pitch.
            for (uint32_t r = region.top; r < region.bottom; ++r)
                std::memcpy(bytes.data() + static_cast<size_t>(r) * pitch + region.left * bpp,
                            src + static_cast<size_t>(r - region.top) * rowPitch, (region.right - region.left) * bpp);
            result = GPU_OK;
        }
    }
    // Without a box the logged width and height are 0, not the size of the level.
    m_recorder->Record(GpuCall::UpdateSubresource, IdOf(dst), result, dstSubresource,
                       box != nullptr ? box->right - box->left : 0, box != nullptr ? box->bottom - box->top : 0);
}

void CRecContext::CopySubresourceRegion(IGpuResource* dst, uint32_t dstSubresource, uint32_t dstX, uint32_t dstY,
                                        uint32_t dstZ, IGpuResource* src, uint32_t srcSubresource,
                                        const GpuBox* srcBox) {
    // Both resources must be of one kind. A texture paired with a buffer matches neither branch
    // and keeps the failure result.
    GpuResult result = GPU_E_INVALIDARG;
    auto* dt = Rec<CRecTexture>(dst);
    auto* st = Rec<CRecTexture>(src);
    auto* db = Rec<CRecBuffer>(dst);
    auto* sb = Rec<CRecBuffer>(src);
    GpuRegion pixels;
    if (dt != nullptr && st != nullptr) {
        // Copying a resource onto itself is refused here because the validator sees only
        // descriptions and cannot tell; the row copies use memcpy, which does not allow
        // overlapping ranges.
        if (dt != st && GpuValidate_CopyTextureRegion(dt->Desc(), dstSubresource, dstX, dstY, dstZ, st->Desc(),
                                                      srcSubresource, srcBox, &pixels)) {
            const TextureRegion region = StorageRegion(st->Desc().format, pixels);
            bool block = GpuFormat_IsBlockCompressed(dt->Desc().format);
            // The validator made these multiples of 4 for block formats, so the division is exact:
            // dstX 8 becomes block column 2.
            uint32_t dx = block ? dstX / 4 : dstX, dy = block ? dstY / 4 : dstY;
            uint32_t w = region.right - region.left, h = region.bottom - region.top;
            uint32_t bpp = GpuFormat_BytesPerPixel(dt->Desc().format);
            std::vector<uint8_t>& to = dt->Level(dstSubresource);
            std::vector<uint8_t>& from = st->Level(srcSubresource);
            uint32_t tp = dt->RowPitch(dstSubresource), fp = st->RowPitch(srcSubresource);
            // Copied row by row because the two levels may differ in width and so in pitch.
            for (uint32_t r = 0; r < h; ++r)
                std::memcpy(to.data() + static_cast<size_t>(dy + r) * tp + dx * bpp,
                            from.data() + static_cast<size_t>(region.top + r) * fp + region.left * bpp, w * bpp);
            result = GPU_OK;
        }
    } else if (db != nullptr && sb != nullptr && db != sb) {
        uint32_t left = 0, right = 0;
        if (GpuValidate_CopyBufferRegion(db->Desc(), dstSubresource, dstX, sb->Desc(), srcSubresource, srcBox, &left,
                                         &right)) {
            // The byte range comes from the validator, which checked it against both buffers.
            std::memcpy(db->Bytes().data() + dstX, sb->Bytes().data() + left, right - left);
            result = GPU_OK;
        }
    }
    m_recorder->Record(GpuCall::CopySubresourceRegion, IdOf(dst), result, IdOf(src), dstX, dstY);
}

// Copies a whole resource when both sides have the same shape. At most one of the two branches can
// apply, since a resource is either a texture or a buffer.
void CRecContext::CopyResource(IGpuResource* dst, IGpuResource* src) {
    GpuResult result = GPU_E_INVALIDARG;
    auto* dt = Rec<CRecTexture>(dst);
    auto* st = Rec<CRecTexture>(src);
    if (dt != nullptr && st != nullptr && dt != st && GpuValidate_CopyTexture(dt->Desc(), st->Desc())) {
        // The validator has checked that both textures have the same number of levels, so each
        // level has its counterpart.
        for (uint32_t level = 0; level < dt->Desc().mipLevels; ++level) dt->CopyLevelFrom(*st, level);
        result = GPU_OK;
    }
    auto* db = Rec<CRecBuffer>(dst);
    auto* sb = Rec<CRecBuffer>(src);
    if (db != nullptr && sb != nullptr && db != sb && GpuValidate_CopyBuffer(db->Desc(), sb->Desc())) {
        // Equal byteWidth means the storage keeps the length its description promises, which the
        // range checks elsewhere depend on.
        db->Bytes() = sb->Bytes();
        result = GPU_OK;
    }
    m_recorder->Record(GpuCall::CopyResource, IdOf(dst), result, IdOf(src));
}

// Takes a multisampled source and a single-sampled destination of the same size, and both formats
// must equal the one passed in. The source is only read at subresource 0, as multisampled textures
// have a single level.
void CRecContext::ResolveSubresource(IGpuResource* dst, uint32_t dstSubresource, IGpuResource* src,
                                     uint32_t srcSubresource, GpuFormat format) {
    GpuResult result = GPU_E_INVALIDARG;
    auto* dt = Rec<CRecTexture>(dst);
    auto* st = Rec<CRecTexture>(src);
    if (dt != nullptr && st != nullptr && st->Desc().sampleCount > 1 && dt->Desc().sampleCount == 1 &&
        dt->Desc().width == st->Desc().width && dt->Desc().height == st->Desc().height &&
        dstSubresource < dt->Desc().mipLevels && srcSubresource == 0 && format == dt->Desc().format &&
        format == st->Desc().format) {
        // The kept bytes are taken over as they are; no samples are averaged.
        dt->Level(dstSubresource) = st->Level(0);
        result = GPU_OK;
    }
    m_recorder->Record(GpuCall::ResolveSubresource, IdOf(dst), result, IdOf(src));
}

// Hands out a pointer straight into the kept memory. Writes through it take effect at once, and
// WriteDiscard does not clear or replace the old contents. `out` may be null, which still gives
// the result and the log entry.
GpuResult CRecContext::Map(IGpuResource* resource, uint32_t subresource, GpuMap type, uint32_t flags,
                           GpuMappedSubresource* out) {
    (void)flags;
    GpuResult result = GPU_E_INVALIDARG;
    GpuMappedSubresource mapped;
    if (auto* buffer = Rec<CRecBuffer>(resource)) {
        const GpuBufferDesc& desc = buffer->Desc();
        if (GpuValidate_MapBuffer(desc, subresource, type)) {
            mapped.data = buffer->Bytes().data();
            // A buffer is one row, so both pitches are its full size.
            mapped.rowPitch = desc.byteWidth;
            mapped.depthPitch = desc.byteWidth;
            result = GPU_OK;
        }
    } else if (auto* texture = Rec<CRecTexture>(resource)) {
        const GpuTexture2DDesc& desc = texture->Desc();
        if (GpuValidate_MapTexture(desc, subresource, type)) {
            mapped.data = texture->Level(subresource).data();
            mapped.rowPitch = texture->RowPitch(subresource);
            // The size of the whole level, using the number of stored rows rather than the pixel
            // height, which differ for block formats.
            mapped.depthPitch = mapped.rowPitch * GpuFormat_RowCount(desc.format, texture->MipHeight(subresource));
            result = GPU_OK;
        }
    }
    // The order sets the priority: the validated result can be replaced by an injected one, and a
    // removed device overrides both.
    result = m_recorder->TakeInjected(GpuCall::Map, result);
    if (m_device != nullptr && m_device->Removed()) result = GPU_ERROR_DEVICE_REMOVED;
    // On failure the caller gets an empty structure, so a pointer prepared above does not leak out
    // when the result was changed afterwards.
    if (out != nullptr) *out = Gpu_Succeeded(result) ? mapped : GpuMappedSubresource{};
    return m_recorder->Record(GpuCall::Map, IdOf(resource), result, subresource, static_cast<uint32_t>(type));
}

void CRecContext::Unmap(IGpuResource* resource, uint32_t subresource) {
    // Only logged: Map gave out the storage itself, so there is nothing to write back.
    m_recorder->Record(GpuCall::Unmap, IdOf(resource), GPU_OK, subresource);
}

// Returns each kept bind and value to its starting state. A new bind member has to be reset here
// as well, or draws after ClearState would still report it.
void CRecContext::ClearState() {
    m_vertexBuffer.Clear();
    m_stride = m_offset = 0;
    m_topology = GpuPrimitiveTopology::Undefined;
    m_layout.Clear();
    m_vs.Clear();
    m_ps.Clear();
    for (auto& b : m_vsCB) b.Clear();
    for (auto& b : m_psCB) b.Clear();
    for (auto& v : m_srv) v.Clear();
    for (auto& s : m_samplers) s.Clear();
    m_raster.Clear();
    m_viewport = GpuViewport{};
    m_scissor = GpuRect{};
    for (auto& r : m_rtv) r.Clear();
    m_dsv.Clear();
    m_blend.Clear();
    m_depth.Clear();
    m_stencilRef = 0;
    m_recorder->Record(GpuCall::ClearState, 0, GPU_OK);
}

// Only logged, as each call above has already acted by the time it returns.
void CRecContext::Flush() { m_recorder->Record(GpuCall::Flush, 0, GPU_OK); }
