#pragma once
/// A running game on a faked device, with content packs written to the in-memory file system and a scene
/// to put the services in.

#include "core/core_fixture.h"
#include "data/variables/gvar.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_types.h"
#include "platform/device/device.h"
#include "platform/device/device_service.h"
#include "platform/scene/scene_object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Quorrin::Testing {

/// An integer variable with an ID, for the managers' and components' variable lists.
inline std::shared_ptr<Tovel::GVar> Integer(int id, int value) {
    auto variable = std::make_shared<Tovel::GVar>();
    variable->id = id;
    variable->label = "Var" + std::to_string(id);
    variable->type = Tovel::VariableType::Integer;
    variable->val = value;
    return variable;
}

class ServicesTest : public Tovel::Testing::CoreTest {
protected:
    ServicesTest() {
        Platform::DeviceService::Install(runtime(), device.Services());
        // The packs and their assets come from content; the scenes stay the ones built here.
        EXPECT_TRUE(Platform::InstallContent(runtime()));
        Platform::RegisterAudioKinds(*runtime().Service<Platform::AssetStore>());
        runtime().Scenes().SetSource(&fixture.source);
    }

    /// Writes `packs/NAME.zip` with `files` (path in the pack, contents).
    void WritePack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        fixture.files.WriteAtomic("content/packs/" + name + ".zip", Platform::MakePack(files));
    }

    /// A silent mono WAV file of `seconds` at 1000 sample frames a second.
    static std::string Wav(float seconds) {
        auto frames = static_cast<uint32_t>(seconds * 1000.0f);
        std::string bytes;
        auto put = [&bytes](uint32_t value, int size) {
            for (int i = 0; i < size; ++i) {
                bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
            }
        };
        bytes += "RIFF";
        put(36 + frames * 2, 4);
        bytes += "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(1000, 4);
        put(2000, 4);
        put(2, 2);
        put(16, 2);
        bytes += "data";
        put(frames * 2, 4);
        bytes.append(frames * 2, '\0');
        return bytes;
    }

    /// Steps frames until `done` holds; packs are read off the main thread, so arrival takes some frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            Step();
            std::this_thread::yield();
        }
        return done();
    }

    /// A new root object of the active scene.
    Platform::SceneObject& Object(const char* name) { return Platform::SceneObject::Create(name); }

    Platform::FakeDevice device;
};

} // namespace Quorrin::Testing
