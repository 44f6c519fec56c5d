/*
 * Runs the content pipeline end to end on files written into the fixture's file store: YAML
 * scenes, templates and assets, registered asset kinds, and packs. A test writes files, calls
 * Install with the build list, asks for a scene or asset, and steps the runtime before looking at
 * the scene. Malformed input has to end in an error that names its place while the running scene
 * stays. The types at the top give the reader fields, references, lists and wrong kinds to meet.
 * Expected errors are announced to the log before the call that raises them.
 */
#include "platform/assets/resources.h"
#include "platform/assets/scene_file.h"
#include "platform/assets/text_asset.h"
#include "platform/scene/content_faults.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace Platform;

namespace {

enum class Mood { Calm, Angry };

// Base kind for the owned, mixed list in Interaction. The reader hands over the place the object
// was written at, and WrittenAt gives that place back, so an action copied out of a template can
// still name the template's file.
class Action : public Object {
    DESCRIBED(Action, Object)
public:
    void ReadFrom(const SourceSpot& spot) override { source = spot; }
    const SourceSpot* WrittenAt() const override { return &source; }
    SourceSpot source;
};
void Action::Describe(Type<Action>&) {}
DEFINE_TYPE(Action)

class ActionSpeech : public Action {
    DESCRIBED(ActionSpeech, Action)
public:
    bool isPlayer = false;
    std::string messageText;
    int lineID = -1;
};
void ActionSpeech::Describe(Type<ActionSpeech>& type) {
    FIELDS(type, isPlayer, messageText, lineID);
}
DEFINE_TYPE(ActionSpeech)

class Interaction : public Component {
    DESCRIBED(Interaction, Component)
public:
    // The actions are owned here and may be of different derived types, so in YAML an entry is a
    // map with a single key that names the type.
    std::vector<std::unique_ptr<Action>> actions;
};
void Interaction::Describe(Type<Interaction>& type) {
    FIELDS(type, actions);
}
DEFINE_TYPE(Interaction)

struct Button {
    // A plain struct without Object as its base: a static Describe is enough for it to be read
    // inside a list of buttons.
    static void Describe(Type<Button>& type);
    // Written as a path such as Radio/Use and resolved to the component of this type on that
    // object; the reference does not own it.
    Ref<Interaction> interaction;
    Mood playerAction = Mood::Calm;
};
void Button::Describe(Type<Button>& type) {
    FIELDS(type, interaction, playerAction);
}

// Covers the sorts of value that the error table probes: text, whole number, enum, colour, list of
// structs and float. It keeps the spot it was last read from, so a scene's override takes the
// place of the template's.
class Hotspot : public Component {
    DESCRIBED(Hotspot, Component)
public:
    std::string hotspotName;
    int lineID = 0;
    Mood mood = Mood::Calm;
    Color tint = Color::White();
    std::vector<Button> useButtons;
    float reach = 1.0f;
    void ReadFrom(const SourceSpot& spot) override { source = spot; }
    SourceSpot source;
};
void Hotspot::Describe(Type<Hotspot>& type) {
    // The order matters to the error text, which lists the fields as name, enabled, hotspotName,
    // lineID and so on. The source field is left out, so content can't set it.
    FIELDS(type, hotspotName, lineID, mood, tint, useButtons, reach);
}
DEFINE_TYPE(Hotspot)

class GameSettings : public Object {
    DESCRIBED(GameSettings, Object)
public:
    // The default shows through when a file leaves the field out, which the zip test uses to tell
    // a zip from a folder.
    int maxSaves = 1;
    std::string saveFileName;
    Ref<SceneObject> menuTemplate;
};
void GameSettings::Describe(Type<GameSettings>& type) {
    FIELDS(type, maxSaves, saveFileName, menuTemplate);
}
DEFINE_TYPE(GameSettings)

class OtherAsset : public Object {
    // Has nothing of its own; it serves as an asset that loads well but is of the wrong kind.
    DESCRIBED(OtherAsset, Object)
};
void OtherAsset::Describe(Type<OtherAsset>&) {}
DEFINE_TYPE(OtherAsset)

class Holder : public Component {
    DESCRIBED(Holder, Component)
public:
    Ref<GameSettings> settings;
    // Takes a template path such as templates/hotspot, or the path of an object in the scene such
    // as Radio/Look.
    Ref<SceneObject> prefab;
};
void Holder::Describe(Type<Holder>& type) {
    FIELDS(type, settings, prefab);
}
DEFINE_TYPE(Holder)

/// Names a component of another object, as menus name their row templates.
class Pointer : public Component {
    DESCRIBED(Pointer, Component)
public:
    // Written as a template path, it leads to the Holder on that template's root rather than to
    // the object itself.
    Ref<Holder> holder;
};
void Pointer::Describe(Type<Pointer>& type) {
    FIELDS(type, holder);
}
DEFINE_TYPE(Pointer)

/// Stands for the kinds other layers add, such as pictures and sounds.
class Note : public Object {
    DESCRIBED(Note, Object)
public:
    std::string text;
};
void Note::Describe(Type<Note>& type) {
    FIELDS(type, text);
}
DEFINE_TYPE(Note)

class Board : public Component {
    DESCRIBED(Board, Component)
public:
    // Makes a scene depend on a note, so that loading the scene has to check and load that note's
    // file.
    Ref<Note> note;
};
void Board::Describe(Type<Board>& type) {
    FIELDS(type, note);
}
DEFINE_TYPE(Board)

class ContentTest : public ::testing::Test, public Testing::RuntimeFixture {
protected:
    ContentTest() {
        // Action is not registered, and the message for a wrong action names ActionSpeech alone.
        // Note is not in the list either; tests bring it in through an AssetKind.
        for (const TypeInfo* type :
             {&TypeOf<ActionSpeech>(), &TypeOf<Interaction>(), &TypeOf<Hotspot>(), &TypeOf<GameSettings>(),
              &TypeOf<OtherAsset>(), &TypeOf<Holder>(), &TypeOf<Pointer>(), &TypeOf<Board>()}) {
            TypeRegistry::Global().Add(*type);
        }
        // A layer's place in this list is its number, so UI becomes 2.
        runtime().SetLayerNames({"Default", "TransparentFX", "UI"});
        Write("templates/hotspot.yaml", R"(
name: hotspot
Hotspot: {hotspotName: Base, lineID: 5, mood: Angry}
children:
  - name: Use
    Interaction:
      actions:
        - ActionSpeech: {isPlayer: true, messageText: 雑音だけだ。, lineID: 211}
  - name: Look
)");
        Write("managers/settings.yaml", "type: GameSettings\nmaxSaves: 3\nsaveFileName: quorrin\n");
        Write("managers/spare.yaml", "type: GameSettings\n");
    }

    void Write(const std::string& path, std::string_view text) { files.WriteAtomic("content/" + path, text); }

    /// Installs content with `scenes` as the build list.
    void Install(std::string_view buildList) {
        Write("build.yaml", buildList);
        // A failed ASSERT leaves only this helper; the test body goes on after it.
        ASSERT_TRUE(InstallContent(runtime()));
    }

    // The service is dereferenced unchecked, so call this only after Install.
    AssetStore& Store() { return *runtime().Service<AssetStore>(); }

    /// The message a content file gives, or empty when it reads cleanly.
    std::string ProblemWith(std::string_view text) {
        try {
            // The text is read straight from the argument, and the path serves as the file name in
            // messages. ContentError alone is turned into text; another exception gets out and
            // fails the test.
            ReadObjectTrees(text, "scenes/bad.yaml", Store().Access());
            return {};
        } catch (const ContentError& problem) {
            return problem.what();
        }
    }
};

TEST_F(ContentTest, MalformedFilesGiveFileLineColumnAndWhatWasExpected) {
    Install("[]");
    struct Case {
        std::string text;
        std::string message;
    };
    // Messages are matched as parts, so some rows stop early. Lines and columns count from 1: in
    // the fourth row hotspotNam follows two spaces, the key with its colon, a space and a brace,
    // which makes column 13. A near miss such as Hotspt gets a suggestion, while Zebra is close to
    // none of the names and gets the list.
    const Case cases[] = {
        {"- name: A\n  position: [1, 2\n", "scenes/bad.yaml:3:1: "},
        {"- name: A\n  Hotspt: {}\n", "scenes/bad.yaml:2:3: unknown type 'Hotspt' (did you mean 'Hotspot'?)"},
        {"- name: A\n  Zebra: {}\n", "scenes/bad.yaml:2:3: unknown type 'Zebra' (expected "},
        {"- name: A\n  Hotspot: {hotspotNam: x}\n",
         "scenes/bad.yaml:2:13: Hotspot has no field 'hotspotNam' (did you mean 'hotspotName'?)"},
        {"- name: A\n  Hotspot: {colour: x}\n", "scenes/bad.yaml:2:13: Hotspot has no field 'colour' "
                                                "(expected name, enabled, hotspotName, lineID"},
        {"- name: A\n  Hotspot: {mood: Sleepy}\n",
         "scenes/bad.yaml:2:19: unknown Mood value 'Sleepy' (expected Calm, Angry)"},
        {"- name: A\n  Hotspot: {mood: angri}\n",
         "scenes/bad.yaml:2:19: unknown Mood value 'angri' (did you mean 'Angry'?)"},
        {"- name: A\n  Hotspot: {lineID: 12x}\n", "scenes/bad.yaml:2:21: '12x' is not a whole number"},
        {"- name: A\n  Hotspot: {reach: NaN}\n", "scenes/bad.yaml:2:20: 'NaN' is not a number"},
        {"- name: A\n  position: [1, 2]\n", "scenes/bad.yaml:2:13: found 2 numbers (expected [x, y, z]"},
        {"- name: A\n  position: {x: 1, q: 2}\n",
         "scenes/bad.yaml:2:20: unknown part 'q' (expected [x, y, z] or {x: ...})"},
        {"- name: A\n  Hotspot:\n    useButtons: [{interaction: A/Nope}]\n",
         "scenes/bad.yaml:3:32: nothing named 'A/Nope' (expected the name or path of an object with a "
         "Interaction"},
        {"- name: A\n  Interaction:\n    actions: [{ActionSpeech: {}, Action: {}}]\n",
         "scenes/bad.yaml:3:15: found a map (expected a map with one key, the type name: {Action: {...}})"},
        {"- name: A\n  Interaction:\n    actions: [{Hotspot: {}}]\n",
         "scenes/bad.yaml:3:16: 'Hotspot' is not a kind of Action (expected ActionSpeech)"},
        {"- name: A\n  template: templates/none\n", "scenes/bad.yaml:2:13: no template 'templates/none'"},
        {"- name: A\n  layer: Water\n", "scenes/bad.yaml:2:10: unknown layer 'Water'"},
        {"- name: A\n  active: maybe\n",
         "scenes/bad.yaml:2:11: 'maybe' is not a flag (expected true or false)"},
        {"- &a {name: A}\n- *a\n", "scenes/bad.yaml:2:3: aliases are not supported"},
        {"- name: A\n  name: B\n", "scenes/bad.yaml:2:3: 'name' is given twice"},
        {"name: [" + std::string(100, '[') + std::string(101, ']'), "nested too deeply"},
        {"\t- x\n", "scenes/bad.yaml:1:"},
        {"- 12\n", "scenes/bad.yaml:1:3: found a value (expected a scene object"},
    };
    for (const Case& item : cases) {
        // The text after << is evaluated only when the check fails, so the second ProblemWith call
        // costs nothing on success.
        EXPECT_NE(ProblemWith(item.text).find(item.message), std::string::npos)
            << "input:\n"
            << item.text << "\ngave: " << ProblemWith(item.text);
    }
    EXPECT_EQ(ProblemWith("- name: A\n  Hotspot: {hotspotName: fine, tint: [1, 0, 0]}\n"), "");
    EXPECT_EQ(ProblemWith("- name: A\n  Hotspot: {reach: -Infinity}\n"), "") << "a held slope is infinite";
}

TEST_F(ContentTest, DamagedFilesGiveErrorsAndNeverCrash) {
    Install("[]");
    const std::string valid =
        "- name: A\n  template: templates/hotspot\n  position: {x: 1}\n"
        "  Hotspot: {useButtons: [{interaction: A/Use}], tint: [1, 1, 1]}\n"
        "  children:\n    - name: Use\n      Interaction: {actions: [{ActionSpeech: {}}]}\n";
    // If the starting text were already refused, the rounds would mostly end at the catch and the
    // build would hardly be tried.
    ASSERT_EQ(ProblemWith(valid), "");
    // The string has a zero byte inside it, so its length is taken with sizeof, less one for the
    // closing zero; strlen would stop early.
    const char bytes[] = "-:[]{},&*!|>'\"%@`#\n\t ?\x80\xff\0aA1";
    // A fixed seed gives the same 2000 texts on each run, so a failing one can be met again.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned overflow wraps, which the generator needs. The low bits of such a sequence
        // repeat after a few steps, so they are shifted away before the results are reduced with
        // small moduli.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string text = valid;
        // One to four edits a round. Even four erasures of eight bytes remove at most 32, far less
        // than the text holds, so the size used in the modulo below can't be zero.
        for (uint32_t edits = 1 + next() % 4; edits > 0; --edits) {
            size_t at = next() % text.size();
            switch (next() % 3) {
            case 0:
                text[at] = bytes[next() % (sizeof(bytes) - 1)];
                break;
            case 1:
                text.insert(at, 1, bytes[next() % (sizeof(bytes) - 1)]);
                break;
            default:
                text.erase(at, 1 + next() % 8);
                break;
            }
        }
        std::shared_ptr<ObjectTreeDocument> document;
        try {
            document = ReadObjectTrees(text, "scenes/bad.yaml", Store().Access());
        } catch (const ContentError&) {
            continue;
        }
        // What the check passes, the build must make without a new error.
        EXPECT_NO_THROW(BuildObjectTrees(*document, Store().Access(), false)) << text;
    }
}

TEST_F(ContentTest, SceneBuiltByNameUsesTemplatesWithOverridesAndResolvesPaths) {
    // Look repeats the name of a template child and so changes that child, while Extra is new. The
    // override of Hotspot names three fields and leaves lineID and mood to the template.
    Write("scenes/room.yaml", R"(
- name: Radio
  template: templates/hotspot
  position: [2.5, -1, 0]
  rotation: [0, 90, 0]
  layer: UI
  tag: Prop
  Hotspot:
    hotspotName: ラジオ
    tint: {g: 0.5}
    useButtons: [{interaction: Radio/Use, playerAction: Angry}]
  children:
    - name: Look
      active: false
    - name: Extra
      Holder: {prefab: Radio/Look}
)");
    Install("- {index: 0, name: Room, path: scenes/room}\n");
    ASSERT_TRUE(runtime().Scenes().LoadScene("Room"));
    Step();

    SceneObject* radio = runtime().Find("Radio");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->GetTransform().LocalPosition(), Vector3(2.5f, -1.0f, 0.0f));
    EXPECT_NEAR(radio->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(radio->layer, 2);
    EXPECT_EQ(radio->tag, "Prop");

    auto* hotspot = radio->GetComponent<Hotspot>();
    ASSERT_NE(hotspot, nullptr);
    EXPECT_EQ(hotspot->hotspotName, "ラジオ");
    EXPECT_EQ(hotspot->lineID, 5) << "a field the override leaves out keeps the template's value";
    EXPECT_EQ(hotspot->mood, Mood::Angry);
    EXPECT_EQ(hotspot->tint, Color(1.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(hotspot->source.Where(), "content/scenes/room.yaml:9:5") << "the scene's override is the place";

    // Use and Look come from the template and Extra from the scene; a second Look would make it
    // four.
    ASSERT_EQ(radio->ChildCount(), 3);
    SceneObject* use = radio->FindChild("Use");
    auto* interaction = use->GetComponent<Interaction>();
    ASSERT_EQ(interaction->actions.size(), 1u);
    auto* speech = Cast<ActionSpeech>(interaction->actions[0].get());
    ASSERT_NE(speech, nullptr);
    EXPECT_TRUE(speech->isPlayer);
    EXPECT_EQ(speech->messageText, "雑音だけだ。");
    EXPECT_EQ(speech->source.Where(), "content/templates/hotspot.yaml:8:11")
        << "an object copied from a template knows where the template wrote it";
    ASSERT_EQ(hotspot->useButtons.size(), 1u);
    EXPECT_EQ(hotspot->useButtons[0].interaction.Get(), interaction);
    EXPECT_EQ(hotspot->useButtons[0].playerAction, Mood::Angry);

    SceneObject* look = radio->FindChild("Look");
    EXPECT_FALSE(look->ActiveSelf());
    EXPECT_FALSE(look->ActiveInHierarchy());
    EXPECT_EQ(radio->FindChild("Extra")->GetComponent<Holder>()->prefab.Get(), look);
}

TEST_F(ContentTest, TemplateAsAssetIsAnInactiveTreeThatCopiesIntoTheScene) {
    Install("[]");
    SceneObject* prefab = Resources::Load<SceneObject>("templates/hotspot");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(prefab->IsTemplate());
    EXPECT_TRUE(prefab->FindChild("Use")->IsTemplate());
    EXPECT_EQ(prefab->GetComponent<Hotspot>()->hotspotName, "Base");
    EXPECT_EQ(Resources::Load<SceneObject>("templates/hotspot"), prefab);
    // Asked for as one of its components, a template gives that component of its root.
    EXPECT_EQ(Resources::Load<Hotspot>("templates/hotspot"), prefab->GetComponent<Hotspot>());
    EXPECT_EQ(Resources::Load<Interaction>("templates/hotspot"), nullptr) << "only the root's components";
}

TEST_F(ContentTest, ATemplateThatContainsItselfIsAnErrorAndTheRunningSceneStays) {
    // The ring runs through a child: a holds inner, inner is made from b, and b is made from a
    // again.
    Write("templates/a.yaml", "name: a\nchildren:\n  - name: inner\n    template: templates/b\n");
    Write("templates/b.yaml", "name: b\ntemplate: templates/a\n");
    Write("scenes/keep.yaml", "- name: Keep\n");
    Write("scenes/loop.yaml", "- name: Loop\n  template: templates/a\n");
    Install("- {index: 0, name: Keep, path: scenes/keep}\n- {index: 1, name: Loop, path: scenes/loop}\n");
    runtime().Scenes().LoadScene("Keep");
    Step();

    log.Expect(LogLevel::Error,
               "content/templates/b.yaml:2:11: template 'templates/a' contains itself (templates/a -> "
               "templates/b -> templates/a)");
    runtime().Scenes().LoadScene("Loop");
    Step();
    // The new scene is read in full before the old one is taken down, so a failed read leaves Keep
    // active.
    EXPECT_EQ(runtime().Scenes().ActiveScene()->Name(), "Keep");
    EXPECT_NE(runtime().Find("Keep"), nullptr);
    EXPECT_EQ(runtime().Find("Loop"), nullptr);

    log.Expect(LogLevel::Error, "contains itself");
    auto operation = runtime().Scenes().LoadSceneAsync("Loop");
    // The bound turns a load that never ends into a failed check instead of a hang, and yield
    // gives a loading thread the chance to run.
    for (int frame = 0; frame < 100000 && !operation->IsDone(); ++frame) {
        Step();
        std::this_thread::yield();
    }
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(runtime().Scenes().ActiveScene()->Name(), "Keep");
    EXPECT_NE(runtime().Find("Keep"), nullptr);
}

TEST_F(ContentTest, ASceneNamingADamagedAssetFailsBeforeTheRunningSceneGoes) {
    AssetKind kind;
    kind.name = "Note";
    kind.type = &TypeOf<Note>();
    kind.extensions = {"txt"};
    kind.load = [](const std::string& bytes, const std::string&, std::string&) {
        auto note = std::make_unique<Note>();
        note->text = bytes;
        return std::unique_ptr<Object>(std::move(note));
    };
    kind.check = [](const std::string& bytes, const std::string&, std::string& error) {
        if (bytes.starts_with("torn")) {
            error = "the note is torn";
        }
        return error.empty();
    };
    // A refusal comes in two forms: torn bytes set a reason, while wet bytes return false and
    // leave the reason empty.
    kind.check = [](const std::string& bytes, const std::string&, std::string& error) {
        if (bytes.starts_with("torn")) {
            error = "the note is torn";
        }
        return !bytes.starts_with("torn") && !bytes.starts_with("wet");
    };
    Write("scenes/keep.yaml", "- name: Keep\n");
    Write("managers/broken.yaml", "type: GameSettings\nmaxSaves: lots\n");
    Write("managers/other.yaml", "type: OtherAsset\n");
    Write("templates/one.yaml", "name: one\n");
    Write("templates/torn.yaml", "name: torn\nchildren: [\n");
    Write("templates/two.yaml", "- name: a\n- name: b\n");
    // This template names itself. The outer one below fails only through it, so its message
    // carries both files in turn.
    Write("templates/ring.yaml", "name: ring\nHolder: {prefab: templates/ring}\n");
    Write("templates/outer.yaml", "name: outer\nHolder: {prefab: templates/ring}\n");
    Install("- {index: 0, name: Keep, path: scenes/keep}\n- {index: 1, name: Bad, path: scenes/bad}\n");
    Store().RegisterKind(std::move(kind));
    runtime().Scenes().LoadScene("Keep");
    Step();
    // Found whole as what it is, the other asset is still no settings asset.
    std::string why;
    EXPECT_TRUE(Store().Access().assetUsable("managers/other", TypeOf<OtherAsset>(), why));

    // Each fault is one error, at the scene's reference, that carries the asset's own file, line and column.
    struct Case {
        const char* holder;
        const char* error;
    };
    // In the one-line Holder map of a template the path after prefab begins at column 18, which is
    // where the chained messages for outer and ring both point.
    const Case cases[] = {
        {"settings: managers/broken", "'managers/broken' cannot be used: content/managers/broken.yaml:2:"},
        {"settings: managers/other",
         "content/managers/other.yaml:1:7: a OtherAsset (expected a GameSettings)"},
        {"settings: templates/one", "content/templates/one.yaml:1:1: a template (expected a GameSettings)"},
        {"prefab: templates/torn", "'templates/torn' cannot be used: content/templates/torn.yaml:"},
        {"prefab: templates/two", "content/templates/two.yaml:1:1: a template holds exactly one object"},
        {"prefab: templates/outer", "content/templates/outer.yaml:2:18: 'templates/ring' cannot be used: "
                                    "content/templates/ring.yaml:2:18: 'templates/ring' cannot be used: it "
                                    "refers back to itself while it loads"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.holder);
        // The same file is rewritten for each row, so a scene has to be read afresh at each load.
        Write("scenes/bad.yaml", std::string("- name: B\n  Holder: {") + test.holder + "}\n");
        // Cleared so that the Contains check at the end of the row can't be met by an earlier
        // row's message.
        log.Clear();
        log.Expect(LogLevel::Error, test.error);
        auto operation = runtime().Scenes().LoadSceneAsync("Bad");
        for (int frame = 0; frame < 100000 && !operation->IsDone(); ++frame) {
            Step();
            std::this_thread::yield();
        }
        EXPECT_TRUE(operation->Failed());
        EXPECT_EQ(runtime().Scenes().ActiveScene()->Name(), "Keep");
        EXPECT_NE(runtime().Find("Keep"), nullptr);
        EXPECT_TRUE(log.Contains("Scene 'Bad' could not be read: content/scenes/bad.yaml:2:"));
    }

    // Registered kinds check their bytes the same way, off the main thread; a refusal without a reason
    // still refuses.
    Write("notes/torn.txt", "torn paper");
    Write("notes/wet.txt", "wet paper");
    Write("notes/whole.txt", "whole");
    // Starts as true, so the false expected below must have been written by the thread. The thread
    // is joined before its result and reason are read.
    bool torn = true;
    std::thread([&] { torn = Store().Access().assetUsable("notes/torn", TypeOf<Note>(), why); }).join();
    EXPECT_FALSE(torn);
    EXPECT_EQ(why, "content/notes/torn.txt: the note is torn");
    EXPECT_FALSE(Store().Access().assetUsable("notes/wet", TypeOf<Note>(), why));
    EXPECT_EQ(why, "content/notes/wet.txt: cannot be loaded");
    EXPECT_TRUE(Store().Access().assetUsable("notes/whole", TypeOf<Note>(), why));

    // An asset that needs itself to load is refused when loaded directly too, with one error.
    log.Expect(LogLevel::Error,
               "content/templates/ring.yaml:2:18: 'templates/ring' cannot be used: "
               "content/templates/ring.yaml:2:18: 'templates/ring' cannot be used: it refers "
               "back to itself while it loads");
    EXPECT_EQ(Resources::Load<SceneObject>("templates/ring"), nullptr);
}

TEST_F(ContentTest, SlowAssetsAreMadeOnceByTheirCheckOrSideBySideByTheBuild) {
    // The finish step may run on several threads at once, so the count is changed under this lock.
    std::mutex lock;
    int finished = 0;
    AssetKind kind;
    kind.name = "Note";
    kind.type = &TypeOf<Note>();
    kind.extensions = {"txt"};
    kind.load = [](const std::string& bytes, const std::string&, std::string&) {
        auto note = std::make_unique<Note>();
        note->text = bytes;
        return std::unique_ptr<Object>(std::move(note));
    };
    kind.start = [](const std::string&) {
        auto note = std::make_unique<Note>();
        // Marks a note that was begun but not finished; finish overwrites it on success and leaves
        // it in place for torn bytes.
        note->text = "unread";
        return std::unique_ptr<Object>(std::move(note));
    };
    kind.finish = [&](Object& asset, const std::string& bytes, std::string& error) {
        {
            std::lock_guard hold(lock);
            // Counted before the bytes are looked at, so a failed finish counts as well.
            ++finished;
        }
        if (bytes.starts_with("torn")) {
            error = "the note is torn";
            return;
        }
        static_cast<Note&>(asset).text = bytes;
    };
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
    std::string scene;
    for (const std::string& name : names) {
        Write(fmt::format("notes/{}.txt", name), fmt::format("note {}", name));
        scene += fmt::format("- name: {0}\n  Board: {{note: notes/{0}}}\n", name);
    }
    Write("notes/torn.txt", "torn paper");
    Write("scenes/room.yaml", scene);
    Write("scenes/keep.yaml", "- name: Keep\n");
    Write("scenes/torn.yaml", "- name: T\n  Board: {note: notes/torn}\n");
    Install("- {index: 0, name: Keep, path: scenes/keep}\n- {index: 1, name: Room, path: scenes/room}\n"
            "- {index: 2, name: Torn, path: scenes/torn}\n");
    Store().RegisterKind(std::move(kind));
    // The argument is what note a should hold; the other notes must match their files. A failed
    // ASSERT leaves the lambda, not the test.
    auto expectNotes = [&](const char* first) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Note* note = runtime().Find(name)->GetComponent<Board>()->note.Get();
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->text, name == "a" ? std::string(first) : fmt::format("note {}", name));
        }
    };

    // The check before the change makes each note, and the build takes it.
    runtime().Scenes().LoadScene("Room");
    Step();
    expectNotes("note a");
    // This kind has no check of its own, so the check before the scene change runs start and
    // finish. Six calls for six notes show that the build made none of them again.
    EXPECT_EQ(finished, 6);

    // Checked whole already and unloaded since, the notes are made side by side as the build loads them; a
    // file torn since its check is found as the build ends, and its note stays as begun.
    runtime().Scenes().LoadScene("Keep");
    Step();
    // Nothing refers to the notes once Keep has replaced Room, so all six go.
    EXPECT_EQ(Store().UnloadUnused(), 6);
    Step();
    Write("notes/a.txt", "torn since");
    log.Expect(LogLevel::Error, "content/notes/a.txt: the note is torn");
    runtime().Scenes().LoadScene("Room");
    Step();
    expectNotes("unread");
    // Six more finishes, with the failed one for note a among them: 6 + 6 = 12.
    EXPECT_EQ(finished, 12);

    // A torn note found by the check keeps the running scene.
    log.Expect(LogLevel::Error, "'notes/torn' cannot be used: content/notes/torn.txt: the note is torn");
    runtime().Scenes().LoadScene("Torn");
    Step();
    EXPECT_NE(runtime().Find("a"), nullptr);
    EXPECT_EQ(runtime().Find("T"), nullptr);

    // Outside a build an asset is made whole at once, by `load`.
    Write("notes/late.txt", "late");
    EXPECT_EQ(Resources::Load<Note>("notes/late")->text, "late");
    // The torn note's finish raised 12 to 13, and making the late note through load added nothing.
    EXPECT_EQ(finished, 13);
}

TEST_F(ContentTest, SlowAssetsWithAQuickCheckAreCheckedByItAndMadeOnceByTheBuild) {
    std::mutex lock;
    int checked = 0;
    int finished = 0;
    AssetKind kind;
    kind.name = "Note";
    kind.type = &TypeOf<Note>();
    kind.extensions = {"txt"};
    kind.load = [](const std::string&, const std::string&, std::string&) {
        return std::make_unique<Note>();
    };
    kind.check = [&](const std::string& bytes, const std::string&, std::string& error) {
        std::lock_guard hold(lock);
        ++checked;
        if (bytes.starts_with("torn")) {
            error = "the note is torn";
        }
        return error.empty();
    };
    kind.start = [](const std::string&) {
        return std::unique_ptr<Object>(std::make_unique<Note>());
    };
    kind.finish = [&](Object& asset, const std::string& bytes, std::string&) {
        std::lock_guard hold(lock);
        ++finished;
        static_cast<Note&>(asset).text = bytes;
    };
    std::string scene;
    for (const char* name : {"a", "b", "c", "d"}) {
        Write(fmt::format("notes/{}.txt", name), fmt::format("note {}", name));
        scene += fmt::format("- name: {0}\n  Board: {{note: notes/{0}}}\n", name);
    }
    Write("notes/torn.txt", "torn paper");
    Write("scenes/room.yaml", scene);
    Write("scenes/torn.yaml", "- name: T\n  Board: {note: notes/torn}\n");
    Install("- {index: 0, name: Room, path: scenes/room}\n- {index: 1, name: Torn, path: scenes/torn}\n");
    Store().RegisterKind(std::move(kind));

    runtime().Scenes().LoadScene("Room");
    Step();
    // Four looks by the check and four finishes by the build: with a check of its own, the kind
    // isn't finished just to find out whether its bytes are good.
    EXPECT_EQ(checked, 4);
    EXPECT_EQ(finished, 4) << "made once, by the build";
    EXPECT_EQ(runtime().Find("c")->GetComponent<Board>()->note->text, "note c");

    log.Expect(LogLevel::Error, "'notes/torn' cannot be used: content/notes/torn.txt: the note is torn");
    runtime().Scenes().LoadScene("Torn");
    Step();
    EXPECT_NE(runtime().Find("a"), nullptr);
    EXPECT_EQ(runtime().Find("T"), nullptr);
    // The check refused the torn note, so finish was not reached.
    EXPECT_EQ(finished, 4);
}

TEST_F(ContentTest, AssetsAreOneSharedInstanceAndUnloadingFreesOnlyUnused) {
    Write("scenes/room.yaml",
          "- name: Box\n  Holder: {settings: managers/settings, prefab: templates/hotspot}\n");
    Install("- {index: 0, name: Room, path: scenes/room}\n");
    runtime().Scenes().LoadScene("Room");
    Step();
    SceneObject* prefab = runtime().Find("Box")->GetComponent<Holder>()->prefab.Get();
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(prefab->IsTemplate());
    EXPECT_EQ(Resources::Load<SceneObject>("templates/hotspot"), prefab);

    auto* settings = Resources::Load<GameSettings>("managers/settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->maxSaves, 3);
    EXPECT_EQ(runtime().Find("Box")->GetComponent<Holder>()->settings.Get(), settings);
    // Written through the shared instance, the change is seen by the next load but not saved to
    // the file, as the read of settings.yaml further down shows.
    settings->maxSaves = 7;
    EXPECT_EQ(Resources::Load<GameSettings>("managers/settings")->maxSaves, 7);
    EXPECT_EQ(Resources::Load<OtherAsset>("managers/settings"), nullptr) << "an asset of the wrong kind";
    EXPECT_EQ(Resources::LoadAll<GameSettings>("managers").size(), 2u);

    // The Ref is a local of the test, and such a reference does not keep an asset loaded. The
    // settings and the hotspot template stay because Box refers to them.
    Ref<GameSettings> spare = Resources::Load<GameSettings>("managers/spare");
    EXPECT_EQ(Resources::UnloadUnused(), 1);
    Step();
    // A Ref becomes empty when its object goes, so it can be asked afterwards; a raw pointer could
    // not.
    EXPECT_TRUE(spare.Empty());
    EXPECT_EQ(Resources::Load<GameSettings>("managers/settings"), settings);
    EXPECT_EQ(Resources::Load<SceneObject>("templates/hotspot"), prefab);
    EXPECT_EQ(files.Read("content/managers/settings.yaml").bytes.find("7"), std::string::npos);

    log.Expect(LogLevel::Error, "refused");
    EXPECT_EQ(Resources::Load<GameSettings>("../secrets"), nullptr);
}

TEST_F(ContentTest, AnAssetKeptLoadedHoldsWhatItRefersToThroughUnloading) {
    Write("managers/menus.yaml", "type: GameSettings\nmenuTemplate: templates/hotspot\n");
    Install("[]");
    Ref<GameSettings> menus = Resources::Load<GameSettings>("managers/menus");
    Ref<GameSettings> spare = Resources::Load<GameSettings>("managers/spare");
    ASSERT_FALSE(menus.Empty());
    Ref<SceneObject> menuTemplate = menus->menuTemplate;
    ASSERT_FALSE(menuTemplate.Empty());
    // No scene holds menus, so without this call it would be unloaded along with spare. The count
    // of 1 below stands for spare alone.
    Resources::KeepLoaded(*menus);
    EXPECT_EQ(Resources::UnloadUnused(), 1);
    Step();
    EXPECT_TRUE(spare.Empty());
    EXPECT_FALSE(menus.Empty());
    EXPECT_FALSE(menuTemplate.Empty()) << "what a kept asset refers to is kept too";
    EXPECT_EQ(Resources::Load<GameSettings>("managers/menus"), menus.Get());
}

TEST_F(ContentTest, AReferenceToATemplatesComponentKeepsTheTemplateThroughUnloading) {
    Write("templates/row.yaml", "name: row\nHolder: {}\n");
    Write("scenes/list.yaml", "- name: List\n  Pointer: {holder: templates/row}\n");
    Install("- {index: 0, name: List, path: scenes/list}\n");
    runtime().Scenes().LoadScene("List");
    Step();
    // The reference leads to the Holder on the template's root, not to the asset itself, so
    // unloading has to find the template behind a component.
    Pointer* pointer = runtime().Find("List")->GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_FALSE(pointer->holder.Empty());
    EXPECT_EQ(Resources::UnloadUnused(), 0);
    Step();
    EXPECT_FALSE(pointer->holder.Empty()) << "the row template stays while the scene names its component";
}

TEST_F(ContentTest, RegisteredKindsLoadByTheirExtensionsAndKeepTheirName) {
    Install("[]");
    AssetKind kind;
    kind.name = "Note";
    kind.type = &TypeOf<Note>();
    kind.extensions = {"txt", "md"};
    kind.load = [](const std::string& bytes, const std::string&,
                   std::string& error) -> std::unique_ptr<Object> {
        // A null result goes with a filled error, and the log line expected below puts the file's
        // path in front of that error.
        if (bytes.empty()) {
            error = "empty note";
            return nullptr;
        }
        auto note = std::make_unique<Note>();
        note->text = bytes;
        return note;
    };
    Store().RegisterKind(std::move(kind));
    Write("notes/a.md", "first");
    Write("notes/b.txt", "second");
    Write("notes/empty.txt", "");

    auto* note = Resources::Load<Note>("notes/a");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "first");
    EXPECT_EQ(Resources::Load<GameSettings>("notes/a"), nullptr);
    EXPECT_EQ(Resources::Load<Note>("managers/settings"), nullptr);
    EXPECT_EQ(Store().KindNameOf(TypeOf<Note>()), "Note");
    EXPECT_EQ(Store().KindNameOf(TypeOf<GameSettings>()), "GameSettings");

    log.Expect(LogLevel::Error, "content/notes/empty.txt: empty note");
    std::vector<Note*> notes = Resources::LoadAll<Note>("notes");
    // Three files lie in the folder; the one that fails is logged and left out instead of
    // appearing as null.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1]->text, "second");
}

TEST_F(ContentTest, PlainTextIsThereFromTheStartAndKeepsEveryByteButTheMark) {
    Install("[]");
    // The text must lose the three-byte UTF-8 mark at the front and nothing else: the CR LF pairs
    // and the empty last line stay.
    Write("lines/pamela.txt", "\xEF\xBB\xBF[Speech]\r\n0.1:AA1\r\n\r\n");
    Write("lines/セリフ.txt", "");
    // The length is given because a C string would end at the zero byte and leave one character.
    Write("lines/binary.txt", std::string("a\0b", 3));

    auto* pamela = Resources::Load<TextAsset>("lines/pamela");
    ASSERT_NE(pamela, nullptr);
    EXPECT_EQ(pamela->Text(), "[Speech]\r\n0.1:AA1\r\n\r\n");
    EXPECT_EQ(pamela->name, "pamela");
    EXPECT_EQ(Store().KindNameOf(TypeOf<TextAsset>()), "TextAsset");
    ASSERT_NE(Resources::Load<TextAsset>("lines/セリフ"), nullptr) << "an empty file is an empty text";
    EXPECT_EQ(Resources::Load<TextAsset>("lines/セリフ")->Text(), "");
    EXPECT_EQ(Resources::Load<TextAsset>("lines/binary")->Text().size(), 3u);
    EXPECT_EQ(Resources::Load<TextAsset>("managers/settings"), nullptr) << "a YAML asset is no text asset";
    EXPECT_EQ(Resources::Load<GameSettings>("lines/pamela"), nullptr);
    EXPECT_EQ(Resources::Load("lines/pamela", TypeOf<Object>()), pamela) << "any object: the same asset";
}

TEST_F(ContentTest, AsynchronousLoadHoldsAtNinetyPercentUntilReleased) {
    Write("scenes/room.yaml", "- name: Box\n");
    Install("- {index: 0, name: Room, path: scenes/room}\n");
    auto operation = runtime().Scenes().LoadSceneAsync("Room");
    ASSERT_NE(operation, nullptr);
    // Set before the first frame, so the load can't finish the scene change on its own.
    operation->allowSceneActivation = false;
    for (int frame = 0; frame < 100000 && operation->Progress() < 0.9f; ++frame) {
        Step();
        std::this_thread::yield();
    }
    // An exact comparison, so progress must stop at the literal 0.9f and not just near it.
    EXPECT_EQ(operation->Progress(), 0.9f);
    Step(3);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(runtime().Find("Box"), nullptr);

    operation->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(runtime().Find("Box"), nullptr);
}

TEST_F(ContentTest, PacksAreHandlesWithTheirOwnAssets) {
    Install("[]");
    files.WriteAtomic("content/packs/extra.zip",
                      MakePack({{"managers/bonus.yaml", "type: GameSettings\nmaxSaves: 9\n"}}));
    auto first = Resources::LoadPackAsync("extra");
    auto second = Resources::LoadPackAsync("extra");
    // Wait completes a request without a frame, while the third request below is completed by
    // frames alone.
    first->Wait();
    second->Wait();
    ASSERT_EQ(first->Error(), PackError::None);
    Ref<GameSettings> fromFirst = first->Load<GameSettings>("managers/bonus");
    Ref<GameSettings> fromSecond = second->Load<GameSettings>("managers/bonus");
    ASSERT_FALSE(fromFirst.Empty());
    EXPECT_EQ(fromFirst->maxSaves, 9);
    // The two requests have their own instances even for the same pack and path, which lets first
    // be unloaded below without touching what second gave out.
    EXPECT_NE(fromFirst.Get(), fromSecond.Get());
    EXPECT_EQ(first->Load<OtherAsset>("managers/bonus"), nullptr) << "an asset of the wrong kind";
    EXPECT_EQ(first->Load<GameSettings>("managers/none"), nullptr);

    auto third = Resources::LoadPackAsync("extra");
    for (int frame = 0; frame < 100000 && !third->IsDone(); ++frame) {
        Step();
        std::this_thread::yield();
    }
    EXPECT_EQ(third->Error(), PackError::None) << "the frame completes requests without a wait";

    first->Unload(true);
    EXPECT_TRUE(fromFirst.Empty());
    EXPECT_EQ(fromSecond->maxSaves, 9);
}

TEST_F(ContentTest, PackErrorsAreReportedOnce) {
    Install("[]");
    std::string damaged = MakePack({{"a.yaml", std::string(4000, 'x')}});
    // A zip keeps its directory at the end, so the first half of the file has none.
    damaged.resize(damaged.size() / 2);
    files.WriteAtomic("content/packs/broken.zip", damaged);
    std::string scrambled =
        MakePack({{"a.yaml", "type: GameSettings\nsaveFileName: " + std::string(400, 'q')}});
    // A local zip header takes 30 bytes and the name a.yaml 6 more, so bytes 40 to 45 lie beyond
    // both, while the directory at the end of the file is left whole.
    for (size_t i = 40; i < 46; ++i) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
    }
    files.WriteAtomic("content/packs/scrambled.zip", scrambled);
    struct Case {
        std::string name;
        PackError error;
    };
    // A name with a folder in it is BadName, whether or not it climbs upwards; a pack that isn't
    // there is Missing; and a cut file and one with changed bytes are both Damaged.
    const Case cases[] = {{"../extra", PackError::BadName},
                          {"sub/extra", PackError::BadName},
                          {"missing", PackError::Missing},
                          {"broken", PackError::Damaged},
                          {"scrambled", PackError::Damaged}};
    for (const Case& item : cases) {
        log.Expect(LogLevel::Error, "'" + item.name + "'");
        auto request = Resources::LoadPackAsync(item.name);
        request->Wait();
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), item.error) << item.name;
        EXPECT_EQ(request->Load<GameSettings>("a"), nullptr);
    }
}

TEST_F(ContentTest, APackWithoutItsZipIsReadFromTheFolderTheBuildWouldZip) {
    Install("[]");
    Write("packs/loose/managers/bonus.yaml", "type: GameSettings\nmaxSaves: 4\n");
    Write("packs/loose/readme.txt", "a song or two");
    auto request = Resources::LoadPackAsync("loose");
    request->Wait();
    ASSERT_EQ(request->Error(), PackError::None);
    GameSettings* bonus = request->Load<GameSettings>("managers/bonus");
    ASSERT_NE(bonus, nullptr) << "a file in a sub-folder keeps its path in the pack";
    EXPECT_EQ(bonus->maxSaves, 4);

    // The zip holds the same asset without maxSaves, so reading it gives the default 1 where the
    // folder gives 4.
    files.WriteAtomic("content/packs/loose.zip", MakePack({{"managers/bonus.yaml", "type: GameSettings\n"}}));
    auto zipped = Resources::LoadPackAsync("loose");
    zipped->Wait();
    ASSERT_NE(zipped->Load<GameSettings>("managers/bonus"), nullptr);
    EXPECT_EQ(zipped->Load<GameSettings>("managers/bonus")->maxSaves, 1) << "the zip, when there is one";
}

TEST_F(ContentTest, TheFirstUnreadableSceneOrAssetIsKeptForTheProgramToShow) {
    // Installing needs the build list but not the scenes it names, so their files can follow.
    Install("- {index: 0, name: Broken, path: scenes/broken}\n- {index: 1, name: Fine, path: scenes/fine}\n");
    Write("scenes/fine.yaml", "- name: A\n");
    Write("scenes/broken.yaml", "- name: A\n  Hotspot: {hotspotNam: x}\n");
    Write("managers/bad.yaml", "type: GameSettings\nmaxSave: 3\n");
    // The fault is kept outside the fixture, so this also needs that none is left from an earlier
    // test.
    EXPECT_FALSE(ContentFaults::First()) << "whole content reports nothing";
    ASSERT_TRUE(runtime().Scenes().LoadScene("Fine"));
    Step();
    EXPECT_FALSE(ContentFaults::First());

    log.Expect(LogLevel::Error, "scenes/broken.yaml:2:13");
    ASSERT_TRUE(runtime().Scenes().LoadScene("Broken"));
    Step();
    ASSERT_TRUE(ContentFaults::First());
    EXPECT_NE(ContentFaults::First()->find("scenes/broken.yaml:2:13: Hotspot has no field 'hotspotNam'"),
              std::string::npos)
        << *ContentFaults::First();

    log.Expect(LogLevel::Error, "managers/bad.yaml:2:1");
    EXPECT_EQ(Resources::Load<GameSettings>("managers/bad"), nullptr);
    EXPECT_NE(ContentFaults::First()->find("scenes/broken.yaml"), std::string::npos) << "the first stays";
}

TEST_F(ContentTest, BuildListNeedsEveryIndexOnce) {
    // B is written first but has index 1, so finding A at entry 0 shows that the list is put in
    // index order.
    EXPECT_EQ(
        ReadBuildList("- {index: 1, name: B, path: b}\n- {index: 0, name: A, path: a}\n", "build.yaml")[0]
            .name,
        "A");
    // In turn: an index used twice, an entry without a path, an unknown key, and a map where a
    // list belongs.
    for (std::string_view text :
         {"- {index: 0, name: A, path: a}\n- {index: 0, name: B, path: b}\n", "- {index: 0, name: A}\n",
          "- {index: 0, name: A, path: a, extra: 1}\n", "{}"}) {
        EXPECT_THROW(ReadBuildList(text, "build.yaml"), ContentError) << text;
    }
}

} // namespace
