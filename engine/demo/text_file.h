// Reading the database's script and data files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kavro::demo {

// The whole file; throws std::runtime_error naming the file when it cannot be read.
std::string readTextFile(const std::filesystem::path& file);
std::vector<unsigned char> readBinaryFile(const std::filesystem::path& file);

// The regular files of `folder` whose names end in `extension` (".sql"), sorted by name. A
// missing folder is an error.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           const std::string& extension);

}  // namespace kavro::demo
