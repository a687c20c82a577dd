#include "plugin_loader.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kavro::host {

namespace {
void* symbol(void* module, const char* name, const std::string& path) {
    void* found = dlsym(module, name);
    if (!found) {
        throw std::runtime_error(path + " does not export " + name);
    }
    return found;
}
}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) {
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        const char* why = dlerror();
        throw std::runtime_error("Cannot load the plug-in " + path + ": " + (why ? why : "?"));
    }
    try {
        dbSync_ = reinterpret_cast<KavroDBSyncFn>(symbol(module_, "DBSync", path));
        show_ = reinterpret_cast<KavroShowFormFn>(symbol(module_, "Ex_F_RShippingDetails", path));
        exit_ = reinterpret_cast<KavroLibExitFn>(symbol(module_, "LibExit", path));
    } catch (...) {
        dlclose(module_);
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    try {
        libExit();
    } catch (...) {
        // Unloading goes on: the library's own objects are gone with it.
    }
    dlclose(module_);
}

void PluginLibrary::dbSync(void* databaseHandle) {
    dbSync_(nullptr, databaseHandle, nullptr);
}

void PluginLibrary::showShippingDetails(bool modal) {
    show_(nullptr, modal ? 1 : 0);
}

void PluginLibrary::libExit() {
    if (!exited_) {
        exited_ = true;
        exit_();
    }
}

}  // namespace kavro::host
