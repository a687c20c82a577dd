// A file that exports write whole or not at all, safely in folders other accounts may write to.
//
// The document goes into a new file beside the target, created exclusively (never a name that is
// already there, never through a symbolic link) and written only through the descriptor that
// created it; Commit makes it durable and renames it over the target. Until then the target is
// left as it was, and a writer that ends without Commit removes its new file. A new target gets
// the mode the umask gives; a replaced file of the same owner keeps its permissions.
//
// The new file is named ".<target>.part-<pid>-<random>": the next writer of the same target
// removes such files whose process no longer runs (see kavro/leftovers.h).
#pragma once

#include <QFile>
#include <QString>
#include <stdexcept>

#include "platform/files/file_descriptor.h"

namespace kavro::platform {

class EFileWriteError : public std::runtime_error {
  public:
    explicit EFileWriteError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class ReplacingFile {
  public:
    // Opens the new file beside `targetPath`. Raises EFileWriteError when the name is no file
    // name, names a folder or a read-only file, or the folder does not exist or cannot be
    // written.
    explicit ReplacingFile(const QString& targetPath);
    // Without Commit: removes the new file; the target stays as it was.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where the document is written (open for writing, sequential).
    QIODevice& Device() { return device_; }

    // Flushes, syncs and renames the new file over the target. Raises EFileWriteError when the
    // document could not be written whole or the new file is no longer the one this writer made;
    // the target is then left as it was.
    void Commit();

    QString TargetPath() const { return folderPath_ + QLatin1Char('/') + targetName_; }
    // The new file's path while it is written.
    QString PartPath() const { return folderPath_ + QLatin1Char('/') + partName_; }

  private:
    [[noreturn]] void Fail(const QString& what, int error) const;
    void RemoveAbandonedParts() const;
    void CreatePart();
    // Closes and removes the new file.
    void Discard();

    QString folderPath_;
    QString targetName_;
    QString partName_;
    FileDescriptor folder_;
    FileDescriptor part_;
    QFile device_;
    bool committed_ = false;
};

}  // namespace kavro::platform
