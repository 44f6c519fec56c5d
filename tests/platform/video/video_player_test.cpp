// Ogg Theora clips encoded by the test, read as content and played by a video player on the test clock;
// each picture is checked by its pixels.

#include "platform/assets/resources.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"
#include "platform/video/video_types.h"

#include "support/runtime_fixture.h"
#include "video_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr int width = 32;
constexpr int height = 32;
constexpr int frameRate = 10;

// Five pictures, half a second at ten a second. No two share a top colour, so a picture can match
// only one index.
const std::vector<Testing::ClipFrame> frames = {
    {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 1, 1}}, {{0, 0, 1}, {1, 1, 0}},
    {{1, 1, 1}, {0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}},
};

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Offers the same pictures as two clips, one with sound and one without, and plays them through a
// real AssetStore. Tests advance the clock themselves with Step, mostly by 0.1 seconds, which is
// exactly one picture.
class Video : public ::testing::Test, public Testing::RuntimeFixture {
protected:
    Video() {
        RegisterVideoTypes(TypeRegistry::Global());
        AudioService::Install(runtime(), {AudioDevice::Loopback, "", 48000});
        // The scene is built here; only the assets come from content.
        AddScene("Main", [](Scene&) {});
        runtime().Scenes().LoadScene("Main");
        Step();
        // The sound lasts as long as the five pictures, so neither track outlives the other.
        clipBytes = Testing::EncodeClip(frames, width, height, frameRate, 0.5f);
        Write("videos/colours.ogv", Text(clipBytes));
        Write("videos/silent.ogv", Text(Testing::EncodeClip(frames, width, height, frameRate)));
        Write("build.yaml", "[]");
        // The clips and build.yaml are written before this, so that they are in place when the
        // content is installed.
        EXPECT_TRUE(InstallContent(runtime()));
        // The AssetStore has to be installed by now, since the video kinds are registered on it.
        RegisterVideoKinds(*runtime().Service<AssetStore>());
    }

    void Write(const std::string& path, std::string_view text) { files.WriteAtomic("content/" + path, text); }

    // The object stays inactive until the clip and playOnAwake are set, so that activation finds
    // both in place. With playOnAwake the player is already playing when this returns. A path
    // without a file leaves the player without a clip.
    VideoPlayer& Player(const char* clipPath, bool playOnAwake = false) {
        SceneObject& object = SceneObject::Create("Screen");
        object.SetActive(false);
        auto& player = object.AddComponent<VideoPlayer>();
        player.clip = Resources::Load<VideoClip>(clipPath);
        player.playOnAwake = playOnAwake;
        object.SetActive(true);
        return player;
    }

    /// Whether the picture shows frame `index`: its top and bottom halves, each within the codec's error.
    static ::testing::AssertionResult Shows(const Image& picture, size_t index) {
        // Compares each colour channel by itself and ignores alpha.
        auto near = [](Color seen, Color wanted) {
            float tolerance = 0.06f;
            return std::abs(seen.r - wanted.r) < tolerance && std::abs(seen.g - wanted.g) < tolerance &&
                   std::abs(seen.b - wanted.b) < tolerance;
        };
        // The image's first row is the bottom one.
        Color top = picture.GetPixel(width / 2, height - 4);
        // Rows 3 and 28 are well inside their halves, clear of row 16, where the codec may blur
        // one colour into the other.
        Color bottom = picture.GetPixel(width / 2, 3);
        if (picture.Width() != width || picture.Height() != height) {
            return ::testing::AssertionFailure() << "size " << picture.Width() << "x" << picture.Height();
        }
        if (!near(top, frames[index].top) || !near(bottom, frames[index].bottom)) {
            return ::testing::AssertionFailure()
                   << "frame " << index << ": top " << top.r << "," << top.g << "," << top.b << " bottom "
                   << bottom.r << "," << bottom.g << "," << bottom.b;
        }
        return ::testing::AssertionSuccess();
    }

    std::vector<uint8_t> clipBytes;
};

} // namespace

// The length follows from the pictures: 5 at 10 a second make 0.5 seconds. The sound is compared
// more loosely, and a clip encoded without any has a null Sound.
TEST_F(Video, AClipReadsItsPictureFormatFrameCountAndSound) {
    auto* clip = Resources::Load<VideoClip>("videos/colours");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(runtime().Service<AssetStore>()->KindNameOf(TypeOf<VideoClip>()), "VideoClip");
    EXPECT_EQ(clip->Width(), width);
    EXPECT_EQ(clip->Height(), height);
    EXPECT_DOUBLE_EQ(clip->FrameRate(), frameRate);
    EXPECT_EQ(clip->FrameCount(), static_cast<int64_t>(frames.size()));
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    ASSERT_NE(clip->Sound(), nullptr);
    EXPECT_NEAR(clip->Sound()->Length(), 0.5f, 1e-3f);
    auto* silent = Resources::Load<VideoClip>("videos/silent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->Sound(), nullptr);
}

// Calls the kind's check directly on each damaged input, then loads one such file through
// Resources to see it end as null with a logged error.
TEST_F(Video, ADamagedOrForeignFileFailsTheCheckAndLoadsAsNothingWithOneError) {
    const AssetKind* kind = runtime().Service<AssetStore>()->FindKind("VideoClip");
    ASSERT_NE(kind, nullptr);
    std::string error;
    EXPECT_TRUE(kind->check(Text(clipBytes), "colours.ogv", error)) << error;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first page takes 70 bytes, 28 of page header and 42 of Theora identification, so 60
    // bytes end inside it.
    std::vector<uint8_t> headless(clipBytes.begin(), clipBytes.begin() + 60);
    std::vector<uint8_t> scrambled = clipBytes;
    // The setup header sits on the third page; ruin the bytes across it.
    for (size_t i = 200; i < 1200 && i < scrambled.size(); ++i) {
        // XOR with a value other than zero changes every byte it touches and keeps the file's
        // length.
        scrambled[i] = static_cast<uint8_t>(scrambled[i] ^ 0x5a);
    }
    const Case cases[] = {
        {"not an Ogg file", "not a video"},
        {"cut off in its headers", Text(headless)},
        {"scrambled headers", Text(scrambled)},
        {"empty", ""},
    };
    for (const Case& each : cases) {
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(kind->check(each.bytes, "broken.ogv", error)) << each.name;
        EXPECT_FALSE(error.empty()) << each.name;
    }
    Write("videos/broken.ogv", "not a video");
    log.Expect(LogLevel::Error, "videos/broken");
    EXPECT_EQ(Resources::Load<VideoClip>("videos/broken"), nullptr);
}

// Preparing shows picture 0 without starting the clock. From Play on, each step of 0.1 seconds
// moves one picture ahead, up to picture 4 at 0.4 seconds.
TEST_F(Video, APreparedPlayerShowsTheFirstPictureAndPlayingFollowsTheGameClock) {
    VideoPlayer& player = Player("videos/colours");
    TextureAsset target;
    player.targetTexture = &target;
    int prepared = 0;
    // Counts how often preparation is reported. It must still be 1 at the end, after the seek and
    // the pause.
    player.prepareCompleted.Subscribe([&](VideoPlayer&) { ++prepared; });
    player.Prepare();
    EXPECT_FALSE(player.IsPrepared()) << "the first picture comes with the next update";
    Step(1, 0.1);
    ASSERT_TRUE(player.IsPrepared());
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player.Picture(), nullptr);
    EXPECT_TRUE(Shows(player.Picture()->GetImage(), 0));
    EXPECT_EQ(player.Frame(), 0);

    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    for (size_t i = 1; i < frames.size(); ++i) {
        Step(1, 0.1);
        EXPECT_EQ(player.Frame(), static_cast<int64_t>(i));
        EXPECT_TRUE(Shows(player.Picture()->GetImage(), i));
        EXPECT_TRUE(Shows(target.GetImage(), i)) << "the target texture";
    }

    // With the scale at 0 the three steps add no game time. Counted in full, they would carry the
    // clip from 0.4 seconds past its end at 0.5.
    runtime().time.timeScale = 0.0f;
    Step(3, 0.1);
    EXPECT_EQ(player.Frame(), 4) << "a stopped game clock holds the picture";
    runtime().time.timeScale = 1.0f;
    // 0.15 seconds at ten pictures a second is 1.5, which falls within picture 1. The new picture
    // is there at once, without a step.
    player.SetTime(0.15);
    EXPECT_EQ(player.Frame(), 1) << "going back decodes again from the start";
    EXPECT_TRUE(Shows(player.Picture()->GetImage(), 1));
    player.Pause();
    // Were the player not paused, these two steps would take it from 0.15 to 0.35 seconds, which
    // is picture 3.
    Step(2, 0.1);
    EXPECT_EQ(player.Frame(), 1);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(prepared, 1);
}

TEST_F(Video, TheEndStopsOrLoopsAndIsReportedEachTime) {
    for (bool looping : {false, true}) {
        VideoPlayer& player = Player("videos/silent", true);
        player.isLooping = looping;
        int ends = 0;
        player.loopPointReached.Subscribe([&](VideoPlayer&) { ++ends; });
        EXPECT_TRUE(player.IsPlaying()) << "play on awake";
        Step(1, 0.1);
        Step(5, 0.1);
        EXPECT_EQ(ends, 1) << looping;
        EXPECT_EQ(player.IsPlaying(), looping);
        if (looping) {
            EXPECT_NEAR(player.Time(), 0.0, 1e-6);
            EXPECT_TRUE(Shows(player.Picture()->GetImage(), 0));
            Step(5, 0.1);
            EXPECT_EQ(ends, 2);
        } else {
            EXPECT_DOUBLE_EQ(player.Time(), 0.5);
            EXPECT_TRUE(Shows(player.Picture()->GetImage(), frames.size() - 1)) << "the last picture stays";
            player.Play();
            EXPECT_NEAR(player.Time(), 0.0, 1e-6) << "playing again starts over";
        }
        // The subscriber refers to `ends`, which lives for one round of the loop, so the player is
        // destroyed and a step taken before the next round begins.
        player.Owner().Destroy();
        Step();
    }
}

// The player adds an AudioSource to its own object and steers it. Pause, Play and Stop reach the
// source at once, without a step between the call and the check.
TEST_F(Video, TheSoundPlaysThroughTheObjectsSourceAndFollowsPauseAndStop) {
    VideoPlayer& player = Player("videos/colours");
    player.Play();
    Step(1, 0.1);
    auto* source = player.Owner().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << "added when missing";
    ASSERT_NE(source->clip.Get(), nullptr);
    EXPECT_NEAR(source->clip->Length(), 0.5f, 1e-3f);
    EXPECT_TRUE(source->IsPlaying());
    player.Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Moving the time while paused must move the sound as well: on Play the source goes on from
    // 0.3 seconds, not from where it was paused.
    player.SetTime(0.3);
    player.Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 1e-3f);
    // Stop also rewinds, so the picture is the first one again without a new Prepare.
    player.Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(player.IsPrepared()) << "a stopped player stays prepared";
    EXPECT_TRUE(Shows(player.Picture()->GetImage(), 0));
}

// The player notices the new clip on its next update, not at the assignment, hence the step before
// the checks.
TEST_F(Video, ChangingTheClipUnderAPlayerStopsItUntilItIsPreparedAgain) {
    VideoPlayer& player = Player("videos/colours");
    player.Play();
    // Three steps leave the old clip at picture 2. Both clips hold the same pictures, so seeing
    // picture 0 later shows that the player started over and did not carry its position across.
    Step(3, 0.1);
    player.clip = Resources::Load<VideoClip>("videos/silent");
    Step();
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Owner().GetComponent<AudioSource>()->IsPlaying()) << "the old clip's sound stops";
    player.Play();
    Step(1, 0.1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(Shows(player.Picture()->GetImage(), 0)) << "from the new clip's start";
}

// Nothing was written at this path, so the player has no clip. Play fails within the call itself:
// the error flag is set and the subscriber told before any step.
TEST_F(Video, APlayerWithoutAClipLogsAnErrorAndReportsIt) {
    VideoPlayer& player = Player("videos/none");
    std::string reported;
    player.errorReceived.Subscribe([&](VideoPlayer&, const std::string& reason) { reported = reason; });
    // Matches the name that Player gives its object, so the log must say which object failed.
    log.Expect(LogLevel::Error, "Screen");
    player.Play();
    EXPECT_TRUE(player.HasError());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(reported.empty());
    Step();
    EXPECT_FALSE(player.IsPrepared());
}
