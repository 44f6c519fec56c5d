// A cut-scene timeline written as content, with one track of every kind the framework adds: it drives the
// camera, the fade, a line of speech, the head, the face and the walk, gives all of them back when it
// stops, and comes back from a save where it was.
#include "world/world_fixture.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/timeline.h"
#include "platform/assets/resources.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/remember/remember_timeline.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/characters/shapeable.h"

#include <gtest/gtest.h>

using namespace Tovel;
using namespace Platform;
using Tovel::Testing::Box;

namespace {

// Six tracks with one clip each, all covering seconds 0 to 4. The names close and lamp are not
// assets but keys that the director resolves through its reference values. The order of the tracks
// matters too, because the director's bindings are matched to them by position.
constexpr const char* arrival = R"(type: TimelineAsset
tracks:
  - MainCameraTrack:
      clips: [{start: 0, duration: 4, asset: {MainCameraShot: {gameCamera: close, shakeIntensity: 0}}}]
  - CameraFadeTrack:
      clips: [{start: 0, duration: 4, easeInDuration: 1, asset: {CameraFadeShot: {overlayTexture: pictures/black}}}]
  - SpeechTrack:
      isPlayerLine: true
      playbackMode: ClipDuration
      clips: [{start: 0, duration: 4, asset: {SpeechPlayableClip: {speechPlayableData: {messageText: "Here we are."}}}}]
  - HeadTurnTrack:
      clips: [{start: 0, duration: 4, asset: {HeadTurnShot: {headTurnTarget: lamp}}}]
  - ShapeableTrack:
      clips: [{start: 0, duration: 4, asset: {ShapeableShot: {groupID: 0, keyID: 1, intensity: 80}}}]
  - CharacterAnimation2DTrack:
      clips: [{start: 0, duration: 4, asset: {CharacterAnimation2DShot: {moveSpeed: Walk}}}]
)";

// Builds the scene that the timeline text expects and offers a pair of checks, one for the driven
// state and one for the released state. The released check relies on the speech line that the
// driven check stored, so the driven one has to run first.
class AuthoredTimelineTest : public Tovel::Testing::WorldTest {
protected:
    void SetUp() override {
        StartWalkable({Box(0, 0, 10, 10)}, {5, 5, 0});
        RegisterAnimationTypes(TypeRegistry::Global());
        // A failed assert returns from SetUp, so the asset store below is not dereferenced if the
        // content could not be installed.
        ASSERT_TRUE(InstallContent(runtime()));
        RegisterRenderKinds(*runtime().Service<AssetStore>());
        // PNG data contains zero bytes, so the string is built from the iterator range; building
        // it from a character pointer would cut it at the first zero.
        std::vector<uint8_t> black = Image(2, 2, Color::Black()).EncodePng();
        fixture.files.WriteAtomic("content/pictures/black.png", std::string(black.begin(), black.end()));
        // Both files are written before the load. Resource names leave out the content folder and
        // the extension, so this file is loaded as timelines/arrival and the picture is named
        // pictures/black.
        fixture.files.WriteAtomic("content/timelines/arrival.yaml", arrival);
        timeline = Resources::Load<TimelineAsset>("timelines/arrival");
        ASSERT_NE(timeline, nullptr);
        // Checked here because the bindings below are laid out for exactly six tracks.
        ASSERT_EQ(timeline->tracks.size(), 6u);

        SceneObject& closeUp = SceneObject::Create("CloseUp");
        closeUp.AddComponent<Camera>();
        close = &closeUp.AddComponent<_Camera>();
        close->targetIsPlayer = false;
        lamp = &SceneObject::Create("Lamp");
        lamp->GetTransform().SetPosition({8, 8, 0});
        player->turn2DCharactersIn3DSpace = false;
        // Expected before the component is added, because the player has no skinned mesh and
        // adding the Shapeable brings the warning.
        fixture.log.Expect(LogLevel::Warning, "has no skinned mesh renderer");
        face = &player->Owner().AddComponent<Shapeable>();
        ShapeGroup& mouth = face->shapeGroups.emplace_back();
        // Group 0 with key 1 is what the ShapeableShot in the text asks for. The first key keeps
        // its defaults, and the second gets the ID that the shot names.
        mouth.ID = 0;
        mouth.shapeKeys.resize(2);
        mouth.shapeKeys[1].ID = 1;
        mouth.shapeKeys[1].index = 1;

        SceneObject& stage = SceneObject::Create("Stage");
        stage.AddComponent<ConstantID>().constantID = 40;
        director = &stage.AddComponent<PlayableDirector>();
        director->playableAsset = timeline;
        // The keys must match the names in the timeline text, or the camera shot and the head turn
        // would find no target.
        director->SetReferenceValue("close", close);
        director->SetReferenceValue("lamp", lamp);
        // One entry per track in the order of the text: camera, fade and speech have no bound
        // object, while head turn, shape and 2D animation act on the player.
        director->bindings = {nullptr,          nullptr,          nullptr,
                              &player->Owner(), &player->Owner(), &player->Owner()};
        remember = &stage.AddComponent<RememberTimeline>();
        // The head turn is observed through its events: a set event records the object looked at
        // and a clear event resets it to null. Nothing else writes lookingAt.
        EventManager::OnSetHeadTurnTarget->Subscribe(
            [this](Char*, Transform* target, Vector3, bool) { lookingAt = &target->Owner(); });
        EventManager::OnClearHeadTurnTarget->Subscribe([this](Char*, bool) { lookingAt = nullptr; });
        fixture.log.Expect(LogLevel::Warning,
                           "will not be able to respond to the head-turning Timeline track");
    }

    /// Whether every track holds what it drives: the state two frames into the cut-scene.
    void ExpectDriven(const char* when) {
        MainCamera& main = *KickStarter::mainCamera();
        EXPECT_TRUE(main.IsTimelineOverride()) << when;
        EXPECT_TRUE(main.IsTimelineFadeOverride()) << when;
        // Kept in the fixture so that ExpectReleased can ask the same line whether it has ended.
        line = KickStarter::dialog()->GetLatestSpeech();
        // A failed assert leaves this helper but not the test that called it, which goes on with
        // its next step.
        ASSERT_NE(line, nullptr) << when;
        EXPECT_EQ(line->speaker(), player) << when;
        EXPECT_EQ(lookingAt, lamp) << when;
        EXPECT_TRUE(face->GetGroup(0)->IsTimelineOverride()) << when;
        EXPECT_NE(player->activeCharacterAnimation2DShot.Get(), nullptr) << when;
    }

    /// Two frames with the character walking, so that the 2D track sees it move.
    void Walk() {
        // The first frame runs before the move and the second after it, so the track meets the
        // character at two different positions.
        Step();
        Vector3 at = player->GetTransform().Position();
        player->GetTransform().SetPosition(at + Vector3(0.1f, 0.0f, 0.0f));
        Step();
    }

    void ExpectReleased(const char* when) {
        MainCamera& main = *KickStarter::mainCamera();
        EXPECT_FALSE(main.IsTimelineOverride()) << when;
        EXPECT_FALSE(main.IsTimelineFadeOverride()) << when;
        // A line that was never stored counts as released, so this check means something only
        // after ExpectDriven.
        EXPECT_FALSE(line && line->isAlive) << when << ": the held line ends";
        EXPECT_EQ(lookingAt, nullptr) << when;
        EXPECT_FALSE(face->GetGroup(0)->IsTimelineOverride()) << when;
        EXPECT_EQ(player->activeCharacterAnimation2DShot.Get(), nullptr) << when;
    }

    TimelineAsset* timeline = nullptr;
    PlayableDirector* director = nullptr;
    RememberTimeline* remember = nullptr;
    _Camera* close = nullptr;
    SceneObject* lamp = nullptr;
    SceneObject* lookingAt = nullptr;
    Shapeable* face = nullptr;
    // Shared ownership keeps the speech readable after the dialog has dropped it.
    std::shared_ptr<Speech> line;
};

TEST_F(AuthoredTimelineTest, EveryTrackDrivesItsPartReleasesItOnStopAndComesBackFromASave) {
    director->Play();
    Walk();
    ExpectDriven("playing");
    // The save and the time are both taken while the timeline still plays, since Stop ends that
    // state.
    std::string saved = remember->SaveData();
    double savedTime = director->time;

    director->Stop();
    ExpectReleased("stopped");

    // Starting the timeline from the save brings the head-turn warning a second time, so it is
    // expected again.
    fixture.log.Expect(LogLevel::Warning, "will not be able to respond to the head-turning Timeline track");
    remember->LoadData(saved);
    // Loading alone must set the director playing; the test makes no second call to Play. The time
    // is compared before Walk, whose frames would move it on.
    EXPECT_EQ(director->State(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time, savedTime);
    Walk();
    ExpectDriven("loaded");
    director->Stop();
    ExpectReleased("stopped again");
}

} // namespace
