/*
 * Owns the runtime and what it runs on, so that a relaunch replaces only the runtime while clock,
 * files and scenes carry over. Scenes pass through two steps: `Read` turns a path into a named
 * document, and `Build` uses that name to find the function that fills the scene.
 */
#include "support/runtime_fixture.h"

namespace Testing {
namespace {

struct NamedDocument : Platform::SceneDocument {
    std::string name;
};

} // namespace

std::shared_ptr<Platform::SceneDocument> FunctionSceneSource::Read(const std::string& path,
                                                                   std::string& error) {
    if (!builders.count(path)) {
        error = "no such scene: " + path;
        return nullptr;
    }
    auto document = std::make_shared<NamedDocument>();
    document->name = path;
    return document;
}

bool FunctionSceneSource::Build(const Platform::SceneDocument& document, Platform::Scene& scene,
                                std::string&) {
    // The cast relies on the document having come from `Read`, which also checked that the name
    // has a builder.
    const auto& named = static_cast<const NamedDocument&>(document);
    builders.at(named.name)(scene);
    return true;
}

RuntimeFixture::RuntimeFixture() {
    Launch();
}

void RuntimeFixture::Launch() {
    Platform::RuntimeOptions options;
    options.clock = &clock;
    options.files = &files;
    options.dataFolder = "/data";
    runtimeInstance = std::make_unique<Platform::Runtime>(options);
    runtimeInstance->Scenes().SetSource(&source);
    if (!build.empty()) {
        runtimeInstance->Scenes().SetBuildList(build);
    }
}

void RuntimeFixture::Relaunch() {
    // The old runtime is gone before the new one is made on the same files.
    runtimeInstance.reset();
    Launch();
}

RuntimeFixture::~RuntimeFixture() {
    runtimeInstance.reset();
}

void RuntimeFixture::AddScene(const std::string& name, FunctionSceneSource::Builder builder) {
    source.Add(name, std::move(builder));
    // The list is kept here as well, so that `Launch` can hand it to the next runtime.
    build.push_back({name, name});
    runtimeInstance->Scenes().SetBuildList(build);
}

void RuntimeFixture::Step(int frames, double seconds) {
    runtimeInstance->Run(frames, seconds);
}

} // namespace Testing
