// Keeps the benchmark's client and the server processes serving it on separate CPUs while a
// comparison runs. On a machine that also runs the server, the scheduler otherwise decides: a
// server process that lands on the client's CPU takes turns with it for every batch of rows and
// runs half as fast, and a figure would measure the placement, not the work.
#pragma once

#include <sched.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace kavro::bench {

class SeparateCpus {
  public:
    // This process keeps to the first CPU it may use, `servers` (processes of this machine) to the
    // others. Placing a process of another user needs the right to (root's); without it, or with
    // a single CPU, nothing moves and apart() says so.
    explicit SeparateCpus(const std::vector<pid_t>& servers);
    // This process may use its CPUs again (the server processes stay where they are: they serve
    // this run's connections only, and end with them).
    ~SeparateCpus();
    SeparateCpus(const SeparateCpus&) = delete;
    SeparateCpus& operator=(const SeparateCpus&) = delete;

    bool apart() const { return apart_; }
    // What was done, for the figures' reader.
    std::string description() const;

  private:
    cpu_set_t own_{};
    bool restore_ = false;
    bool apart_ = false;
    int clientCpu_ = -1;
};

}  // namespace kavro::bench
