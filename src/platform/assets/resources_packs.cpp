// Packs of assets read off the main thread, each request a handle with assets of its own.

#include "platform/assets/resources.h"

#include "platform/assets/pack.h"
#include "platform/assets/resources_reading.h"
#include "platform/base/log.h"

#include <algorithm>
#include <fmt/format.h>
#include <future>

namespace Platform {

using Detail::IsSafeAssetPath;

// Shared by the reading task and the request without a lock: the task writes `failure` before its
// result becomes ready, and Finish reads it only after taking that result.
struct PackRequest::Reading {
    std::future<std::pair<std::shared_ptr<const Pack>, std::string>> result;
    PackError failure = PackError::None;
};

PackRequest::~PackRequest() = default;

void PackRequest::Wait() {
    if (!done && reading) {
        reading->result.wait();
        Finish();
    }
}

void PackRequest::Finish() {
    // A wait of zero seconds only asks whether the result is there, so Poll never stalls a frame
    // on a pack still being read.
    if (done || !reading || reading->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    auto [read, problem] = reading->result.get();
    pack = std::move(read);
    if (!pack) {
        // The task leaves `failure` at None when the zip was read but its contents were rejected,
        // so a null pack with None means Damaged.
        error = reading->failure == PackError::None ? PackError::Damaged : reading->failure;
        errorText = fmt::format("Pack '{}' cannot be loaded: {}", name, problem);
        Log::Error("{}", errorText);
    }
    // A future gives its result once; dropping it and setting `done` turns later calls to Finish
    // or Wait away at their first test.
    reading.reset();
    done = true;
}

Object* PackRequest::Load(std::string_view path, const TypeInfo& type) {
    // The pack is null while it is being read, after a failure and after Unload, so each of these
    // gives null, even for assets loaded earlier.
    if (!pack || !IsSafeAssetPath(path)) {
        return nullptr;
    }
    AssetStore* store = Runtime::Current().Service<AssetStore>();
    for (const AssetStore::Candidate& candidate : store->Candidates(path, type)) {
        auto cached = std::find_if(assets.begin(), assets.end(),
                                   [&](const auto& entry) { return entry.first == candidate.file; });
        if (cached != assets.end()) {
            // The type is matched directly here: a template asked for as one of its components
            // gives null.
            return cached->second && cached->second->IsA(type) ? cached->second.get() : nullptr;
        }
        const std::string* bytes = pack->Find(candidate.file);
        if (!bytes) {
            continue;
        }
        // The name in messages looks like `ui:icons/a.png`. What a described asset refers to is
        // loaded by the store from the content folder, not from this pack.
        std::unique_ptr<Object> asset = store->LoadFile(*candidate.kind, name + ":" + candidate.file, *bytes);
        Object* loaded = asset.get();
        assets.emplace_back(candidate.file, std::move(asset));
        return loaded && loaded->IsA(type) ? loaded : nullptr;
    }
    return nullptr;
}

void PackRequest::Unload(bool unloadAssets) {
    pack.reset();
    // Without `unloadAssets`, pointers already handed out stay good as long as the request lives.
    // With it they dangle at once, since nothing is held until the frame's end.
    if (unloadAssets) {
        assets.clear();
    }
}

std::shared_ptr<PackRequest> AssetStore::LoadPackAsync(std::string_view packName) {
    auto request = std::make_shared<PackRequest>();
    request->name = std::string(packName);
    request->reading = std::make_shared<PackRequest::Reading>();
    // The name is checked before a path is made from it. A refused request is done on return and
    // never joins `packs`, so callers can read its error immediately.
    if (!Path::IsPlainName(packName)) {
        request->done = true;
        request->reading.reset();
        request->error = PackError::BadName;
        request->errorText =
            fmt::format("Pack name '{}' is refused: a pack is named without separators or ..", packName);
        Log::Error("{}", request->errorText);
        return request;
    }
    std::string folder = Path::Join(Path::Join(runtime.ContentFolder(), "packs"), request->name);
    std::string fileName = folder + ".zip";
    FileSystem* files = &runtime.Files();
    // Reading, checking and inflating are all kept off the main thread. The reading outlives the task: its
    // future, which it owns, waits for the task when it goes.
    PackRequest::Reading* reading = request->reading.get();
    // The async policy is needed: a deferred task would start only when waited for, and Finish,
    // which polls, would never find it ready.
    reading->result = std::async(std::launch::async, [files, reading, fileName, folder] {
        std::pair<std::shared_ptr<const Pack>, std::string> result;
        FileRead file = files->Read(fileName);
        // Without the zip, as in the content folder an author edits, the folder the build zips serves.
        if (file.status == FileStatus::Missing && !files->List(folder).empty()) {
            result.first = Pack::ReadFolder(*files, folder, result.second);
            reading->failure = result.first ? PackError::None : PackError::Damaged;
            return result;
        }
        if (!file.ok()) {
            reading->failure = file.status == FileStatus::Missing ? PackError::Missing : PackError::Damaged;
            result.second = fmt::format("{}: {}", fileName,
                                        file.status == FileStatus::Missing ? "no such file" : file.error);
            return result;
        }
        // A null pack comes with its reason in `result.second`, which Finish puts into the error
        // text.
        result.first = Pack::Read(file.bytes, result.second);
        return result;
    });
    // The list holds weak pointers, so the caller's handle alone keeps a request alive.
    packs.push_back(request);
    return request;
}

void AssetStore::WaitForReading() {
    for (const std::weak_ptr<PackRequest>& pending : packs) {
        std::shared_ptr<PackRequest> request = pending.lock();
        if (request && !request->done && request->reading) {
            // Waiting leaves the result in the future, so Finish can still take it in the next
            // Poll.
            request->reading->result.wait();
        }
    }
}

void AssetStore::Poll() {
    for (size_t i = 0; i < packs.size();) {
        std::shared_ptr<PackRequest> request = packs[i].lock();
        if (request) {
            request->Finish();
        }
        // Erasing moves the next request into slot `i`, so the index advances only when the
        // current one stays. Requests already completed by Wait, or let go by their callers, are
        // dropped here too.
        if (!request || request->IsDone()) {
            packs.erase(packs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace Platform
