/*
 * Loads a plug-in library: a bundle folder is mapped to its x86_64-linux shared library, which is
 * opened with dlopen, checked for the three module exports, entered and asked for its factory. The
 * destructor reverses this: the factory is released, the module exited only if entry succeeded,
 * and the library closed.
 */
#include "host/PluginModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace ZYQsonics::Host {

namespace fs = std::filesystem;

std::string bundleLibraryPath(const std::string& bundlePath)
{
    fs::path bundle(bundlePath);
    // Trailing slashes leave an empty filename, so they are stripped first; for /plugins/Foo.vst3/
    // this gives /plugins/Foo.vst3/Contents/x86_64-linux/Foo.so.
    while (!bundle.empty() && !bundle.has_filename())
        bundle = bundle.parent_path();
    std::error_code ec;
    // A path that is not a folder is taken as the library itself.
    if (!fs::is_directory(bundle, ec))
        return bundlePath;
    return (bundle / "Contents" / "x86_64-linux" / bundle.stem()).string() + ".so";
}

std::unique_ptr<PluginModule> PluginModule::load(const std::string& path, std::string& error)
{
    std::string library = bundleLibraryPath(path);
    std::error_code ec;
    if (!fs::is_regular_file(library, ec)) {
        error = "no plug-in library at \"" + library + "\"";
        return nullptr;
    }
    std::unique_ptr<PluginModule> module(new PluginModule());
    module->library = library;
    // RTLD_NODELETE keeps the library's code mapped even after dlclose in the destructor.
    module->handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (!module->handle) {
        const char* reason = dlerror();
        error = "cannot load \"" + library + "\": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    using EntryFunction = bool (*)(void*);
    using FactoryFunction = Steinberg::IPluginFactory* (*)();
    auto entry = reinterpret_cast<EntryFunction>(dlsym(module->handle, "ModuleEntry"));
    auto getFactory = reinterpret_cast<FactoryFunction>(dlsym(module->handle, "GetPluginFactory"));
    // Each early return destroys module, whose destructor closes the handle, and runs ModuleExit
    // only once entry has succeeded.
    if (!entry || !getFactory || !dlsym(module->handle, "ModuleExit")) {
        error = "\"" + library + "\" does not export ModuleEntry, ModuleExit and GetPluginFactory";
        return nullptr;
    }
    if (!entry(module->handle)) {
        error = "the module entry of \"" + library + "\" failed";
        return nullptr;
    }
    module->entered = true;
    module->pluginFactory = getFactory();
    if (!module->pluginFactory) {
        error = "\"" + library + "\" gave no plug-in factory";
        return nullptr;
    }
    return module;
}

PluginModule::~PluginModule()
{
    if (pluginFactory)
        pluginFactory->release();
    if (entered) {
        using ExitFunction = bool (*)();
        auto exitModule = reinterpret_cast<ExitFunction>(dlsym(handle, "ModuleExit"));
        if (exitModule)
            exitModule();
    }
    if (handle)
        dlclose(handle);
}

}  // namespace ZYQsonics::Host
