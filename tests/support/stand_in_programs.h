// Small stand-in programs put on the PATH in place of desktop programs (the desktop opener, the
// office suite): each records the arguments it was started with, one per line, so a test checks
// what it was asked to open. A program started on its own (not waited for) writes into a named
// pipe, which the test reads as soon as the program has written: no waiting by the clock.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "test_files.h"

namespace kavro::test {

class StandInPrograms {
  public:
    // PATH becomes the stand-ins' folder alone for the life of the object.
    StandInPrograms() {
        if (const char* path = std::getenv("PATH")) {
            savedPath_ = path;
        }
        ::setenv("PATH", folder_.str().c_str(), 1);
    }
    ~StandInPrograms() {
        if (savedPath_) {
            ::setenv("PATH", savedPath_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    StandInPrograms(const StandInPrograms&) = delete;
    StandInPrograms& operator=(const StandInPrograms&) = delete;

    // A program `name` that appends its arguments to a file and ends with `exitCode`.
    void addRecorder(const std::string& name, int exitCode = 0) {
        write(name, "printf '%s\\n' \"$@\" >> '" + recordOf(name) + "'\nexit " +
                        std::to_string(exitCode) + "\n");
    }
    // A program `name` that writes its arguments into a named pipe (see awaitPipe).
    void addPipeWriter(const std::string& name) {
        const std::string pipe = recordOf(name);
        if (::mkfifo(pipe.c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make the pipe " + pipe);
        }
        write(name, "printf '%s\\n' \"$@\" > '" + pipe + "'\n");
    }

    // What a recorder was started with so far (empty when never started).
    QString recorded(const std::string& name) const {
        QFile file(QString::fromStdString(recordOf(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // What a pipe writer wrote, read as soon as it has written; empty when it did not write
    // within a minute (a failed start).
    QString awaitPipe(const std::string& name) const {
        const std::string pipe = recordOf(name);
        const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return {};
        }
        QByteArray text;
        pollfd wanted{fd, POLLIN, 0};
        // Until a writer has come and gone, poll reports only data.
        while (::poll(&wanted, 1, 60000) > 0) {
            char block[512];
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got <= 0) {
                break;
            }
            text.append(block, got);
        }
        ::close(fd);
        return QString::fromUtf8(text);
    }

  private:
    std::string recordOf(const std::string& name) const {
        return (folder_.path() / (name + ".record")).string();
    }
    void write(const std::string& name, const std::string& body) {
        const auto path = folder_.path() / name;
        {
            std::FILE* file = std::fopen(path.c_str(), "w");
            if (file == nullptr) {
                throw std::runtime_error("cannot write " + path.string());
            }
            std::fputs(("#!/bin/sh\n" + body).c_str(), file);
            std::fclose(file);
        }
        ::chmod(path.c_str(), 0700);
    }

    TemporaryFolder folder_{"kavro-stand-in-"};
    std::optional<std::string> savedPath_;
};

}  // namespace kavro::test
