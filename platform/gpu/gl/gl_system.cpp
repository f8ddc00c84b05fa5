// The OpenGL back end's system: makes hardware devices on the SDL window's
// context and software devices on EGL surfaceless, and checks the context.
#include "platform/gpu/gl/gl_system.h"

#include <cstring>
#include <string>

#include "platform/gpu/gl/gl_device.h"
#include "platform/gpu/gl/gl_native.h"
#include "platform/window/window_system.h"

namespace {
// Walks the indexed list, since a core profile has no single extension string. Whole names are
// compared, so a longer name with the same beginning does not match.
bool HasGlExtension(const GlFunctions& gl, const char* name) {
    GLint count = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext != nullptr && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

// The game window when the SDL window layer has made one.
void* SdlGameWindow() {
    // Checked before WindowSystem_Get is called. Null comes back for a missing window layer, a
    // layer other than SDL, or no window yet.
    if (!WindowSystem_IsInstalled()) return nullptr;
    IWindowSystem& windows = WindowSystem_Get();
    if (std::strcmp(windows.Name(), "sdl") != 0 || !windows.HasWindow()) return nullptr;
    return windows.NativeHandle();
}

// Holds no state: each CreateDevice call builds its own native context and shared state, which are
// freed on an early return because smart pointers own them.
class CGlSystem final : public IGpuSystem {
public:
    const char* Name() const override { return "opengl"; }
    GpuResult CreateDevice(GpuDriverType driverType, uint32_t flags, const GpuFeatureLevel* levels,
                           uint32_t levelCount, GpuRef<IGpuDevice>* device, GpuFeatureLevel* level,
                           GpuRef<IGpuContext>* context) override {
        (void)flags;
        // Both outputs are optional and are emptied first, so a failed call leaves no old device
        // or context in them. The level is written only on success.
        if (device != nullptr) device->Reset();
        if (context != nullptr) context->Reset();
        GlProcLoader loader = nullptr;
        std::unique_ptr<CGlNative> native;
        if (driverType == GpuDriverType::Hardware)
            native = GlNative_CreateSdl(SdlGameWindow(), &loader);
        else if (driverType == GpuDriverType::Software)
            native = GlNative_CreateSoftware(&loader);
        // Also the way out for a driver type other than hardware or software, which leaves native
        // null.
        if (native == nullptr) return GPU_E_FAIL;
        auto shared = std::make_shared<CGlShared>();
        shared->native = std::move(native);
        GlFunctions& gl = shared->gl;
        if (!GlFunctions_Load(&gl, loader)) return GPU_E_FAIL;
        GLint major = 0, minor = 0;
        gl.GetIntegerv(GL_MAJOR_VERSION, &major);
        gl.GetIntegerv(GL_MINOR_VERSION, &minor);
        // Joins the two numbers for comparison: 3.3 becomes 33 and 4.6 becomes 46. Anything below
        // 33 is turned down.
        int version = major * 10 + minor;
        if (version < 33) return GPU_E_FAIL;
        gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &shared->maxTextureSize);
        // The pointer alone proves little, as a loader may return one for a function the context
        // does not support; the version or the extension must agree.
        shared->hasClipControl =
            gl.ClipControl != nullptr && (version >= 45 || HasGlExtension(gl, "GL_ARB_clip_control"));
        shared->hasViewportFloat =
            gl.ViewportIndexedf != nullptr && (version >= 41 || HasGlExtension(gl, "GL_ARB_viewport_array"));
        shared->hasAnisotropy = version >= 46 || HasGlExtension(gl, "GL_ARB_texture_filter_anisotropic") ||
                                HasGlExtension(gl, "GL_EXT_texture_filter_anisotropic");
        shared->hasS3tc = HasGlExtension(gl, "GL_EXT_texture_compression_s3tc");
        // Direct3D's clip space: depth 0..1; y is flipped by every vertex program.
        if (shared->hasClipControl) gl.ClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);

        // Highest first, because the search below stops at the first level that fits.
        static const GpuFeatureLevel kDefault[] = {GpuFeatureLevel::Level_11_0, GpuFeatureLevel::Level_10_1,
                                                   GpuFeatureLevel::Level_10_0, GpuFeatureLevel::Level_9_3,
                                                   GpuFeatureLevel::Level_9_2, GpuFeatureLevel::Level_9_1};
        if (levels == nullptr || levelCount == 0) {
            levels = kDefault;
            // Must equal the number of entries in kDefault.
            levelCount = 6;
        }
        GpuFeatureLevel cap = GlDevice_LevelFor(shared->maxTextureSize);
        bool found = false;
        GpuFeatureLevel chosen = GpuFeatureLevel::Level_9_1;
        for (uint32_t i = 0; i < levelCount && !found; ++i) {
            // The caller's order decides, not the highest level. With a cap of 10_1 the default
            // list skips 11_0 and gives 10_1, while a list of 9_1, 10_0 gives 9_1.
            if (static_cast<uint32_t>(levels[i]) <= static_cast<uint32_t>(cap)) {
                chosen = levels[i];
                found = true;
            }
        }
        // Reached when each level asked for is above the cap; no device has been made yet.
        if (!found) return GPU_E_INVALIDARG;
        auto* made = new CGlDevice(shared, driverType, chosen);
        // Takes over the device's first reference before Init, so a failed Init releases it on
        // return.
        GpuRef<IGpuDevice> ref = GpuRef<IGpuDevice>::Adopt(made);
        if (!made->Init()) return GPU_E_FAIL;
        if (level != nullptr) *level = chosen;
        if (context != nullptr) made->GetImmediateContext(context);
        if (device != nullptr) *device = std::move(ref);
        return GPU_OK;
    }
};
}  // namespace

// Answers for software devices only; CreateDevice does not ask it before trying a hardware one.
bool GlSystem_Available() { return GlNative_SoftwareAvailable(); }

// Touches no GL. A device is given the shared state and not the system, so it does not need this
// object afterwards.
std::unique_ptr<IGpuSystem> GlSystem_Create() { return std::make_unique<CGlSystem>(); }
