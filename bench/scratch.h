// Scratch space for the benchmark's cases: a temporary folder removed with its contents, and
// random text for the names and passwords of the databases made in it.
#pragma once

#include <filesystem>
#include <string>

namespace kavro::bench {

class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Capital letters and digits from the random device.
std::string randomText(std::size_t length);

}  // namespace kavro::bench
