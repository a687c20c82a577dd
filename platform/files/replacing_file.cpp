#include "platform/files/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "kavro/leftovers.h"

namespace kavro::platform {

namespace {

// New names are random; a clash with a file already there is retried this often.
constexpr int kCreateAttempts = 16;

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the name `name` in the folder `folder` is, without following a symbolic link.
std::optional<struct stat> EntryOf(int folder, const QByteArray& name) {
    struct stat entry {};
    if (::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return entry;
}

}  // namespace

ReplacingFile::ReplacingFile(const QString& targetPath) {
    const QFileInfo target(targetPath);
    targetName_ = target.fileName();
    if (targetPath.isEmpty() || targetName_.isEmpty() || targetName_ == QLatin1String(".") ||
        targetName_ == QLatin1String("..")) {
        throw EFileWriteError(QStringLiteral("No file name given to write"));
    }
    folderPath_ = target.absolutePath();
    folder_ = FileDescriptor(
        ::open(QFile::encodeName(folderPath_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.IsOpen()) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            throw EFileWriteError(QStringLiteral("The folder %1 does not exist").arg(folderPath_));
        }
        Fail(QStringLiteral("Cannot write in %1").arg(folderPath_), error);
    }
    const auto existing = EntryOf(folder_.Get(), QFile::encodeName(targetName_));
    if (existing && S_ISDIR(existing->st_mode)) {
        throw EFileWriteError(QStringLiteral("%1 is a folder").arg(TargetPath()));
    }
    // A file its owner marked read-only is not replaced, whoever asks (root could).
    if (existing && S_ISREG(existing->st_mode) &&
        ((existing->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
         ::faccessat(folder_.Get(), QFile::encodeName(targetName_).constData(), W_OK, 0) != 0)) {
        throw EFileWriteError(QStringLiteral("%1 is read-only").arg(TargetPath()));
    }
    RemoveAbandonedParts();
    CreatePart();
    try {
        // Replacing one's own file keeps who may read it; anything else (a new name, a link,
        // another account's file) gets the mode the umask gave the new file.
        if (existing && S_ISREG(existing->st_mode) && existing->st_uid == ::geteuid() &&
            ::fchmod(part_.Get(), existing->st_mode & 0777) != 0) {
            Fail(QStringLiteral("Cannot set the permissions of %1").arg(PartPath()), errno);
        }
        if (!device_.open(part_.Get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            throw EFileWriteError(
                QStringLiteral("Cannot write %1: %2").arg(PartPath(), device_.errorString()));
        }
    } catch (...) {
        Discard();
        throw;
    }
}

ReplacingFile::~ReplacingFile() {
    if (!committed_) {
        Discard();
    }
}

void ReplacingFile::Fail(const QString& what, int error) const {
    throw EFileWriteError(QStringLiteral("%1: %2").arg(what, ErrorText(error)));
}

void ReplacingFile::RemoveAbandonedParts() const {
    const QByteArray prefix = QFile::encodeName(QLatin1Char('.') + targetName_ + ".part-");
    const std::filesystem::path folder(QFile::encodeName(folderPath_).toStdString());
    for (const std::filesystem::path& part : leftovers::abandoned(folder, prefix.toStdString())) {
        const QByteArray name = QByteArray::fromStdString(part.filename().string());
        const auto entry = EntryOf(folder_.Get(), name);
        // Another account's leftover in a shared folder is not ours to remove: unlink fails.
        if (entry && S_ISREG(entry->st_mode)) {
            ::unlinkat(folder_.Get(), name.constData(), 0);
        }
    }
}

void ReplacingFile::CreatePart() {
    const std::string prefix =
        QFile::encodeName(QLatin1Char('.') + targetName_ + ".part-").toStdString();
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const std::string name = leftovers::workName(prefix);
        // Exclusive and not through a link: the file is new and this writer's alone. 0666 before
        // the umask, as any program makes a document.
        part_ =
            FileDescriptor(::openat(folder_.Get(), name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (part_.IsOpen()) {
            partName_ = QFile::decodeName(QByteArray::fromStdString(name));
            return;
        }
        if (errno != EEXIST) {
            Fail(QStringLiteral("Cannot write in %1").arg(folderPath_), errno);
        }
    }
    Fail(QStringLiteral("Cannot write in %1").arg(folderPath_), EEXIST);
}

void ReplacingFile::Commit() {
    assert(!committed_ && part_.IsOpen());
    if (!device_.flush() || device_.error() != QFileDevice::NoError) {
        throw EFileWriteError(
            QStringLiteral("Cannot write %1: %2").arg(TargetPath(), device_.errorString()));
    }
    device_.close();
    if (::fsync(part_.Get()) != 0) {
        Fail(QStringLiteral("Cannot write %1").arg(TargetPath()), errno);
    }
    // The rename goes by name: the name must still be the file written here, not something put
    // in its place by another account that may write to the folder.
    struct stat written {};
    const QByteArray partName = QFile::encodeName(partName_);
    const auto named = EntryOf(folder_.Get(), partName);
    if (::fstat(part_.Get(), &written) != 0 || !named || named->st_dev != written.st_dev ||
        named->st_ino != written.st_ino) {
        throw EFileWriteError(
            QStringLiteral("The new file %1 was removed or replaced by another program; %2 is "
                           "left as it was")
                .arg(PartPath(), TargetPath()));
    }
    if (!part_.Close()) {
        Fail(QStringLiteral("Cannot write %1").arg(TargetPath()), errno);
    }
    if (::renameat(folder_.Get(), partName.constData(), folder_.Get(),
                   QFile::encodeName(targetName_).constData()) != 0) {
        Fail(QStringLiteral("Cannot replace %1").arg(TargetPath()), errno);
    }
    committed_ = true;
    // The rename itself reaches the disk with the folder; the document is in place either way.
    ::fsync(folder_.Get());
}

void ReplacingFile::Discard() {
    device_.close();
    part_.Close();
    if (!partName_.isEmpty()) {
        ::unlinkat(folder_.Get(), QFile::encodeName(partName_).constData(), 0);
    }
}

}  // namespace kavro::platform
