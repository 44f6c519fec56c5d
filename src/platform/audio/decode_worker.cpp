/*
 * Hands jobs from the threads that post them to a single worker thread, which takes the whole
 * waiting list at once and runs it with the lock released.
 */
#include "platform/audio/decode_worker.h"

#include <utility>

namespace Platform::Detail {

DecodeWorker& DecodeWorker::Get() {
    static DecodeWorker worker;
    return worker;
}

// `thread` is declared last, so the lock, the condition and the list exist before Run can touch
// them.
DecodeWorker::DecodeWorker() : thread([this] { Run(); }) {}

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void DecodeWorker::Post(std::weak_ptr<DecodeJob> job) {
    {
        std::lock_guard guard(lock);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void DecodeWorker::Run() {
    std::vector<std::weak_ptr<DecodeJob>> running;
    std::unique_lock guard(lock);
    while (true) {
        wake.wait(guard, [this] { return stopping || !jobs.empty(); });
        // Looked at before the list, so jobs still waiting at shutdown are dropped, while a batch
        // already taken runs to its end first.
        if (stopping) {
            return;
        }
        running.swap(jobs);
        guard.unlock();
        for (std::weak_ptr<DecodeJob>& asked : running) {
            // Whatever the job held goes before the next one runs.
            if (std::shared_ptr<DecodeJob> job = asked.lock()) {
                job->RunOnWorker();
            }
        }
        running.clear();
        guard.lock();
    }
}

} // namespace Platform::Detail
