// The sounds of a draggable: the slide that loops while it moves fast enough and fades when it slows, the
// bump at the ends of its track, and the sound of a snap region entered.

#include "drag_fixture.h"

#include "core/event_manager.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace Tovel;
using Platform::Vector3;

namespace {

std::unique_ptr<Platform::AudioClipAsset> Clip(const char* name, float seconds) {
    constexpr int rate = 8000;
    return Platform::AudioClipAsset::FromClip(Platform::AudioClip::FromSamples(
        name, 1, rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f)));
}

class DragSoundTest : public Testing::DragFixture {
protected:
    DragSoundTest() {
        // Plays are kept by clip name in the order they start. A play without a clip is recorded
        // as an empty name, so the handler never reads through a null pointer.
        EventManager::OnPlaySound->Subscribe([this](Sound*, Platform::AudioSource*, Platform::AudioClip* clip,
                                                    float) { played.push_back(clip ? clip->Name() : ""); });
        // For stops the fade time is what gets recorded, as it tells a faded slide from one cut
        // short.
        EventManager::OnStopSound->Subscribe([this](Sound*, Platform::AudioSource*, Platform::AudioClip*,
                                                    float fade) { stops.push_back(fade); });
    }

    /// A drawer on a runner from x -2 to 2, with a region in the middle that sounds when entered.
    Moveable_Drag& Drawer() {
        auto& runner =
            MakeTrack<DragTrack_Straight>("Runner", {-2, -1, 0}, -90.0f, [&](DragTrack_Straight& track) {
                track.generateColliders = false;
                // The region covers 0.3 to 0.7 of the runner. On a runner 4 units long that starts
                // at x -2, this is x -0.8 to 0.8.
                track.allTrackSnapData = {Snap(0, 0.5f, 0.2f)};
                track.allTrackSnapData[0].soundOnEnter = chime.get();
            });
        Moveable_Drag* drawer = nullptr;
        // The drawer is built by hand and not with MakeDraggable, because its sounds and clips
        // must be in place before the object is activated.
        Make("Drawer", runner.GetTransform().Position(), [&](Platform::SceneObject& object) {
            object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
            object.AddComponent<Platform::BoxCollider>().size = Vector3(0.6f);
            // Both sources have playOnAwake off, so anything recorded in `played` was started by
            // the drawer.
            object.AddComponent<Platform::AudioSource>().playOnAwake = false;
            object.AddComponent<Sound>();
            // The bump gets a Sound of its own on a child object, apart from the slide's.
            // moveSound is left unset on purpose, so that the drawer has to find the Sound beside
            // it.
            Platform::SceneObject& knock = Platform::SceneObject::Create("Knock");
            knock.GetTransform().SetParent(&object.GetTransform());
            knock.AddComponent<Platform::AudioSource>().playOnAwake = false;
            drawer = &object.AddComponent<Moveable_Drag>();
            drawer->collideSound = &knock.AddComponent<Sound>();
            drawer->track = &runner;
            drawer->moveSoundClip = slide.get();
            drawer->collideSoundClip = bump.get();
        });
        return *drawer;
    }

    // The fixture owns the clips, while the drawer and the snap region hold plain pointers to
    // them, so they have to last as long as the fixture does.
    std::unique_ptr<Platform::AudioClipAsset> slide = Clip("slide", 0.5f);
    std::unique_ptr<Platform::AudioClipAsset> bump = Clip("bump", 0.2f);
    std::unique_ptr<Platform::AudioClipAsset> chime = Clip("chime", 0.5f);
    std::vector<std::string> played;
    std::vector<float> stops;
};

TEST_F(DragSoundTest, ADrawerSlidesWithASoundChimesInItsRegionFallsQuietAtRestAndBumpsAtTheEnd) {
    Moveable_Drag& drawer = Drawer();
    game.Step(2);
    Sound* sound = drawer.Owner().GetComponent<Sound>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(drawer.moveSound.Get(), sound) << "the object's own sound serves when none is named";
    EXPECT_NE(drawer.collideSound.Get(), sound) << "a named one is kept";
    Platform::AudioService& audio = Platform::AudioService::Get();
    EXPECT_TRUE(played.empty()) << "a drawer that starts shut does not bump";

    // Dragging from x -2 to 0 takes the drawer from 0 to 0.5 along the runner, and it enters the
    // region on the way at x -0.8.
    DragAlong(Line(OnScreen({-2, -1, 0}), OnScreen({0, -1, 0}), 30));
    EXPECT_TRUE(sound->IsPlaying()) << "the slide sounds while the drawer moves";
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "slide");
    EXPECT_EQ(audio.ClipsAtPointPlaying(), 1) << "the region's chime plays where its point is";
    // x 0.2 is 0.55 along, still inside the region. The check counts clips playing at that moment,
    // so a second chime would make it 2.
    DragAlong(Line(OnScreen({0, -1, 0}), OnScreen({0.2f, -1, 0}), 4));
    EXPECT_EQ(audio.ClipsAtPointPlaying(), 1) << "moving within the region does not chime again";

    TouchUp(OnScreen({0.2f, -1, 0}));
    // The wait is long enough for the drawer to slow to rest, because the slide fades on losing
    // speed and not on the finger lifting.
    game.Step(180);
    EXPECT_FALSE(sound->IsPlaying()) << "let go, the drawer comes to rest and falls quiet";
    EXPECT_NE(std::find(stops.begin(), stops.end(), 0.2f), stops.end()) << "its slide fades out over 0.2 s";
    EXPECT_EQ(std::count(played.begin(), played.end(), "bump"), 0);

    // Clearing the list limits the bump counts below to the drag against the end.
    played.clear();
    // The drawer may have drifted after it was let go, so the next touch starts from where it
    // really rests and not from x 0.2.
    float restX = drawer.GetTransform().Position().x;
    // The finger goes on to x 5, 3 units past the runner's end at x 2, so the drawer is held at
    // exactly 1.
    DragAlong(Line(OnScreen({restX, -1, 0}), OnScreen({5, -1, 0}), 20));
    EXPECT_FLOAT_EQ(drawer.trackValue, 1.0f);
    EXPECT_EQ(std::count(played.begin(), played.end(), "bump"), 1) << "the end of the runner bumps once";
    // The finger keeps pulling outward while the drawer cannot move, so a bump triggered by
    // position alone would be counted again here.
    DragAlong(Line(OnScreen({5, -1, 0}), OnScreen({6, -1, 0}), 10));
    EXPECT_EQ(std::count(played.begin(), played.end(), "bump"), 1) << "pressed on against the end, no more";
    TouchUp(OnScreen({6, -1, 0}));
}

} // namespace
