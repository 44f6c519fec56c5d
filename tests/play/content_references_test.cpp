// Every scene of the build and every template, read and built as the game reads them, with every line ID,
// pack, call by name and scene object they name checked against the built content, in both languages.
#include "actions/action_list.h"
#include "actions/library/documents/document_actions.h"
#include "actions/library/inventory/inventory_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "data/variables/gvar.h"
#include "game/game_types.h"
#include "interface/conversation.h"
#include "platform/animation/animator.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_file.h"
#include "platform/audio/audio_types.h"
#include "platform/base/strings.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "play/game_ids.h"
#include "support/runtime_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Platform::FieldInfo;
using Platform::Object;
using Platform::SceneObject;
using Platform::TypeInfo;
using Platform::ValueKind;
using Platform::ValueType;

// Binary mode keeps the bytes as they are on disk. A path that cannot be opened gives an empty
// string and no error, so a caller sees a missing file only through what it then fails to find in
// the text.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// Walks every stored value of an object, its records and the objects it owns, and reports what the game
/// will look up by number or by name.
class ContentWalker {
public:
    // The speech manager is held by reference and must outlive the walker; the packs path is the
    // walker's own.
    ContentWalker(const Tovel::SpeechManager& speech, fs::path packs)
        : speech(speech), packs(std::move(packs)) {}

    // The address is marked before the fields are walked, so objects that own or reach one another
    // in a ring end the recursion here. An object met again keeps only the faults reported under
    // the path that reached it first.
    void Object(const Platform::Object& object, const std::string& where) {
        if (!visited.insert(&object).second) {
            return;
        }
        Fields(object.GetType(), &object, where + " " + std::string(object.GetType().Name()));
    }

    // Goes depth first and adds each name to the path, so a fault under "Title" on the child "End"
    // of "Canvas" reads "Title/Canvas/End" and then the component's type. Nothing here asks
    // whether an object is active, so hidden ones are walked too. An animator gets a second check,
    // as its clips' events are matched against its owner's components.
    void Tree(const SceneObject& object, const std::string& where) {
        std::string path = where + "/" + object.name;
        for (const auto& component : object.Components()) {
            Object(*component, path);
            if (auto* animator = dynamic_cast<const Platform::Animator*>(component.get())) {
                Calls(*animator, path);
            }
        }
        for (const auto& child : object.Children()) {
            Tree(*child, path);
        }
    }

    // Faults are gathered instead of asserted on the spot, so that one run lists them all.
    std::vector<std::string> faults;
    // Counts the IDs of zero or more that reach Line, found or not. The test uses it to tell a
    // walk that found nothing wrong from one that reached nothing.
    int linesChecked = 0;

private:
    // Works on any described memory, whether an object, a shared record or a struct inside
    // another, so the owner must really be of the given type. It first looks for fields that mean
    // something only together, known by their names, and then hands every field to Value, which
    // recurses.
    void Fields(const TypeInfo& type, const void* owner, const std::string& where) {
        const FieldInfo* text = type.FindField("messageText");
        const FieldInfo* line = type.FindField("lineID");
        // The kinds are compared before the cast because the field's address is untyped: a field
        // of the same name but another kind would be read as a string that is not there.
        if (text && line && text->type->kind == ValueKind::String && line->type->kind == ValueKind::Int) {
            SpokenLine(*static_cast<const std::string*>(text->In(owner)),
                       static_cast<int>(line->type->getInt(line->In(owner))), where);
        }
        const FieldInfo* bundle = type.FindField("assetBundleName");
        // Two spellings of the pack's field are in use; the longer one wins where a type has both.
        bundle = bundle ? bundle : type.FindField("bundleName");
        const FieldInfo* asset = type.FindField("assetName");
        if (bundle && asset && bundle->type->kind == ValueKind::String) {
            Pack(*static_cast<const std::string*>(bundle->In(owner)),
                 *static_cast<const std::string*>(asset->In(owner)), where);
        }
        // Only the clip is stored, as its pack is fixed. With the pack's name filled in, Pack's
        // early return for two empty names does not apply here.
        if (const FieldInfo* clip = type.FindField("musicClipName");
            clip && clip->type->kind == ValueKind::String) {
            Pack("musicclip", *static_cast<const std::string*>(clip->In(owner)), where);
        }
        if (const FieldInfo* target = type.FindField("linkedObject");
            target && type.FindField("customMessage")) {
            Message(type, owner, where);
        }
        for (const FieldInfo* field : type.AllFields()) {
            Value(field->name, *field->type, field->In(owner), where);
        }
    }

    // Decides by kind how to go on. A number matters only if its field's name marks it as a line;
    // owned, shared and struct values lead back into Object or Fields. The remaining kinds stop
    // here, so a lone string is looked at only through the pairs in Fields.
    void Value(std::string_view name, const ValueType& type, const void* value, const std::string& where) {
        switch (type.kind) {
        case ValueKind::Int:
            if (IsLineField(name)) {
                Line(static_cast<int>(type.getInt(value)), where + "." + std::string(name));
            }
            break;
        case ValueKind::Owned:
            if (const Platform::Object* owned = type.getObject(value)) {
                Object(*owned, where);
            }
            break;
        case ValueKind::Shared:
            // Shared records go straight to Fields without being marked as visited, so one that
            // two owners hold is checked under both paths. A null one is passed over.
            if (const void* shared = type.getShared(value)) {
                Fields(type.target(), shared, where);
            }
            break;
        case ValueKind::Struct:
            // A struct lies inside its owner, so the value's own address serves as the owner of
            // its fields.
            Fields(type.target(), value, where);
            break;
        case ValueKind::List:
            // Elements keep the list's field name and gain an index. With textIDs holding 4 and
            // -1, Line gets 4 at "textIDs[0]" and then -1 at "textIDs[1]", which it ignores. The
            // const_cast is there because at() takes a mutable pointer; the walk only reads.
            for (size_t i = 0; i < type.size(value); ++i) {
                std::string element = where + "." + std::string(name) + "[" + std::to_string(i) + "]";
                if (type.element->kind == ValueKind::Int && IsLineListField(name)) {
                    Line(static_cast<int>(type.element->getInt(type.at(const_cast<void*>(value), i))),
                         element);
                } else {
                    Value(name, *type.element, type.at(const_cast<void*>(value), i), element);
                }
            }
            break;
        default:
            break;
        }
    }

    static bool IsLineField(std::string_view name) {
        // The comparison minds case: "lineID" does not end in "LineID", so it has to be named by
        // itself. A line field with a name outside these patterns is not checked until it is added
        // here.
        return name == "lineID" || name == "gameTextID" || name.ends_with("LineID");
    }

    static bool IsLineListField(std::string_view name) { return name == "textIDs" || name == "multiLineIDs"; }

    void Line(int id, const std::string& where) {
        // A negative ID means that no line is set. Zero is an ID like the others and is looked up.
        if (id < 0) {
            return;
        }
        ++linesChecked;
        const Tovel::SpeechLine* line = speech.GetLine(id);
        // Has to return, since the checks below read the line. Those two are independent, and one
        // line can fail both.
        if (!line) {
            faults.push_back(where + ": line " + std::to_string(id) + " is not in the speech manager");
            return;
        }
        if (!speech.IsTextTypeTranslatable(line->textType)) {
            faults.push_back(where + ": line " + std::to_string(id) +
                             " is of a kind that is never translated");
        }
        // The line's own text is the Japanese and the first translation the English. The list is
        // tested for emptiness before its first entry is read.
        if (line->text.empty() || line->translationText.empty() || line->translationText[0].empty()) {
            faults.push_back(where + ": line " + std::to_string(id) + " lacks its Japanese or English text");
        }
    }

    // Compares the text stored beside an ID with the line the ID names. Text with ID -1 is a
    // fault, and so is an empty text beside an ID whose line has words; no text and no ID is
    // simply an unused field.
    void SpokenLine(const std::string& text, int id, const std::string& where) {
        if (text.empty() && id < 0) {
            return;
        }
        const Tovel::SpeechLine* line = id >= 0 ? speech.GetLine(id) : nullptr;
        if (id < 0) {
            // An ID without a line adds nothing here, because Line reports it when Fields comes to
            // the number itself.
            faults.push_back(where + ": \"" + text + "\" has no line ID, so it is never translated");
        } else if (line && line->text != text) {
            faults.push_back(where + ": line " + std::to_string(id) + " reads \"" + line->text +
                             "\", not \"" + text + "\"");
        }
    }

    void Pack(const std::string& bundle, const std::string& asset, const std::string& where) {
        // Both names empty means that the field is unused. One without the other is still looked
        // up.
        if (bundle.empty() && asset.empty()) {
            return;
        }
        fs::path folder = packs / bundle;
        bool found = false;
        // The directory iterator throws on a folder that does not exist, so a wrong pack name is
        // caught here and becomes a fault like a wrong asset name.
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                // The stem leaves out the last extension, so "door" matches door.png as well as
                // door.yaml. Only the folder's top level is searched.
                found = found || entry.path().stem() == asset;
            }
        }
        if (!found) {
            faults.push_back(where + ": pack \"" + bundle + "\" has no \"" + asset + "\"");
        }
    }

    /// A custom message must name an operation of a component on its target (or a child, when it is sent
    /// down to them).
    void Message(const TypeInfo& type, const void* owner, const std::string& where) {
        const std::string& message =
            *static_cast<const std::string*>(type.FindField("customMessage")->In(owner));
        // Both lookups are used without a null check, as Fields calls this only for a type that
        // has the two fields.
        const FieldInfo* targetField = type.FindField("linkedObject");
        const Platform::Object* target = targetField->type->getObject(targetField->In(owner));
        const auto* object = dynamic_cast<const SceneObject*>(target);
        // An empty message, a missing target or one that is not a scene object is passed over
        // without a fault.
        if (message.empty() || !object) {
            return;
        }
        if (!Answers(*object, message, true)) {
            faults.push_back(where + ": nothing on " + object->name + " answers \"" + message + "\"");
        }
    }

    /// A clip's events call operations on the components of the object that plays it.
    void Calls(const Platform::Animator& animator, const std::string& where) {
        if (!animator.controller) {
            return;
        }
        for (const auto& layer : animator.controller->layers) {
            for (const auto& state : layer.states) {
                if (!state.clip) {
                    continue;
                }
                for (const auto& event : state.clip->events) {
                    // Only the animator's own object counts here, not its children. A clip used by
                    // two animators is checked against both owners, as one may answer the event
                    // and the other not.
                    if (!Answers(animator.Owner(), event.method, false)) {
                        faults.push_back(where + ": state " + state.name + " calls \"" + event.method +
                                         "\", which nothing on the object answers");
                    }
                }
            }
        }
    }

    // Matches by method name alone and says nothing of its parameters. With children set, the
    // search goes down through all descendants and stops at the first that answers.
    static bool Answers(const SceneObject& object, const std::string& method, bool children) {
        for (const auto& component : object.Components()) {
            if (component->GetType().FindMethod(method)) {
                return true;
            }
        }
        if (children) {
            for (const auto& child : object.Children()) {
                if (Answers(*child, method, true)) {
                    return true;
                }
            }
        }
        return false;
    }

    const Tovel::SpeechManager& speech;
    fs::path packs;
    std::set<const void*> visited;
};

class ContentReferences : public ::testing::Test {
protected:
    // Registers the game's types and copies the built content into the fixture's file system
    // before installing it. generic_string keeps forward slashes in the copied names on every
    // platform. If the install fails, the fatal assertion also keeps the test's body from running.
    void SetUp() override {
        Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
        Quorrin::RegisterAllTypes(types);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                fixture.files.WriteAtomic("content/" + fs::relative(entry.path(), root).generic_string(),
                                          ReadFile(entry.path()));
            }
        }
        ASSERT_TRUE(Platform::InstallContent(fixture.runtime()));
        store = fixture.runtime().Service<Platform::AssetStore>();
        Platform::RegisterRenderKinds(*store);
        Platform::RegisterAudioKinds(*store);
    }

    /// Reads and builds a file of scene objects as the game does, detached from any scene.
    std::vector<std::unique_ptr<SceneObject>> Build(const std::string& assetPath) {
        // Passed by reference to readYaml and then on to ReadObjectTrees as the document's name.
        std::string fileName;
        Platform::FileRead read = store->Access().readYaml(assetPath, fileName);
        auto document = Platform::ReadObjectTrees(read.bytes, fileName, store->Access());
        return Platform::BuildObjectTrees(*document, store->Access(), true);
    }

    fs::path root = QUORRIN_BUILT_CONTENT_DIR;
    Testing::RuntimeFixture fixture;
    // Borrowed from the runtime's services in SetUp and never freed here.
    Platform::AssetStore* store = nullptr;
};

TEST_F(ContentReferences, EveryBuiltSceneAndTemplateNamesOnlyWhatTheContentHoldsInBothLanguages) {
    auto* speech = Platform::Resources::Load<Tovel::SpeechManager>("managers/speech");
    ASSERT_NE(speech, nullptr);
    ASSERT_GE(speech->languages.size(), 2u) << "Japanese, and English as its translation";
    // The built content holds each pack zipped; its folder in the source is what went into the zip.
    ContentWalker walker(*speech, fs::path(QUORRIN_SOURCE_DIR) / "content" / "packs");

    std::vector<Platform::BuildScene> build =
        Platform::ReadBuildList(ReadFile(root / "build.yaml"), "build.yaml");
    ASSERT_GE(build.size(), 7u);
    for (const Platform::BuildScene& scene : build) {
        SCOPED_TRACE(scene.name);
        std::vector<std::unique_ptr<SceneObject>> objects;
        // A scene that cannot be built ends the test at once, before the gathered faults are
        // reported, so mend such a failure first.
        ASSERT_NO_THROW(objects = Build(scene.path)) << scene.path;
        EXPECT_FALSE(objects.empty());
        for (const auto& object : objects) {
            walker.Tree(*object, scene.name);
        }
    }
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "templates")) {
        if (entry.path().extension() != ".yaml") {
            continue;
        }
        // Loading takes a path relative to the content root without its extension:
        // templates/menu/row.yaml becomes "templates/menu/row".
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        auto* object = Platform::Resources::Load<SceneObject>(path);
        EXPECT_NE(object, nullptr) << path;
        if (object) {
            walker.Tree(*object, path);
            ++templates;
        }
    }
    // These are plain objects with no tree of components, so they enter the walk through Object.
    for (const char* manager :
         {"managers/inventory", "managers/menu", "managers/variables", "managers/settings"}) {
        auto* object = Platform::Resources::Load<Platform::Object>(manager);
        EXPECT_NE(object, nullptr) << manager;
        if (object) {
            walker.Object(*object, manager);
        }
    }
    // These floors keep the test from passing on an empty walk, for instance if the fields that
    // hold line IDs were renamed and no longer matched.
    EXPECT_GT(templates, 20);
    EXPECT_GT(walker.linesChecked, 100) << "the walk reached the scenes' lines";
    for (const std::string& fault : walker.faults) {
        ADD_FAILURE() << fault;
    }
}

/// Each debug preset is a stage that play reaches: the transmitter's count is the number of songs sent, and
/// a stage with a song found or sent has met Gen, whose greeting would otherwise hand over his disk anew.
TEST_F(ContentReferences, EveryDebugPresetIsAStageThatPlayReaches) {
    auto* variables = Platform::Resources::Load<Tovel::VariablesManager>("managers/variables");
    ASSERT_NE(variables, nullptr);
    // Without presets the loop below would pass having checked nothing.
    ASSERT_FALSE(variables->varPresets.empty());
    for (const Tovel::VarPreset& preset : variables->varPresets) {
        SCOPED_TRACE(preset.label);
        // Gives a variable's value as it stands once the preset is applied: the preset's first
        // entry for the ID, else the value the manager holds, else 0 for an unknown ID.
        auto value = [&](int id) {
            for (const Tovel::PresetValue& set : preset.presetValues) {
                if (set.id == id) {
                    return set.val;
                }
            }
            Tovel::GVar* variable = variables->GetVariable(id);
            return variable ? variable->val : 0;
        };
        int sent = 0;
        int found = 0;
        // A disk at 2 counts as sent and as found, at 1 only as found. Disks at 2, 1 and 0 give
        // one sent and two found, so the preset must hold a count of 1 and have met Gen.
        for (const auto& variable : variables->vars) {
            if (variable->label.starts_with("Disk_")) {
                sent += value(variable->id) == 2 ? 1 : 0;
                found += value(variable->id) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(value(Testing::GameIds::VKCount), sent) << "the count differs from the songs sent";
        if (found > 0) {
            EXPECT_EQ(value(Testing::GameIds::MetGen), 1) << "songs found before meeting Gen";
        }
    }
}

/// A talk that goes back to its choices after an option is still not play, where the autosave waits: an
/// option there that records progress asks to save as it ends, so that a kill with the choices up keeps it.
TEST_F(ContentReferences, EveryTalkOptionThatRecordsProgressAndGoesBackToTheChoicesSavesAsItEnds) {
    // A variable counts only when it is set globally; setting one elsewhere is no progress.
    // Inventory and document actions count by their type alone.
    auto recordsProgress = [](const Tovel::Action& action) {
        auto* set = dynamic_cast<const Tovel::ActionVarSet*>(&action);
        return (set && set->location == Tovel::VariableLocation::Global) ||
               dynamic_cast<const Tovel::ActionInventorySet*>(&action) ||
               dynamic_cast<const Tovel::ActionDocumentCollection*>(&action);
    };
    int recording = 0;
    for (const Platform::BuildScene& scene :
         Platform::ReadBuildList(ReadFile(root / "build.yaml"), "build.yaml")) {
        std::vector<std::unique_ptr<SceneObject>> objects = Build(scene.path);
        for (const auto& object : objects) {
            // Inactive conversations are included, since play may switch them on later.
            for (Tovel::Conversation* talk :
                 object->GetComponentsInChildren<Tovel::Conversation>(Platform::IncludeInactive::Yes)) {
                for (const Tovel::ButtonDialog& option : talk->options) {
                    Tovel::DialogueOption* list = option.dialogueOption.Get();
                    // Passes over options with no action list, options that do not return to the
                    // choices and lists where nothing records progress. Empty action slots are
                    // allowed for. Only the list's direct actions are examined, so progress
                    // recorded by another list that it starts is not seen here.
                    if (!list ||
                        option.conversationAction != Tovel::ConversationAction::ReturnToConversation ||
                        std::none_of(list->actions.begin(), list->actions.end(), [&](const auto& action) {
                            return action && recordsProgress(*action);
                        })) {
                        continue;
                    }
                    // Counted before the check, so the floor at the end measures how many options
                    // were examined, not how many save.
                    ++recording;
                    EXPECT_TRUE(list->autosaveAfter)
                        << scene.name << ": " << talk->Owner().name << "'s option " << option.ID << " ("
                        << option.label << ") records progress and goes back to the choices unsaved";
                }
            }
        }
    }
    EXPECT_GE(recording, 2) << "the soup and the request";
}

} // namespace
