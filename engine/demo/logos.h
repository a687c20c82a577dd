// Company logos: Windows bitmap files stored in kavro_fis.empresa.logotipo, as listed in a
// manifest ("company file storage" per line, '#' comments). A logo is stored either as the file's
// bytes or behind the 8-byte graphic-field header that older clients wrote before the image.
#pragma once

#include <filesystem>
#include <vector>

#include "kavro/engine.h"

namespace kavro::demo {

enum class LogoStorage { Plain, GraphicHeader };

struct LogoEntry {
    int company = 0;
    std::filesystem::path file;  // relative paths are relative to the manifest's folder
    LogoStorage storage = LogoStorage::Plain;
};

// Throws std::runtime_error naming the manifest and line for a malformed line.
std::vector<LogoEntry> readLogoList(const std::filesystem::path& manifest);

// The graphic-field header (16-bit count 1, 16-bit type 256, 32-bit size of the image, all
// little-endian) followed by the image.
engine::Bytes withGraphicHeader(const engine::Bytes& image);

// Stores every listed logo; a listed company that does not exist is an error.
void loadLogos(engine::Connection& connection, const std::filesystem::path& manifest);

}  // namespace kavro::demo
