// Another local account of the machine, for tests of what a second user can do to the files of
// the one running the program: made with useradd for one test and removed with userdel at its end.
// Needs root (the tests run as root); available() says whether it can be made. Header-only, so
// test programs that do not link the engine's fixture use it too.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace kavro::test {

class SecondAccount {
  public:
    static bool available() {
        return ::geteuid() == 0 && ::access("/usr/sbin/useradd", X_OK) == 0 &&
               ::access("/usr/sbin/userdel", X_OK) == 0;
    }

    SecondAccount() : name_("kavro-other-" + std::to_string(::getpid())) {
        if (!available()) {
            throw std::runtime_error("making another account needs root and useradd");
        }
        // A system account without home, password or shell: it only owns what it makes.
        run("/usr/sbin/useradd --system --no-create-home --user-group --shell /usr/sbin/nologin " +
            name_);
        const passwd* entry = ::getpwnam(name_.c_str());
        if (entry == nullptr) {
            run("/usr/sbin/userdel " + name_);
            throw std::runtime_error("useradd made no account " + name_);
        }
        uid_ = entry->pw_uid;
        gid_ = entry->pw_gid;
    }
    ~SecondAccount() { std::system(("/usr/sbin/userdel " + name_ + " >/dev/null 2>&1").c_str()); }
    SecondAccount(const SecondAccount&) = delete;
    SecondAccount& operator=(const SecondAccount&) = delete;

    uid_t uid() const { return uid_; }

    // Runs `action` in a child process under this account (no other groups); returns its exit
    // status. The action uses system calls only: the parent may run threads.
    int as(const std::function<int()>& action) const {
        const pid_t child = ::fork();
        if (child < 0) {
            throw std::runtime_error("fork failed");
        }
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(gid_, gid_, gid_) != 0 ||
                ::setresuid(uid_, uid_, uid_) != 0) {
                ::_exit(126);
            }
            ::_exit(action());
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    // As this account: puts a symbolic link to `pointsTo` at `path`, first removing what is
    // there (which the account may do in a folder it may write to). True when the link is there.
    bool plantLink(const std::filesystem::path& path, const std::filesystem::path& pointsTo) const {
        const std::string link = path.string();
        const std::string target = pointsTo.string();
        return as([&link, &target] {
                   ::unlink(link.c_str());
                   return ::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1;
               }) == 0;
    }

  private:
    static void run(const std::string& command) {
        if (std::system((command + " >/dev/null").c_str()) != 0) {
            throw std::runtime_error("failed: " + command);
        }
    }

    std::string name_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

}  // namespace kavro::test
