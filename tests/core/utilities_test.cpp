/*
 * Checks the text, formula, interpolation, naming, camera, clip and audio helpers of VundGame,
 * together with the 2D raycast of EngineVersionHandler and the smoothers in LerpUtils. Plain TEST
 * cases need no game, or build a runtime of their own, while the CoreTest cases lean on its
 * fixture for settings, time steps and log expectations. A test that needs a running scene calls
 * AddScene and then Start with the same name before it does anything else. An expected warning is
 * registered before the call that raises it.
 */
#include "actions/action_parameter.h"
#include "core/core_fixture.h"
#include "core/engine_version_handler.h"
#include "core/kick_starter.h"
#include "core/lerp_utils.h"
#include "core/managers/settings_manager.h"
#include "core/vund_game.h"
#include "data/runtime_variables.h"
#include "interface/sound.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include <cmath>

using namespace Tovel;
using Platform::LogLevel;
using Tovel::Testing::CoreTest;

namespace {

/// A token kind that answers every value from a table, and counts its lookups.
TokenKind Table(std::string opening, std::map<std::string, std::string> values, int* lookups = nullptr) {
    // The closure owns the table, because the values are moved into it. The counter is only
    // borrowed, so it has to outlive the calls made through the returned kind.
    return {std::move(opening), [values = std::move(values), lookups](const std::string& value) {
                if (lookups) {
                    ++*lookups;
                }
                auto found = values.find(value);
                // A missing value gives nullopt instead of an empty string. The difference
                // matters: nullopt leaves the token standing in the text, while a string, even an
                // empty one, would take its place.
                return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
            }};
}

} // namespace

// A pass looks no further than the first token of a kind, so [var:4] is reached only in a later
// pass, once [var:3] has been replaced and no longer stands in front of it.
TEST(TextTokens, EachPassResolvesTheFirstTokenOfEachKind) {
    std::vector<TokenKind> kinds = {Table("[var:", {{"3", "three"}, {"4", "four"}})};
    EXPECT_EQ(VundGame::ReplaceTokens("[var:3] and [var:4], [var:3]", kinds), "three and four, three");
    EXPECT_EQ(VundGame::ReplaceTokens("[var:9] hides [var:3]", kinds), "[var:9] hides [var:3]")
        << "an unresolvable first token keeps the next from being examined";
    // Neither a token with an empty value nor one without its closing bracket is resolved, so the
    // text comes back unchanged.
    EXPECT_EQ(VundGame::ReplaceTokens("[var:] [var:3", kinds), "[var:] [var:3");
}

TEST(TextTokens, ATokenIsReplacedAsWritten) {
    int lookups = 0;
    // The value itself contains a colon. The kind must receive "007:1" whole, so the value runs
    // from the end of the opening up to the closing bracket and isn't cut at the colon.
    std::vector<TokenKind> kinds = {Table("[compvar:", {{"007:1", "bond"}}, &lookups)};
    EXPECT_EQ(VundGame::ReplaceTokens("[compvar:007:1]!", kinds), "bond!");
    EXPECT_EQ(lookups, 1) << "replaced in the first pass, so the second finds nothing to look up";
}

TEST_F(CoreTest, A2DRayFindsTheFirstColliderWithinItsLengthOnItsLayers) {
    Platform::SceneObject& wall = Platform::SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({3, 0, 0});
    wall.AddComponent<Platform::BoxCollider2D>();
    auto hit = EngineVersionHandler::Perform2DRaycast({0, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    // The box is centred on x = 3 and is one unit wide by default, so its near face lies at 3 -
    // 0.5 = 2.5. That is also why the ray of length 2 stops short of it.
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_FALSE(EngineVersionHandler::Perform2DRaycast({0, 0}, {1, 0}, 2.0f).has_value()) << "too short";
    // The last argument is a mask with one bit for each layer. With only bit 5 set, a wall that
    // would otherwise be hit is passed over.
    EXPECT_FALSE(EngineVersionHandler::Perform2DRaycast({0, 0}, {1, 0}, 10.0f, 1u << 5).has_value())
        << "the wall is on the default layer";
}

TEST_F(CoreTest, TokensThatBringThemselvesBackStopAtABound) {
    // The replacement is the token itself, so there is a token left after each pass. Only a bound
    // on the passes can end this, and the text comes back as it was.
    std::vector<TokenKind> selfish = {Table("[var:", {{"1", "[var:1]"}})};
    fixture.log.Expect(LogLevel::Warning, "Text tokens stopped resolving");
    EXPECT_EQ(VundGame::ReplaceTokens("[var:1]", selfish), "[var:1]");

    // Each replaced token leaves two behind, so here the text grows as well as never settling.
    std::vector<TokenKind> doubling = {Table("[var:", {{"1", "[var:1][var:1]"}})};
    fixture.log.Expect(LogLevel::Warning, "Text tokens stopped resolving");
    std::string grown = VundGame::ReplaceTokens("[var:1]", doubling);
    EXPECT_GT(grown.size(), 1000u);
    // Twice the limit is accepted because a pass that starts with a text still within the limit
    // can double it before the length is looked at again.
    EXPECT_LE(grown.size(), 2 * VundGame::maxTokenTextLength);
}

TEST_F(CoreTest, ParameterTokensReadTheFirstParameterWithTheirIDAndOnlyWhenParametersAreGiven) {
    ActionParameter place(3);
    place.parameterType = ParameterType::String;
    place.stringValue = "Dock";
    ActionParameter shadow(3);
    shadow.parameterType = ParameterType::String;
    shadow.stringValue = "Attic";
    ActionParameter count(4);
    count.parameterType = ParameterType::Integer;
    count.intValue = 7;
    // Order decides between the first two, which share ID 3: the tokens find "Dock", and "Attic"
    // is never shown.
    std::vector<ActionParameter*> parameters = {&place, &shadow, &count};
    // For a text parameter the value and the label read the same, and the integer is written as
    // plain digits. No parameter has ID 9, so that token stays as written.
    EXPECT_EQ(
        VundGame::ConvertTokens("[param:3] [paramlabel:3] [paramval:4] [param:9]", 0, nullptr, &parameters),
        "Dock Dock 7 [param:9]");
    // Without a parameter list the token isn't treated as unresolvable or blank; it is simply left
    // in the text.
    EXPECT_EQ(VundGame::ConvertTokens("[param:3]", 0, nullptr), "[param:3]");
}

TEST_F(CoreTest, EventTokensAreAnsweredByListeners) {
    AddScene("Title");
    Start("Title");
    KickStarter::runtimeVariables()->textEventTokenKeys = {"", "time"};
    EXPECT_EQ(VundGame::ConvertTokens("[time:now] [time:now]"), " ") << "nobody answers: the empty answer";
    // The listener gets the key and the value as separate strings, and what it returns becomes the
    // replacement text.
    EventManager::OnRequestTextTokenReplacement->Subscribe(
        [](const std::string& key, const std::string& value) { return key + "=" + value; });
    // A token with nothing after its colon isn't offered to the listener; otherwise it would have
    // come out as "time=".
    EXPECT_EQ(VundGame::ConvertTokens("at [time:now], [time:now]; [time:]"),
              "at time=now, time=now; [time:]");
    EXPECT_EQ(VundGame::ConvertTokens(""), "");
}

TEST(CombineLanguageString, JoinsTheTwoTexts) {
    Platform::RuntimeOptions options;
    Platform::MemoryFileSystem files;
    // The options only point to the file system, so it is declared before the runtime and
    // therefore outlives it.
    options.files = &files;
    Platform::Runtime runtime(options);
    // The space belongs to the join and not to either text: it appears only when both sides have
    // something to show.
    EXPECT_EQ(VundGame::CombineLanguageString("a", "b", 0, true), "a b");
    EXPECT_EQ(VundGame::CombineLanguageString("", "b", 0, true), "b");
    EXPECT_EQ(VundGame::CombineLanguageString("a", "", 0, false), "a");
}

TEST_F(CoreTest, FormulasAndTheirFailures) {
    // Multiplication binds tighter than addition, 2 + 12 = 14; working from left to right would
    // give 20.
    EXPECT_EQ(VundGame::CalculateFormula("2+3*4"), 14.0);
    EXPECT_EQ(VundGame::CalculateFormula("7%4"), 3.0);
    // Whole operands still divide as real numbers, so the half isn't lost.
    EXPECT_EQ(VundGame::CalculateFormula("9/2"), 4.5);
    // The failures cover an unsupported operator, a word, two divisions by zero and an unclosed
    // bracket. Each gives 0 and a warning that ends with the formula, so a division by zero
    // doesn't let infinity or NaN through to the caller.
    for (const char* bad : {"2^3", "abc", "1/0", "0/0", "(1"}) {
        fixture.log.Expect(LogLevel::Warning, std::string("Cannot compute formula: ") + bad);
        EXPECT_EQ(VundGame::CalculateFormula(bad), 0.0) << bad;
    }
}

TEST_F(CoreTest, EasingAndUnclampedInterpolation) {
    // The factor isn't clamped to 1, so 1.5 overshoots the end value: 0 + 10 * 1.5 = 15.
    EXPECT_EQ(VundGame::Lerp(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_NEAR(VundGame::Interpolate(0.5f, MoveMethod::Smooth), 0.5f, 1e-6f);
    EXPECT_NEAR(VundGame::Interpolate(1.0f, MoveMethod::EaseOut), 1.0f, 1e-6f);
    EXPECT_NEAR(VundGame::Interpolate(0.25f, MoveMethod::Linear), 0.25f, 1e-6f);
    // No curve is passed along with CustomCurve, and the answer is then 1, a finished move,
    // whatever the progress was.
    EXPECT_EQ(VundGame::Interpolate(0.3f, MoveMethod::CustomCurve), 1.0f);
    EXPECT_EQ(VundGame::Interpolate(0.0f, 0.0f, MoveMethod::EaseIn), 1.0f)
        << "a move of no length is complete";
    // The layer numbers are pinned as plain integers, so a change in the numbering of AnimLayer
    // shows up here.
    EXPECT_EQ(VundGame::GetAnimLayerInt(AnimLayer::Neck), 4);
    EXPECT_EQ(VundGame::GetAnimLayerInt(AnimLayer::Head), 6);
    // Turning from +x to +y counts as positive, that is, anticlockwise. The zero vector further
    // down has no direction, and its angle is exactly 0 instead of NaN.
    EXPECT_NEAR(VundGame::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(VundGame::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_EQ(VundGame::SignedAngle({0, 0}, {0, 1}), 0.0f);
}

TEST_F(CoreTest, UniqueNamesSkipTakenOnes) {
    AddScene("Title");
    Start("Title");
    EXPECT_EQ(VundGame::UniqueName("Door"), "Door");
    // The started scene already holds an object called GameEngine, and numbering begins at 2. Once
    // GameEngine2 is taken too, the next free name is GameEngine3.
    EXPECT_EQ(VundGame::UniqueName("GameEngine"), "GameEngine2");
    Platform::SceneObject::Create("GameEngine2");
    EXPECT_EQ(VundGame::UniqueName("GameEngine"), "GameEngine3");
}

TEST_F(CoreTest, SmoothersEaseTowardsTheirTargetInGameTime) {
    AddScene("Title");
    Start("Title");
    LerpUtils::FloatLerp smoother(false);
    float value = 0.0f;
    std::vector<float> seen;
    // The smoother isn't running before its first Update, so frame 0 is let through without
    // asking. The cap of 25 frames ends the loop even if the smoother never finishes.
    for (int frame = 0; frame < 25 && (frame == 0 || smoother.IsRunning()); ++frame) {
        fixture.Step(1, 0.1);
        value = smoother.Update(value, 10.0f, 1.0f);
        seen.push_back(value);
    }
    // A step of 0.1 at this speed makes a progress of 0.05, as the linear case below shows. Eased,
    // that becomes 1 - 0.95 * 0.95 = 0.0975, which is 0.975 of the way to 10.
    EXPECT_NEAR(seen.front(), 0.975f, 1e-4f);
    // Exact equality is intended: the last update returns the target itself, not a value close to
    // it.
    EXPECT_EQ(seen.back(), 10.0f);
    // At 0.05 per frame the full progress takes 20 frames. One frame either way is allowed for
    // rounding in the summed times.
    EXPECT_NEAR(static_cast<float>(seen.size()), 20.0f, 1.0f);
    EXPECT_FALSE(smoother.IsRunning());

    LerpUtils::Vector3Lerp linear(true);
    fixture.Step(1, 0.1);
    Platform::Vector3 moved =
        linear.Update(Platform::Vector3(0.0f), Platform::Vector3(10.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_NEAR(moved.x, 0.5f, 1e-4f) << "linear: the factor is the progress";
    // The first End finds the smoother running, jumps to the target and stops it. The second call,
    // with the same arguments, therefore gives back the value it was passed.
    EXPECT_EQ(linear.End(moved, Platform::Vector3(10.0f, 0.0f, 0.0f)).x, 10.0f);
    EXPECT_EQ(linear.End(moved, Platform::Vector3(10.0f, 0.0f, 0.0f)).x, moved.x)
        << "idle: the current value";

    LerpUtils::FloatLerp paused(false);
    // Frames still go by with a time scale of 0, but no game time does, so Update has no progress
    // to apply.
    runtime().time.timeScale = 0.0f;
    fixture.Step(1, 0.1);
    EXPECT_EQ(paused.Update(0.0f, 10.0f, 1.0f), 0.0f) << "no game time passes while paused";
    EXPECT_EQ(paused.Update(3.0f, 3.0f, 1.0f), 3.0f) << "reaching the target stops";
    EXPECT_FALSE(paused.IsRunning());
}

TEST(QuaternionLerp, BlendsTheShorterWay) {
    Platform::Quaternion from = Platform::Math::Identity();
    Platform::Quaternion to = Platform::Math::Euler(0.0f, 90.0f, 0.0f);
    for (bool slerp : {false, true}) {
        // Halfway between two rotations the normalised linear blend and the spherical one agree,
        // so both settings are held to 45 degrees.
        Platform::Quaternion half = LerpUtils::QuaternionLerp(false, slerp).Blend(from, to, 0.5f);
        EXPECT_NEAR(Platform::Math::EulerAngles(half).y, 45.0f, 1e-3f) << slerp;
    }
    // This blend isn't clamped either: a factor of 2 carries the 90 degree turn on to 180.
    EXPECT_NEAR(Platform::Math::EulerAngles(VundGame::Lerp(from, to, 2.0f)).y, 180.0f, 1e-2f);
}

TEST_F(CoreTest, ScreenDirectionsNeedARenderingCamera) {
    AddScene("Title");
    Start("Title");
    // With no camera there is no screen to measure on, and the direction is the zero vector.
    // Callers that normalise the result have to allow for that.
    EXPECT_EQ(VundGame::GetScreenDirection({0, 0, 0}, {1, 0, 0}), Platform::Vector3(0.0f));
    Platform::SceneObject& object = Platform::SceneObject::Create("Camera");
    object.tag = "MainCamera";
    // From z = -10 the camera looks along +z at both points, so world +x is to the right on the
    // screen.
    object.GetTransform().SetPosition({0, 0, -10});
    object.AddComponent<Platform::Camera>();
    Platform::Vector3 right = VundGame::GetScreenDirection({0, 0, 0}, {1, 0, 0});
    EXPECT_GT(right.x, 0.0f);
    EXPECT_EQ(right.y, 0.0f);
    EXPECT_NEAR(right.z, 0.0f, 1e-3f);
}

TEST_F(CoreTest, LookVectorsAndNavMeshPointsWithoutACamera) {
    AddScene("Title");
    Start("Title");
    EXPECT_EQ(VundGame::GetCharLookVector(CharDirection::Up), Platform::Vector3(0.0f));
    // Without a camera no ray can be cast, and the point is handed back as it came.
    EXPECT_EQ(VundGame::GetScreenNavMesh({1, 2, 3}), Platform::Vector3(1, 2, 3));
    Platform::SceneObject& object = Platform::SceneObject::Create("Camera");
    object.tag = "MainCamera";
    object.GetTransform().SetPosition({0, 0, -10});
    object.AddComponent<Platform::Camera>();
    // A 2D scene: the camera's up is the way up the screen, given as (x, 0, y).
    struct Case {
        CharDirection direction;
        Platform::Vector3 expected;
    };
    // The square root of 0.5 gives the diagonals a length of 1, the same as the straight
    // directions.
    float diagonal = std::sqrt(0.5f);
    for (Case each : {Case{CharDirection::Up, {0, 0, 1}}, Case{CharDirection::Down, {0, 0, -1}},
                      Case{CharDirection::Right, {1, 0, 0}}, Case{CharDirection::Left, {-1, 0, 0}},
                      Case{CharDirection::UpLeft, {-diagonal, 0, diagonal}},
                      Case{CharDirection::DownRight, {diagonal, 0, -diagonal}}}) {
        Platform::Vector3 look = VundGame::GetCharLookVector(each.direction);
        EXPECT_NEAR(glm::length(look - each.expected), 0.0f, 0.02f) << static_cast<int>(each.direction);
    }
    EXPECT_EQ(VundGame::GetScreenNavMesh({1, 2, 3}), Platform::Vector3(1, 2, 3)) << "nothing to hit";

    // A walkable floor in front of the point, as the camera sees it: the point moves onto the floor.
    runtime().SetLayerNames({"Default", "Ignore Raycast", "NavMesh"});
    Platform::SceneObject& floor = Platform::SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0, 0, -5});
    // The box is one unit deep around z = -5, which puts the face towards the camera at z = -5.5.
    floor.AddComponent<Platform::BoxCollider>().size = {20, 20, 1};
    EXPECT_EQ(VundGame::GetScreenNavMesh({1, 2, 3}), Platform::Vector3(1, 2, 3))
        << "not on the nav-mesh layer";
    floor.layer = 2;
    // The ray runs from (0, 0, -10) through (1, 2, 3). It meets z = -5.5 after 4.5 / 13 of that
    // way, at about x = 0.35 and y = 0.69, so x / y stays 0.5.
    Platform::Vector3 onFloor = VundGame::GetScreenNavMesh({1, 2, 3});
    EXPECT_NEAR(onFloor.z, -5.5f, 1e-3f);
    EXPECT_NEAR(onFloor.x / onFloor.y, 0.5f, 1e-3f) << "along the camera's ray through the point";
    // The floor is at least 4.5 units from the camera, so a ray of length 2 can't reach it and the
    // point is again left alone.
    settings->navMeshRaycastLength = 2.0f;
    EXPECT_EQ(VundGame::GetScreenNavMesh({1, 2, 3}), Platform::Vector3(1, 2, 3)) << "beyond the ray's length";
}

TEST_F(CoreTest, LegacyClipsPlayAndUnusedOnesAreCleared) {
    AddScene("Title");
    Start("Title");
    Platform::AnimationClip walk;
    walk.name = "Walk";
    walk.length = 1.0f;
    Platform::AnimationClip wave;
    wave.name = "Wave";
    wave.length = 1.0f;
    // A null player must be accepted quietly; there is nothing to check afterwards except that the
    // call returns.
    VundGame::PlayAnimClip(nullptr, 0, &walk, Platform::AnimationBlendMode::Blend, Platform::WrapMode::Loop,
                           0, nullptr, false);
    Platform::ClipPlayer& player =
        Platform::SceneObject::Create("Actor").AddComponent<Platform::ClipPlayer>();
    VundGame::PlayAnimClip(&player, 0, nullptr, Platform::AnimationBlendMode::Blend, Platform::WrapMode::Loop,
                           0, nullptr, false);
    EXPECT_TRUE(player.States().empty()) << "nothing without a clip";
    VundGame::PlayAnimClip(&player, 1, &walk, Platform::AnimationBlendMode::Blend, Platform::WrapMode::Loop,
                           0.2f, nullptr, true);
    Platform::ClipState* state = player.GetState("Walk");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->layer, 1);
    // Playing in reverse is stored as a negative speed on the state, not as a different clip.
    EXPECT_LT(state->speed, 0.0f) << "reversed";
    EXPECT_TRUE(player.IsPlaying("Walk"));
    // The last argument is a normalised time: 0.5 means half the clip, whatever its length in
    // seconds.
    VundGame::PlayAnimClipFrame(&player, 2, &wave, Platform::AnimationBlendMode::Additive,
                                Platform::WrapMode::Once, 0, nullptr, 0.5f);
    ASSERT_NE(player.GetState("Wave"), nullptr);
    EXPECT_FLOAT_EQ(player.GetState("Wave")->NormalizedTime(), 0.5f);
    player.AddClip(walk, "Walk - Queued Clone");
    // The clean-up goes by names. From this disabled copy it takes the part before the queue
    // suffix, "Walk", and removes the state of that name, while the copy stays.
    player.GetState("Walk - Queued Clone")->enabled = false;
    VundGame::CleanUnusedClips(&player);
    EXPECT_EQ(player.GetState("Walk"), nullptr) << "a queued copy clears its original's name";
    EXPECT_NE(player.GetState("Walk - Queued Clone"), nullptr);
    EXPECT_NE(player.GetState("Wave"), nullptr);

    Platform::SceneObject& arm = Platform::SceneObject::Create("Arm");
    // The mixing bone is placed beneath the player's own object, the hierarchy that the clip
    // animates.
    arm.SetParent(&player.Owner());
    VundGame::PlayAnimClip(&player, 1, &wave, Platform::AnimationBlendMode::Blend, Platform::WrapMode::Loop,
                           0, &arm.GetTransform(), false);
    ASSERT_EQ(player.GetState("Wave")->mixingTransforms.size(), 1u) << "the mixing bone limits the clip";
    EXPECT_EQ(player.GetState("Wave")->mixingTransforms[0].bone.Get(), &arm.GetTransform());
    // Recursive means that the bones below the arm take part in the mix as well.
    EXPECT_TRUE(player.GetState("Wave")->mixingTransforms[0].recursive);
}

TEST(PerspectiveOffCenter, IsTheStandardFrustum) {
    // The bounds are uneven on purpose. Their off-centre terms are 1/3 across and 1/2 upwards;
    // with symmetric bounds both would be 0, and a wrong sign or a swapped pair would go
    // unnoticed.
    Platform::Matrix4x4 ours = VundGame::PerspectiveOffCenter(-1.0f, 2.0f, -0.5f, 1.5f, 0.3f, 100.0f);
    Platform::Matrix4x4 standard = glm::frustum(-1.0f, 2.0f, -0.5f, 1.5f, 0.3f, 100.0f);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Both matrices are indexed by column first, so a transposed result would fail here.
            EXPECT_NEAR(ours[column][row], standard[column][row], 1e-5f) << column << "," << row;
        }
    }
}

TEST_F(CoreTest, SourcesTakeTheirCategorysMixerGroupOnlyWhileMixerGroupsApplyTheVolumes) {
    AddScene("Title");
    Start("Title");
    Platform::AudioMixerAsset mixer;
    settings->sfxMixerGroup = {&mixer, "Effects"};
    auto source = [](const char* name) {
        return &Platform::SceneObject::Create(name).AddComponent<Platform::AudioSource>();
    };
    Platform::AudioSource* door = source("Door");
    VundGame::AssignMixerGroup(door, SoundType::SFX);
    // A group is configured, yet it isn't assigned under the default volume control. The same call
    // has an effect once the setting is changed below.
    EXPECT_FALSE(door->mixer) << "the sources' own volumes carry the options";

    settings->volumeControl = VolumeControl::AudioMixerGroups;
    VundGame::AssignMixerGroup(door, SoundType::SFX);
    EXPECT_EQ(door->mixer.Get(), &mixer);
    EXPECT_EQ(door->mixerGroup, "Effects");

    Platform::AudioMixerAsset other;
    Platform::AudioSource* routed = source("Routed");
    routed->mixer = &other;
    routed->mixerGroup = "Own";
    // The source already has a mixer, so its own routing wins over the configured group for
    // effects.
    VundGame::AssignMixerGroup(routed, SoundType::SFX);
    EXPECT_EQ(routed->mixerGroup, "Own") << "a source with a group keeps it";

    Platform::AudioSource* voice = source("Voice");
    // Only the effects group has been set, so asking for a speech group can't succeed. The warning
    // names the source, and its mixer stays empty.
    fixture.log.Expect(LogLevel::Warning, "Cannot assign Voice a speech mixer group");
    VundGame::AssignMixerGroup(voice, SoundType::Speech);
    EXPECT_FALSE(voice->mixer);
    // This kind of sound has no group to be given, and no warning is announced for it.
    VundGame::AssignMixerGroup(source("Clock"), SoundType::Other);
}
