// The slow halves of the assets that a build loads, made side by side on a few threads of their own.

#include "platform/assets/resources_finishing.h"

#include "platform/base/log.h"

#include <algorithm>
#include <fmt/format.h>

namespace Platform {

AssetStore::Finishing::~Finishing() {
    Join();
}

void AssetStore::Finishing::Add(const AssetKind& kind, Object& asset, std::string fileName,
                                std::string bytes) {
    std::lock_guard hold(lock);
    jobs.push_back({&kind, &asset, std::move(fileName), std::move(bytes), {}});
    // A busy machine gains nothing from more threads than cores; the joining thread makes one more.
    if (running < std::max(2u, std::thread::hardware_concurrency()) - 1) {
        ++running;
        workers.emplace_back([this] { Work(true); });
    }
}

std::vector<std::string> AssetStore::Finishing::Join() {
    Work(false);
    for (std::thread& worker : workers) {
        worker.join();
    }
    workers.clear();
    std::vector<std::string> faults;
    for (Job& job : jobs) {
        if (!job.error.empty()) {
            faults.push_back(fmt::format("{}: {}", job.fileName, job.error));
        }
    }
    jobs.clear();
    next = 0;
    return faults;
}

void AssetStore::Finishing::Work(bool ownThread) {
    std::unique_lock hold(lock);
    while (next < jobs.size()) {
        Job& job = jobs[next++];
        hold.unlock();
        job.kind->finish(*job.asset, job.bytes, job.error);
        job.bytes = {};
        hold.lock();
    }
    if (ownThread) {
        --running;
    }
}

std::unique_ptr<Object> AssetStore::StartFile(const AssetKind& kind, const std::string& fileName,
                                              std::string bytes) {
    std::unique_ptr<Object> asset = kind.start(fileName);
    if (!finishing) {
        finishing = std::make_unique<Finishing>();
    }
    // The asset lives in the cache, which nothing empties while a build is running.
    finishing->Add(kind, *asset, fileName, std::move(bytes));
    return asset;
}

void AssetStore::LoadTogether(const std::function<void()>& build) {
    // However the build ends, what it started is finished before anything reads or frees its assets.
    class Join {
    public:
        explicit Join(AssetStore& store) : store(store) { ++store.together; }
        Join(const Join&) = delete;
        Join& operator=(const Join&) = delete;
        ~Join() {
            if (--store.together == 0) {
                store.FinishStarted();
            }
        }

    private:
        AssetStore& store;
    };
    Join join(*this);
    build();
}

void AssetStore::FinishStarted() {
    if (!finishing) {
        return;
    }
    for (const std::string& fault : finishing->Join()) {
        Log::Error("{}", fault);
    }
}

} // namespace Platform
