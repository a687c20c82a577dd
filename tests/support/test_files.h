// Temporary folders, random names and the SQL scripts' folder, for every test program (header-only,
// so programs that do not link the engine's fixture use it too).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace kavro::test {

// Letters and digits from the random device.
inline std::string randomText(std::size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += alphabet[pick(device)];
    }
    return text;
}

// A new, empty folder in the system's temporary folder, readable by its owner only.
inline std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
    const auto base = std::filesystem::temp_directory_path();
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder in " + base.string());
    }
    return pattern;
}

// makeTemporaryFolder for a scope: removed with everything in it at the end.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "kavro-test-")
        : path_(makeTemporaryFolder(prefix)) {}
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// The host database's SQL scripts: KAVRO_SQL_DIR from the environment (CTest sets it), else the
// source tree's folder the build names.
inline std::filesystem::path sqlDirectory() {
    if (const char* fromEnvironment = std::getenv("KAVRO_SQL_DIR");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
#ifdef KAVRO_SQL_DIR
    return KAVRO_SQL_DIR;
#else
    throw std::runtime_error("KAVRO_SQL_DIR is not set");
#endif
}

}  // namespace kavro::test
