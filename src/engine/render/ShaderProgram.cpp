/*
 * Holds shader sources and turns them into a program on the graphics device when its handle is
 * asked for. The sources are kept after the build, so that the program can be built again when the
 * present device does not own the handle. The cache at the end holds the two built-in programs by
 * name.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/render/BuiltInShaders.h"
#include "engine/render/GraphicsDevice.h"

#include <utility>

namespace engine {

IntrusivePtr<ShaderProgram> ShaderProgram::fromSources(std::string vertexSource, std::string fragmentSource) {
    auto program = make<ShaderProgram>(std::move(vertexSource), std::move(fragmentSource));
    // Asking for the handle forces the build now, so that bad sources show up here and not at the
    // first draw.
    return !graphicsDevice() || program->getHandle() ? program : nullptr;
}

IntrusivePtr<ShaderProgram> ShaderProgram::fromFiles(const std::string& vertexPath, const std::string& fragmentPath) {
    auto vertexSource = files().read(vertexPath);
    auto fragmentSource = files().read(fragmentPath);
    if (!vertexSource || !fragmentSource) {
        return nullptr;
    }
    auto program = fromSources(std::move(*vertexSource), std::move(*fragmentSource));
    if (!program) {
        log("{} and {} do not make a shader program", vertexPath, fragmentPath);
    }
    return program;
}

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)) {}

ShaderProgram::~ShaderProgram() {
    if (GraphicsDevice* device = graphicsDevice()) {
        device->destroyProgram(_handle);
    }
}

bool ShaderProgram::reloadFromFiles(const std::string& vertexPath, const std::string& fragmentPath) {
    // Built as a separate program first, so a failure leaves this one untouched. After the swap
    // the temporary one holds the old handle and destroys it on return, while pointers to this
    // program stay valid.
    const auto fresh = fromFiles(vertexPath, fragmentPath);
    if (!fresh) {
        return false;
    }
    std::swap(_vertexSource, fresh->_vertexSource);
    std::swap(_fragmentSource, fresh->_fragmentSource);
    std::swap(_handle, fresh->_handle);
    return true;
}

DeviceHandle ShaderProgram::getHandle() {
    GraphicsDevice* device = graphicsDevice();
    if (!device) {
        return {};
    }
    // True before the first build and also after a change of device, when the old handle means
    // nothing to the new one.
    if (!device->owns(_handle)) {
        _handle = device->createProgram(_vertexSource, _fragmentSource);
    }
    return _handle;
}

// The constructors only store the sources, so the cache can be made before there is a device.
ShaderCache::ShaderCache()
    : _default(make<ShaderProgram>(builtInShaders::vertex(), builtInShaders::texturedFragment(1))),
      _grayscale(make<ShaderProgram>(builtInShaders::vertex(), builtInShaders::grayscaleFragment())) {}

ShaderProgram* ShaderCache::find(std::string_view name) const {
    if (name == "default") {
        // A render pass treats this program as no shader, so asking for it by name does not split
        // a run.
        return getDefault();
    }
    return name == "grayscale" ? getGrayscale() : nullptr;
}

ShaderCache& shaders() {
    return immortal<ShaderCache>();
}

} // namespace engine
