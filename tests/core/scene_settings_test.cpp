/*
 * Exercises the scene's default sound, its attribute lookup and the scheduled removal of objects
 * through the managers that KickStarter hands out. The sound tests build a Sound, assign it to
 * defaultSound and then judge PlayDefaultSound by the clip, loop flag and sample position on its
 * audio source. A log line that a call should print is registered with the fixture before that
 * call.
 */
#include "interface/sound/sound_fixture.h"

#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "data/inventory/inv_item.h"

using namespace Tovel;
using Tovel::Testing::SoundTest;

namespace {

TEST_F(SoundTest, InterfaceClipsPlayThroughTheScenesDefaultSound) {
    SceneSettings& scene = *KickStarter::sceneSettings();
    Platform::AudioClipAsset* click = Clip(2.0f);
    // These calls come before defaultSound is assigned below and carry no assertion. They pass by
    // returning, the second one with a null clip as well.
    scene.PlayDefaultSound(click, false);
    scene.PlayDefaultSound(nullptr, true);

    Sound& sound = AddSound("Interface", nullptr);
    scene.defaultSound = &sound;
    // The third argument makes the clip the source's own. Without it, an unlooped clip is a
    // one-shot that leaves the source's clip as it was.
    scene.PlayDefaultSound(click, false, true);
    EXPECT_EQ(sound.audioSource()->clip.Get(), click);
    EXPECT_TRUE(sound.IsPlaying());
    // Playback has to move past sample 0 first, or a restarted clip could not be told from one
    // that kept playing.
    StepQuarters(2);
    int position = sound.audioSource()->TimeSamples();
    EXPECT_GT(position, 0);
    scene.PlayDefaultSound(click, false, true);
    EXPECT_GE(sound.audioSource()->TimeSamples(), position) << "the playing clip is not restarted";

    Platform::AudioClipAsset* other = Clip(2.0f);
    scene.PlayDefaultSound(other, false);
    EXPECT_EQ(sound.audioSource()->clip.Get(), click) << "a one-shot plays over the clip";

    // Looping takes over the source's clip even though the third argument is left out.
    scene.PlayDefaultSound(other, true);
    EXPECT_EQ(sound.audioSource()->clip.Get(), other);
    EXPECT_TRUE(sound.audioSource()->loop);
}

TEST_F(SoundTest, AnInterfaceClipWhilePausedWarnsAndStillPlays) {
    SceneSettings& scene = *KickStarter::sceneSettings();
    Sound& sound = AddSound("Interface", nullptr);
    scene.defaultSound = &sound;
    KickStarter::stateHandler()->SetEnforcePauseMode(true);
    // The state handler acts on a new state within a frame, so the pause is entered here before
    // the clip is asked for.
    Step();
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot play audio 'Tone' on Sound 'Interface' while the "
                                                    "game is paused");
    scene.PlayDefaultSound(Clip(2.0f), false, true);
    EXPECT_NE(sound.audioSource()->clip.Get(), nullptr);
}

TEST_F(SoundTest, ADefaultSoundWithoutASourcePlaysNothing) {
    SceneSettings& scene = *KickStarter::sceneSettings();
    Sound& sound = AddSound("Interface", nullptr, false);
    scene.defaultSound = &sound;
    // The loop covers (false, true) and (true, false), and the call after it covers (false,
    // false).
    for (bool loop : {false, true}) {
        scene.PlayDefaultSound(Clip(1.0f), loop, !loop);
    }
    scene.PlayDefaultSound(Clip(1.0f), false, false);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, SceneAttributesAreFoundByIDAndANegativeIDFindsNone) {
    SceneSettings& scene = *KickStarter::sceneSettings();
    // Labels follow position, so the two attributes with ID 3 are "Attribute 0" and "Attribute 2",
    // and the label tells which one was found.
    for (int id : {3, 5, 3}) {
        auto attribute = std::make_shared<InvVar>();
        attribute->id = id;
        attribute->label = "Attribute " + std::to_string(scene.attributes.size());
        scene.attributes.push_back(attribute);
    }
    ASSERT_NE(scene.GetAttribute(3), nullptr);
    EXPECT_EQ(scene.GetAttribute(3)->label, "Attribute 0") << "the first of a repeated ID";
    EXPECT_EQ(scene.GetAttribute(5)->label, "Attribute 1");
    EXPECT_EQ(scene.GetAttribute(4), nullptr);
    EXPECT_EQ(scene.GetAttribute(-1), nullptr);
}

TEST_F(SoundTest, RemovingAnObjectEndsItsOwnRunningListButNotAChildsList) {
    Platform::SceneObject& holder = Platform::SceneObject::Create("Holder");
    auto& list = holder.AddComponent<Cutscene>();
    Platform::SceneObject& parent = Platform::SceneObject::Create("Parent");
    Platform::SceneObject& child = Platform::SceneObject::Create("Child");
    child.SetParent(&parent);
    auto& childList = child.AddComponent<Cutscene>();
    ActionListManager& manager = *KickStarter::actionListManager();
    manager.AddToList(list, false, 0);
    manager.AddToList(childList, false, 0);
    ASSERT_TRUE(ActionListManager::IsListRunning(&list));

    fixture.log.Expect(Platform::LogLevel::Warning, "The ActionList 'Holder' is being removed from the scene "
                                                    "while running!  Killing it now to prevent hanging.");
    SceneChanger& changer = *KickStarter::sceneChanger();
    changer.ScheduleForDeletion(&holder);
    changer.ScheduleForDeletion(&parent);
    EXPECT_FALSE(ActionListManager::IsListRunning(&list));
    EXPECT_TRUE(ActionListManager::IsListRunning(&childList)) << "only the object's own list is asked about";
    // The list ends as soon as its object is scheduled, but the object itself is expected to be
    // gone only after a frame. The reference is taken beforehand because it turns false once the
    // object is destroyed.
    Platform::Ref<Platform::SceneObject> removed(&holder);
    Step();
    EXPECT_FALSE(removed);
}

} // namespace
