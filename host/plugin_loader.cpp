/*
 * Loads the Shipping Details plug-in with dlopen and resolves all five entry points at once, so a
 * missing export fails construction rather than a later call. The wrappers forward to those
 * pointers. The two file writers share one helper that turns the plug-in's error buffer into a
 * message. libExit runs the plug-in's exit at most once, whether it is called directly or by the
 * destructor, which then unloads the library.
 */
#include "plugin_loader.h"

#include <dlfcn.h>

#include <array>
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
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency shows up here.
    // RTLD_LOCAL keeps the plug-in's symbols out of the global namespace.
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        const char* why = dlerror();
        throw std::runtime_error("Cannot load the plug-in " + path + ": " + (why ? why : "?"));
    }
    try {
        dbSync_ = reinterpret_cast<KavroDBSyncFn>(symbol(module_, "DBSync", path));
        show_ = reinterpret_cast<KavroShowFormFn>(symbol(module_, "Ex_F_RShippingDetails", path));
        exit_ = reinterpret_cast<KavroLibExitFn>(symbol(module_, "LibExit", path));
        pdf_ = reinterpret_cast<KavroShippingDetailsPdfFn>(
            symbol(module_, "KavroShippingDetailsPdf", path));
        xlsx_ = reinterpret_cast<KavroShippingDetailsXlsxFn>(
            symbol(module_, "KavroShippingDetailsXlsx", path));
    } catch (...) {
        dlclose(module_);
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    // Exceptions must not leave a destructor, so a throwing LibExit is swallowed and the library
    // is still unloaded.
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

namespace {

int runHeadless(KavroShippingDetailsPdfFn write, int company, const std::string& invoice,
                const std::string& path, std::string& message) {
    // The buffer is zero-filled, so a failure that writes no text yields an empty message instead
    // of garbage.
    std::array<char, 1024> buffer{};
    const int result = write(company, invoice.c_str(), path.c_str(), buffer.data(), buffer.size());
    // Success clears the message, so text from an earlier failed call never carries over.
    message = result == KAVRO_PDF_OK ? std::string() : std::string(buffer.data());
    return result;
}

}  // namespace

int PluginLibrary::writeShippingDetailsPdf(int company, const std::string& invoice,
                                           const std::string& path, std::string& message) {
    return runHeadless(pdf_, company, invoice, path, message);
}

int PluginLibrary::writeShippingDetailsXlsx(int company, const std::string& invoice,
                                            const std::string& path, std::string& message) {
    return runHeadless(xlsx_, company, invoice, path, message);
}

void PluginLibrary::libExit() {
    if (!exited_) {
        // The flag is set before the call, so even if exit_ throws it is never entered a second
        // time.
        exited_ = true;
        exit_();
    }
}

}  // namespace kavro::host
