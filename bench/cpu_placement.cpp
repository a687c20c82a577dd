/*
 * Pins this process to its first allowed CPU and the server processes to the rest, giving this
 * process its saved mask back on destruction.
 */
#include "cpu_placement.h"

namespace kavro::bench {

SeparateCpus::SeparateCpus(const std::vector<pid_t>& servers) {
    // With no servers, an unreadable mask or fewer than two CPUs, nothing moves and apart_ stays
    // false.
    if (servers.empty() || sched_getaffinity(0, sizeof own_, &own_) != 0 || CPU_COUNT(&own_) < 2) {
        return;
    }
    cpu_set_t client;
    cpu_set_t others;
    CPU_ZERO(&client);
    CPU_ZERO(&others);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &own_)) {
            continue;
        }
        // For an allowed set {2, 3, 5}, the client gets CPU 2 and the servers 3 and 5.
        if (clientCpu_ < 0) {
            clientCpu_ = cpu;
            CPU_SET(cpu, &client);
        } else {
            CPU_SET(cpu, &others);
        }
    }
    for (const pid_t server : servers) {
        if (sched_setaffinity(server, sizeof others, &others) != 0) {
            return;  // not ours to place: the run goes on as the scheduler has it
        }
    }
    // Only a successful pin of this process sets restore_ and apart_.
    restore_ = sched_setaffinity(0, sizeof client, &client) == 0;
    apart_ = restore_;
}

SeparateCpus::~SeparateCpus() {
    if (restore_) {
        sched_setaffinity(0, sizeof own_, &own_);
    }
}

std::string SeparateCpus::description() const {
    return apart_ ? "client on CPU " + std::to_string(clientCpu_) + ", server on the others"
                  : "as the scheduler places them";
}

}  // namespace kavro::bench
