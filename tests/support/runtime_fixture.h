#pragma once
/// A runtime on a fake clock and an in-memory file system, stepped by hand, with the log guarded.

#include "platform/base/files.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "support/log_guard.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Testing {

/// A scene source whose scenes are built by C++ functions, for tests that need no content files.
class FunctionSceneSource final : public Platform::SceneSource {
public:
    using Builder = std::function<void(Platform::Scene&)>;
    void Add(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }

    std::shared_ptr<Platform::SceneDocument> Read(const std::string& path, std::string& error) override;
    bool Build(const Platform::SceneDocument& document, Platform::Scene& scene, std::string& error) override;

private:
    std::map<std::string, Builder> builders;
};

class RuntimeFixture {
public:
    RuntimeFixture();
    ~RuntimeFixture();

    /// Adds a scene to the build list, built by `builder`.
    void AddScene(const std::string& name, FunctionSceneSource::Builder builder);
    /// Steps `frames` frames of `seconds` each.
    void Step(int frames = 1, double seconds = 1.0 / 60.0);
    /// Quits the game and launches it again on the same files and scenes, as a player would.
    void Relaunch();

    Platform::Runtime& runtime() { return *runtimeInstance; }
    Platform::FakeClock clock;
    Platform::MemoryFileSystem files;
    LogGuard log;
    FunctionSceneSource source;

private:
    void Launch();

    std::vector<Platform::BuildScene> build;
    std::unique_ptr<Platform::Runtime> runtimeInstance;
};

} // namespace Testing
