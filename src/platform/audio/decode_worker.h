#pragma once
/// Inside the sound folder only: the one thread that decodes streamed sounds ahead of where they play, so
/// that decoding costs neither the frame nor the mix.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Detail {

/// Work the decode worker runs when asked, for as long as its owner keeps it.
class DecodeJob {
public:
    virtual ~DecodeJob() = default;
    /// On the worker; must not wait on the game's thread or the mix.
    virtual void RunOnWorker() = 0;
};

/// Runs jobs in the order given, one at a time, on a thread of its own that lives as long as the program.
/// Asking is free of allocation once the queue has grown to what play needs, as it is asked from the mix.
class DecodeWorker {
public:
    /// The program's worker, started on first use.
    static DecodeWorker& Get();

    DecodeWorker();
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    /// Runs `job` soon on the worker, unless its owner has let it go by then.
    void Post(std::weak_ptr<DecodeJob> job);

private:
    void Run();

    std::mutex lock;
    std::condition_variable wake;
    /// Asked for and not yet taken; the worker swaps it with its own list, so both keep their room.
    std::vector<std::weak_ptr<DecodeJob>> jobs;
    bool stopping = false;
    std::thread thread;
};

} // namespace Platform::Detail
