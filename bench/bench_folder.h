// A temporary folder for a case's database, removed with everything in it when the case ends, and
// random text for the credentials of that database.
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

// Capital letters and digits from a random device.
std::string randomText(std::size_t length);

}  // namespace kavro::bench
