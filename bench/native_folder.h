// A case's database folder opened straight with sqlite3, the side a case times the engine
// against: one file of the folder, with schema files attached under their names as the engine
// attaches them.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace kavro::bench {

class NativeFolder {
  public:
    // Opens `file` with sqlite3's open `flags` (SQLITE_OPEN_READONLY, SQLITE_OPEN_READWRITE);
    // a locked file is waited for as the engine waits. Throws std::runtime_error on failure.
    NativeFolder(const std::filesystem::path& file, int flags);
    ~NativeFolder();
    NativeFolder(const NativeFolder&) = delete;
    NativeFolder& operator=(const NativeFolder&) = delete;

    // Attaches <schema>.db of `dir` as each of `schemas`.
    void attach(const std::filesystem::path& dir, std::initializer_list<std::string_view> schemas);
    // Runs `sql` to its end; throws std::runtime_error naming it on failure.
    void exec(const char* sql) const;

    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace kavro::bench
