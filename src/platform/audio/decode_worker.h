#pragma once
/// Inside the sound folder only: the one thread that decodes streamed sounds ahead of where they play, so
/// that decoding costs the frame nothing.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform::Detail {

/// Runs jobs in the order given, one at a time, on a thread of its own that lives as long as the program.
class DecodeWorker {
public:
    /// The program's worker, started on first use.
    static DecodeWorker& Get();

    DecodeWorker();
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    /// Runs `job` soon on the worker; a job must not wait on the main thread.
    void Post(std::function<void()> job);

private:
    void Run();

    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;
};

} // namespace Platform::Detail
