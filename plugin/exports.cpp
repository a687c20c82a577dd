// The library's whole outside surface: three functions with C linkage that the host calls from
// C++ (exceptions reach the host as C++ exceptions), and the load and unload of the library.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "plugin/library.h"

namespace {

// What went wrong at load, reported by the first entry point the host calls.
std::string& LoadFailure() {
    static std::string failure;
    return failure;
}

void CheckLoaded() {
    if (!LoadFailure().empty()) {
        throw std::runtime_error("The Shipping Details library did not start: " + LoadFailure());
    }
}

// Runs when the library is loaded and unloaded.
struct LibraryLifetime {
    LibraryLifetime() {
        try {
            kavro::plugin::LoadLibrary();
        } catch (const std::exception& e) {
            LoadFailure() = e.what();
            std::fprintf(stderr, "libshippingdetails: %s\n", e.what());
        }
    }
    ~LibraryLifetime() {
        try {
            kavro::plugin::UnloadLibrary();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "libshippingdetails: unload: %s\n", e.what());
        }
    }
};

LibraryLifetime lifetime;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void DBSync(void* /*unused*/, void* handle,
                                                   void* /*unused*/) {
    CheckLoaded();
    kavro::plugin::DBSync(handle);
}

__attribute__((visibility("default"))) void Ex_F_RShippingDetails(void* /*unused*/,
                                                                  unsigned char modal) {
    CheckLoaded();
    kavro::plugin::Ex_F_RShippingDetails(modal != 0);
}

__attribute__((visibility("default"))) void LibExit() {
    if (LoadFailure().empty()) {
        kavro::plugin::LibExit();
    }
}
}
