#include "native_folder.h"

#include <stdexcept>
#include <string>

namespace kavro::bench {

NativeFolder::NativeFolder(const std::filesystem::path& file, int flags) {
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
}

NativeFolder::~NativeFolder() {
    sqlite3_close(db_);
}

void NativeFolder::attach(const std::filesystem::path& dir,
                          std::initializer_list<std::string_view> schemas) {
    for (std::string_view schema : schemas) {
        const std::string name(schema);
        const std::string file = (dir / (name + ".db")).string();
        char* sql = sqlite3_mprintf("ATTACH DATABASE %Q AS \"%w\"", file.c_str(), name.c_str());
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        sqlite3_free(sql);
        if (rc != SQLITE_OK) {
            throw std::runtime_error("cannot attach " + file + ": " + sqlite3_errmsg(db_));
        }
    }
}

void NativeFolder::exec(const char* sql) const {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }
}

}  // namespace kavro::bench
