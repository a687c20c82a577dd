// What a writer leaves beside its target while it works: a file or folder named
// "<prefix><pid>-<random>", moved into place when complete. The process id in the name tells a
// writer still at work from one that was killed, so the next writer of the same target removes
// only what dead writers left. Header-only, so the demo builder and the platform's file writer
// share one rule without linking anything.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kavro::leftovers {

// Linux never hands out a process id above this (the kernel's PID_MAX_LIMIT).
inline constexpr long kHighestPid = 4194304;

// A new name for this process's work beside a target: "<prefix><pid>-<random>".
inline std::string workName(const std::string& prefix) {
    std::random_device entropy;
    return prefix + std::to_string(::getpid()) + "-" + std::to_string(entropy());
}

// The process id in a name made by workName with `prefix`, or 0 when the name is not one of them.
inline pid_t writerOf(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) {
        return 0;
    }
    const std::string_view rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string_view::npos ||
        rest.find('-', dash + 1) != std::string_view::npos) {
        return 0;
    }
    long pid = 0;
    for (std::size_t i = 0; i < dash && pid <= kHighestPid; ++i) {
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid > kHighestPid ? 0 : static_cast<pid_t>(pid);
}

// True only when no process `pid` runs. A process of another user still counts as running.
inline bool writerGone(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The entries of `folder` made with `prefix` whose process no longer runs. The caller checks
// what kind of entry it expects before removing one.
inline std::vector<std::filesystem::path> abandoned(const std::filesystem::path& folder,
                                                    const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (writerGone(writerOf(it->path().filename().string(), prefix))) {
            found.push_back(it->path());
        }
    }
    return found;
}

}  // namespace kavro::leftovers
