#include "platform/audio/decode_worker.h"

#include <utility>

namespace Platform::Detail {

DecodeWorker& DecodeWorker::Get() {
    static DecodeWorker worker;
    return worker;
}

DecodeWorker::DecodeWorker() : thread([this] { Run(); }) {}

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void DecodeWorker::Post(std::function<void()> job) {
    {
        std::lock_guard guard(lock);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void DecodeWorker::Run() {
    std::unique_lock guard(lock);
    while (true) {
        wake.wait(guard, [this] { return stopping || !jobs.empty(); });
        if (stopping) {
            return;
        }
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        guard.unlock();
        job();
        // Whatever the job held goes before the lock is taken again.
        job = nullptr;
        guard.lock();
    }
}

} // namespace Platform::Detail
