/*
 * Reads the logo manifest, one "company file storage" entry per line, and writes each listed image
 * into its company's row, putting the 8-byte graphic header in front when the entry asks for it.
 * loadLogos parses the whole manifest before its first update, so a malformed line throws before
 * any logo is stored, and it reuses one update cursor for every entry.
 */
#include "demo/logos.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "demo/text_file.h"

namespace kavro::demo {
namespace {

// Writes the lowest byte first: 256 over 2 bytes gives 0x00 then 0x01.
void appendLittleEndian(engine::Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
    }
}

LogoStorage storageNamed(const std::string& name, const std::string& where) {
    if (name == "plain") {
        return LogoStorage::Plain;
    }
    if (name == "graphic-header") {
        return LogoStorage::GraphicHeader;
    }
    throw std::runtime_error(where + ": storage must be plain or graphic-header, not '" + name +
                             "'");
}

}  // namespace

std::vector<LogoEntry> readLogoList(const std::filesystem::path& manifest) {
    std::istringstream lines(readTextFile(manifest));
    std::vector<LogoEntry> entries;
    std::string line;
    // number counts every line read, blank and comment lines included, so errors point at the line
    // as it stands in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream fields(line);
        std::string company, file, storage, extra;
        if (!(fields >> company)) {
            continue;  // blank or comment line
        }
        const std::string where = manifest.string() + ":" + std::to_string(number);
        // Exactly three fields are allowed: fewer, or a fourth one, is an error.
        if (!(fields >> file >> storage) || (fields >> extra)) {
            throw std::runtime_error(where + ": expected \"company file storage\"");
        }
        LogoEntry entry;
        try {
            std::size_t used = 0;
            // stoi's invalid_argument and out_of_range are both logic_error, so trailing text
            // ("12a"), a non-number, a value too large or a code of 0 or below all end in the same
            // message.
            entry.company = std::stoi(company, &used);
            if (used != company.size() || entry.company <= 0) {
                throw std::invalid_argument(company);
            }
        } catch (const std::logic_error&) {
            throw std::runtime_error(where + ": '" + company + "' is not a company code");
        }
        // The join keeps an absolute file path as it is and resolves a relative one against the
        // manifest's folder.
        entry.file = manifest.parent_path() / file;
        entry.storage = storageNamed(storage, where);
        entries.push_back(entry);
    }
    return entries;
}

engine::Bytes withGraphicHeader(const engine::Bytes& image) {
    engine::Bytes out;
    out.reserve(image.size() + 8);
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, 256, 2);
    // A 1000-byte image gets the header 01 00, 00 01, E8 03 00 00.
    appendLittleEndian(out, static_cast<std::uint32_t>(image.size()), 4);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

void loadLogos(engine::Connection& connection, const std::filesystem::path& manifest) {
    engine::Cursor update(connection,
                          "UPDATE kavro_fis.empresa SET logotipo = :logo "
                          "WHERE codigo_empresa = :empresa");
    for (const auto& entry : readLogoList(manifest)) {
        engine::Bytes image = readBinaryFile(entry.file);
        if (entry.storage == LogoStorage::GraphicHeader) {
            image = withGraphicHeader(image);
        }
        update.bind("logo", engine::Value(std::move(image)));
        update.bind("empresa", engine::Value(entry.company));
        update.execute();
        // Any count other than one row stops the load at this entry.
        if (update.rowsAffected() != 1) {
            throw std::runtime_error(manifest.string() + ": company " +
                                     std::to_string(entry.company) + " does not exist");
        }
    }
}

}  // namespace kavro::demo
