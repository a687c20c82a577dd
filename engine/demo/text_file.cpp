/*
 * Reads files whole and lists a folder's files by extension. Both readers open through
 * openForReading in binary mode, so the bytes arrive unchanged, line ends included. A file that
 * cannot be opened throws an error naming its path.
 */
#include "demo/text_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kavro::demo {
namespace {

std::ifstream openForReading(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return in;
}

}  // namespace

std::string readTextFile(const std::filesystem::path& file) {
    auto in = openForReading(file);
    // istreambuf_iterator reads raw bytes to the end of the file, skipping no whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> readBinaryFile(const std::filesystem::path& file) {
    auto in = openForReading(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           const std::string& extension) {
    std::error_code error;
    // The error_code form keeps this check from throwing filesystem_error; any failure reads as a
    // missing folder.
    if (!std::filesystem::is_directory(folder, error)) {
        throw std::runtime_error("missing scripts folder " + folder.string());
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The extension comparison is exact, so ".SQL" is not listed.
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    // Paths sort as text, so 10_a.sql comes before 2_a.sql.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace kavro::demo
