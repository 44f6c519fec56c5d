/*
 * Builds the small game that feature tests run in, partly from definitions made in code and partly
 * from files. Variables, disk items and speech lines are appended straight to the managers' lists,
 * while music packs, fonts and authored content are written through the fixture's files and loaded
 * from there. Templates and jacket sprites belong to the test object, and disk items only point at
 * them. Once a scene runs, the helpers step frames and feed touches into one shared input state.
 */
#include "game/features/feature_fixture.h"

#include "core/managers/speech_manager.h"
#include "data/inventory/inv_item.h"
#include "game/features/disk_data.h"
#include "game/game_types.h"
#include "game/services/asset_bundle_loader.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_types.h"
#include "platform/input/input_service.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

#include "platform/render/render_types.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quorrin::Testing {

using namespace Platform;

FeatureTest::FeatureTest() {
    RegisterGameTypes(TypeRegistry::Global());
    AssetStore& store = runtime().AddService(std::make_unique<AssetStore>(runtime()));
    // With the audio kinds known to the store, a test can load clips from a pack. The render kinds
    // are left to UseAuthoredScreens, which looks up this same store.
    RegisterAudioKinds(store);
}

FeatureTest::~FeatureTest() = default;

Tovel::GVar& FeatureTest::DefineGlobal(int id, Tovel::VariableType type, int value, std::string label) {
    auto variable = std::make_shared<Tovel::GVar>();
    variable->id = id;
    variable->type = type;
    variable->val = value;
    // An empty label gets a readable default: id 7 becomes "Variable 7".
    variable->label = label.empty() ? "Variable " + std::to_string(id) : std::move(label);
    variablesManager->vars.push_back(variable);
    // The list shares ownership of the variable, so the reference outlives the local pointer and a
    // test can still change the definition.
    return *variable;
}

Tovel::InvItem& FeatureTest::DefineDisk(const DiskDefinition& disk) {
    auto item = std::make_shared<Tovel::InvItem>();
    item->id = disk.itemID;
    item->label = disk.title;
    item->binID = 0;
    std::string statusName = "Disk" + std::to_string(disk.itemID);
    // Status variables take ids from 100 upwards in the order the disks are defined, so a test's
    // own DefineGlobal ids should keep clear of that range.
    DefineGlobal(nextVariableID++, Tovel::VariableType::Integer, disk.status, statusName);
    auto property = [&item](int id, Tovel::VariableType type) {
        auto variable = std::make_shared<Tovel::InvVar>();
        variable->id = id;
        variable->type = type;
        item->vars.push_back(variable);
        return variable;
    };
    // This text is what ties the item to its status variable: disk 7 carries "Disk7", the label of
    // the variable defined above. Without it the variable still exists, but nothing in the item
    // names it.
    if (disk.withName) {
        property(1, Tovel::VariableType::String)->textVal = statusName;
    }
    if (disk.withPriority) {
        property(2, Tovel::VariableType::Integer)->val = disk.priority;
    }
    property(3, Tovel::VariableType::String)->textVal = disk.title + " lyrics";
    property(4, Tovel::VariableType::String)->textVal = disk.title + " flavour";
    if (disk.withTemplate) {
        SceneObject& linked = Template("DiskTemplate" + std::to_string(disk.itemID));
        auto& data = linked.AddComponent<DiskData>();
        data.musicClipName = disk.clip;
        // The vector holds pointers, so adding further jackets moves no sprite and earlier disks
        // keep a valid picture.
        data.musicImage = jackets.emplace_back(std::make_unique<Sprite>()).get();
        item->linkedTemplate = &linked;
    }
    inventoryManager->items.push_back(item);
    return *item;
}

Tovel::GVar& FeatureTest::Global(int id) {
    Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(id);
    // Throwing here ends the test with the id in the message, where a null reference would crash
    // without one.
    if (!variable) {
        throw std::runtime_error("no global variable " + std::to_string(id));
    }
    return *variable;
}

void FeatureTest::StartMain(Builder extra) {
    AddScene("Main", std::move(extra));
    Start("Main");
}

void FeatureTest::AddMusicPack(const std::vector<std::string>& clips, const std::string& name) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& clip : clips) {
        // Ten seconds, so that a song still plays when a screen closes.
        files.emplace_back(clip + ".wav", ToneWav(80000));
    }
    fixture.files.WriteAtomic(runtime().ContentFolder() + "/packs/" + name + ".zip", MakePack(files));
}

void FeatureTest::HoldMusicPack(const std::vector<std::string>& clips) {
    // The pack is written under AddMusicPack's default name but loaded by MusicBundleName, so the
    // two names have to agree.
    AddMusicPack(clips);
    AssetBundle bundle = Resources::LoadPackAsync(AssetBundleLoader::MusicBundleName);
    // Waiting makes the asynchronous load complete before the bundle is stored, so MusicClip can
    // be called right after this method without stepping a frame.
    bundle->Wait();
    *AssetBundleLoader::musicAssetBundle = bundle;
}

AudioClipAsset* FeatureTest::MusicClip(const std::string& name) {
    AssetBundle& bundle = *AssetBundleLoader::musicAssetBundle;
    // Null also comes back when no pack is held, so a test can tell that case without a crash.
    return bundle ? bundle->Load<AudioClipAsset>(name) : nullptr;
}

void FeatureTest::StepSeconds(double seconds, double frame) {
    // Rounding keeps floating-point error from dropping a frame: 0.1 seconds at 1/60 is 6 frames
    // even if the quotient falls just under 6. A time shorter than half a frame steps nothing.
    int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; i++) {
        fixture.Step(1, frame);
    }
}

void FeatureTest::UseAuthoredScreens() {
    RegisterContentTypes();
    CopyContent(fixture, {"templates", "sprites/disks", "sprites/ui", "pictures/ui", "pictures/disks",
                          "animation", "sound/sfx_tap.ogg", "sound/sfx_vk_tick.ogg"});
    // The store was added by the constructor, so it can be dereferenced here unchecked.
    RegisterRenderKinds(*runtime().Service<AssetStore>());
    // Texts that size themselves measure with the game's faces, which the build copies from the system.
    for (const char* face : {"Mplus1-Regular.otf", "Mplus1-Bold.otf"}) {
        std::ifstream file(std::string("/usr/share/fonts/opentype/mplus/") + face, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        fixture.files.WriteAtomic(runtime().ContentFolder() + "/fonts/" + face, bytes.str());
    }
    // The shared picture's card writes the game's subtitle, a line of the game's own speech manager.
    Tovel::SpeechLine subtitle(434, "", "", "〜 わすれられた歌の島 〜", 2, Tovel::Tovel_TextType::Speech,
                               false);
    subtitle.translationText = {"~ The Island of Forgotten Songs ~"};
    speechManager->lines.push_back(subtitle);
    // The bag says so of a song sent out to sea.
    Tovel::SpeechLine sent(437, "", "", "この歌は、海へ送った。", 2, Tovel::Tovel_TextType::Speech, false);
    sent.translationText = {"This song has gone out to sea."};
    speechManager->lines.push_back(sent);
}

SceneObject& FeatureTest::Template(const std::string& name) {
    // Each template sits behind its own pointer, so references handed out earlier stay valid as
    // more are made.
    return *templates.emplace_back(MakeTemplate(name));
}

InputState& FeatureTest::Input() {
    settings->assumeInputsDefined = true;
    // An input state that is already current is reused, so Press and Release act on the same one
    // whichever is called first.
    InputState* input = InputService::Current();
    return input ? *input : InputService::Install(runtime()).state;
}

void FeatureTest::Press() {
    // Release passes the same finger number and the same point. Change them together, or the lift
    // no longer matches the touch or turns into a drag.
    Input().Feed(InputEvent::Touch(InputEventKind::TouchDown, 1, {360.0f, 700.0f}));
}

void FeatureTest::Release() {
    Input().Feed(InputEvent::Touch(InputEventKind::TouchUp, 1, {360.0f, 700.0f}));
}

SceneObject& FeatureTest::UiChild(SceneObject& parent, const std::string& name) {
    SceneObject* child = nullptr;
    // A child of a template is built detached and handed over, so it never becomes a live scene
    // object of its own. Ownership moves with it, hence the pointer is taken from the returned
    // reference.
    if (parent.IsTemplate()) {
        auto detached = std::make_unique<SceneObject>();
        detached->name = name;
        child = &AdoptDetached(parent, std::move(detached));
    } else {
        child = &SceneObject::Create(name);
        child->SetParent(&parent, false);
    }
    // Both branches end here, and BuildScroller relies on it: it dereferences the rectangle of a
    // new child without a check.
    child->AddComponent<RectTransform>();
    return *child;
}

void CopyContent(::Testing::RuntimeFixture& fixture, const std::vector<std::string>& paths) {
    std::filesystem::path root = std::filesystem::path(QUORRIN_SOURCE_DIR) / "content";
    auto copy = [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The path below the content root is kept, with forward slashes on every platform:
        // "sound/sfx_tap.ogg" lands at "content/sound/sfx_tap.ogg".
        fixture.files.WriteAtomic("content/" + std::filesystem::relative(file, root).generic_string(),
                                  bytes.str());
    };
    for (const std::string& path : paths) {
        std::filesystem::path full = root / path;
        // A single file is copied as it is; a folder is walked through all its levels, and only
        // regular files are taken.
        if (!std::filesystem::is_directory(full)) {
            copy(full);
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(full)) {
            if (entry.is_regular_file()) {
                copy(entry.path());
            }
        }
    }
}

void RegisterContentTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    RegisterAllTypes(types);
}

std::string ToneWav(int frames) {
    // Writes the lowest byte first, as WAV requires, whatever the host's byte order: 8000 (0x1f40)
    // in 4 bytes becomes 40 1f 00 00.
    auto word = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; i++) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    const int rate = 8000;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then 2 per frame. 80000 frames give 160036.
    word(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    // The format chunk is 16 bytes long: PCM, one channel, the rate, bytes per second (16000),
    // bytes per frame (2) and bits per sample (16). A change of channels or sample width has to
    // reach the sizes as well.
    word(wav, 16, 4);
    word(wav, 1, 2);
    word(wav, 1, 2);
    word(wav, rate, 4);
    word(wav, rate * 2, 4);
    word(wav, 2, 2);
    word(wav, 16, 2);
    wav += "data";
    word(wav, frames * 2, 4);
    for (int i = 0; i < frames; i++) {
        // A step of 0.3 radians at 8000 frames a second is a tone of about 382 Hz, and the peak of
        // 8000 stays well inside the 16-bit range.
        auto sample = static_cast<int16_t>(8000.0 * std::sin(i * 0.3));
        word(wav, static_cast<uint16_t>(sample), 2);
    }
    return wav;
}

} // namespace Quorrin::Testing
