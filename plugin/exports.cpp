// The library's whole outside surface: the functions with C linkage of its public header, which
// the host calls from C++ (exceptions reach the host as C++ exceptions), and the load and unload
// of the library.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "kavro/shipping_details_plugin.h"
#include "plugin/library.h"

// The pointer types hosts load the entry points as match the entry points themselves.
static_assert(std::is_same_v<decltype(&DBSync), KavroDBSyncFn>);
static_assert(std::is_same_v<decltype(&Ex_F_RShippingDetails), KavroShowFormFn>);
static_assert(std::is_same_v<decltype(&LibExit), KavroLibExitFn>);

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

void DBSync(void* /*unused*/, void* handle, void* /*unused2*/) {
    CheckLoaded();
    kavro::plugin::DBSync(handle);
}

void Ex_F_RShippingDetails(void* /*unused*/, unsigned char modal) {
    CheckLoaded();
    kavro::plugin::Ex_F_RShippingDetails(modal != 0);
}

void LibExit(void) {
    if (LoadFailure().empty()) {
        kavro::plugin::LibExit();
    }
}
}
