// Host: a VST 3 bundle loaded with dlopen, entered, and its plug-in factory.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <string>

namespace ZYQsonics::Host {

class PluginModule {
public:
    // Loads BUNDLE/Contents/x86_64-linux/<bundle name>.so (or a shared library given directly);
    // null with a message in error when it cannot.
    static std::unique_ptr<PluginModule> load(const std::string& path, std::string& error);
    ~PluginModule();

    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    const std::string& libraryPath() const { return library; }

private:
    PluginModule() = default;

    void* handle = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
    std::string library;
};

// Path of the shared library inside a bundle folder.
std::string bundleLibraryPath(const std::string& bundlePath);

}  // namespace ZYQsonics::Host
