/*
 * Makes a uniquely named temporary folder, removed with its contents on destruction, and random
 * text of capitals and digits.
 */
#include "bench_folder.h"

#include <stdlib.h>

#include <random>
#include <stdexcept>

namespace kavro::bench {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "kavro-bench-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern then holds the created folder's
    // path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string randomText(std::size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string text(length, 'A');
    for (char& c : text) {
        // sizeof counts the trailing null, so the - 1 keeps the pick within the 36 letters and
        // digits.
        c = kAlphabet[device() % (sizeof kAlphabet - 1)];
    }
    return text;
}

}  // namespace kavro::bench
