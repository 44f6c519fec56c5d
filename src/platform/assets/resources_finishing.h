#pragma once
/// The slow halves of the assets that a scene build loads side by side: a job for each, taken by a few
/// threads of their own and, when the build is done, by the thread that waits for them.

#include "platform/assets/resources.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

class AssetStore::Finishing {
public:
    ~Finishing();

    void Add(const AssetKind& kind, Object& asset, std::string fileName, std::string bytes);

    /// Helps with what is left, waits for the threads, and gives each fault found.
    std::vector<std::string> Join();

private:
    struct Job {
        const AssetKind* kind;
        Object* asset;
        std::string fileName;
        std::string bytes;
        std::string error;
    };

    /// Takes jobs until none is left; a thread of its own then ends, counted off under the same lock, so
    /// that a job added later starts another.
    void Work(bool ownThread);

    std::mutex lock;
    /// Grows while threads work on it; a deque keeps the jobs where they are.
    std::deque<Job> jobs;
    size_t next = 0;
    std::vector<std::thread> workers;
    /// Threads still taking jobs; those that found none left have ended and wait to be joined.
    unsigned running = 0;
};

} // namespace Platform
