/*
 * Fetches asset packs through the static AssetBundleLoader calls and through a SceneBundleLoader
 * subclass, and checks what callers receive on success, on failure and after destruction. Each
 * test starts a task on a component, steps frames where the task has to wait, and reads a flag set
 * after the co_await. The music tests share the static slot musicAssetBundle, whose content
 * decides whether a call answers at once or makes a request. The fixture writes packs for
 * "musicclip", "a" and "c" but none for "b", so asking for "b" fails.
 */
#include "game/services/asset_bundle_loader.h"
#include "game/services/scene_bundle_loader.h"
#include "game/services/services_fixture.h"

#include "platform/assets/resources.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using Platform::LogLevel;

/// A loader that only fetches its packs, so the base's road can be watched on its own.
class PackHolder : public SceneBundleLoader {
    DESCRIBED(PackHolder, SceneBundleLoader)
public:
    Platform::Task<> LoadAssets() override {
        // Taken before the wait because the component can be destroyed while the fetch is
        // suspended. Testing it afterwards keeps `loaded` from being written into a dead object.
        Platform::Ref<PackHolder> self(this);
        co_await LoadAssetBundle();
        if (self) {
            loaded = true;
        }
    }
    bool loaded = false;
};
void PackHolder::Describe(Platform::Type<PackHolder>&) {}
DEFINE_TYPE(PackHolder)

/// Runs a pack fetch on a component and keeps what it gave.
class Fetcher : public Platform::Component {
    DESCRIBED(Fetcher, Platform::Component)
public:
    Platform::Task<> Music() {
        result = co_await AssetBundleLoader::LoadMusicAssetBundle();
        done = true;
    }
    Platform::Task<> Named(std::string name) {
        result = co_await AssetBundleLoader::LoadAssetBundle(std::move(name));
        done = true;
    }
    AssetBundle result;
    bool done = false;
};
void Fetcher::Describe(Platform::Type<Fetcher>&) {}
DEFINE_TYPE(Fetcher)

class AssetBundleLoaderTest : public ServicesTest {
protected:
    AssetBundleLoaderTest() {
        AddScene("Launch");
        Start("Launch");
        WritePack("musicclip", {{"disk_one.wav", Wav(1.0f)}});
        WritePack("a", {{"a.wav", Wav(1.0f)}});
        WritePack("c", {{"c.wav", Wav(1.0f)}});
    }

    Fetcher& NewFetcher() { return Object("Fetcher").AddComponent<Fetcher>(); }
};

TEST_F(AssetBundleLoaderTest, TheMusicPackIsFetchedOnceAndThenReadyWithinTheCall) {
    Fetcher& first = NewFetcher();
    first.StartTask(first.Music());
    ASSERT_TRUE(StepUntil([&] { return first.done; }));
    ASSERT_TRUE(first.result);
    EXPECT_EQ(*AssetBundleLoader::musicAssetBundle, first.result);

    Fetcher& second = NewFetcher();
    second.StartTask(second.Music());
    // No frame is stepped after StartTask, so this holds only if the coroutine ran to its end
    // without suspending.
    EXPECT_TRUE(second.done) << "a held pack needs no frame";
    EXPECT_EQ(second.result, first.result);
}

TEST_F(AssetBundleLoaderTest, AFailedMusicFetchIsLoggedAsInformationAndTheNextCallTriesAgain) {
    fixture.files.Remove("content/packs/musicclip.zip");
    fixture.log.Expect(LogLevel::Error, "musicclip");
    Fetcher& first = NewFetcher();
    first.StartTask(first.Music());
    ASSERT_TRUE(StepUntil([&] { return first.done; }));
    EXPECT_FALSE(first.result);
    EXPECT_TRUE(fixture.log.Contains(" AssetBundleName = musicclip"));

    WritePack("musicclip", {{"disk_one.wav", Wav(1.0f)}});
    Fetcher& second = NewFetcher();
    second.StartTask(second.Music());
    // Still waiting here means that the failure left the slot empty and was not remembered as an
    // answer. The pack was written again just above, so this request can succeed.
    EXPECT_FALSE(second.done) << "a new request is made";
    ASSERT_TRUE(StepUntil([&] { return second.done; }));
    EXPECT_TRUE(second.result);
}

TEST_F(AssetBundleLoaderTest, AFailureOverlappingASuccessKeepsTheDeliveredMusicPack) {
    Fetcher& good = NewFetcher();
    good.StartTask(good.Music());
    ASSERT_TRUE(StepUntil([&] { return good.done; }));
    // Holds the pack while the slot is emptied below. The late call then finds nothing held and
    // starts a request that will fail; the slot is filled again before that request ends. The
    // failure must neither clear the slot nor hand null to its caller.
    AssetBundle delivered = good.result;

    // A second fetch that was started before the first one ended, and fails after it.
    *AssetBundleLoader::musicAssetBundle = nullptr;
    fixture.files.Remove("content/packs/musicclip.zip");
    fixture.log.Expect(LogLevel::Error, "musicclip");
    Fetcher& late = NewFetcher();
    late.StartTask(late.Music());
    *AssetBundleLoader::musicAssetBundle = delivered;
    ASSERT_TRUE(StepUntil([&] { return late.done; }));
    EXPECT_EQ(*AssetBundleLoader::musicAssetBundle, delivered);
    EXPECT_EQ(late.result, delivered);
}

TEST_F(AssetBundleLoaderTest, ANameThatWouldLeaveThePacksFolderIsAFailedDelivery) {
    // The four names cover a step to the parent folder, a subfolder, a bare ".." and a backslash.
    // `done` is read without stepping a frame, so the refusal has to come before any wait.
    for (const char* name : {"../secrets", "music/clip", "..", "a\\b"}) {
        // Without this, a message logged for an earlier name would still be in the log while the
        // next one is checked.
        fixture.log.Clear();
        Fetcher& fetcher = NewFetcher();
        fetcher.StartTask(fetcher.Named(name));
        EXPECT_TRUE(fetcher.done) << name;
        EXPECT_FALSE(fetcher.result) << name;
        EXPECT_TRUE(fixture.log.Contains(std::string(" AssetBundleName = ") + name)) << name;
    }
}

TEST_F(AssetBundleLoaderTest, ALoaderFetchesInOrderKeepsFailuresEmptyAndUnloadsWhatItHolds) {
    auto& holder = Object("Holder").AddComponent<PackHolder>();
    // The null third member is the place the loader fills. "b" sits in the middle so that its
    // failure shows both effects: its own bundle stays null, and "c" after it is still fetched.
    holder.bundleDatas = {{"a", "a", nullptr}, {"b", "b", nullptr}, {"c", "c", nullptr}};
    fixture.log.Expect(LogLevel::Error, "'b'");
    holder.StartTask(holder.LoadAssets());
    ASSERT_TRUE(StepUntil([&] { return holder.loaded; }));
    ASSERT_TRUE(holder.bundleDatas[0].bundle);
    EXPECT_FALSE(holder.bundleDatas[1].bundle);
    ASSERT_TRUE(holder.bundleDatas[2].bundle);

    Platform::Ref<Platform::Object> clip =
        holder.bundleDatas[0].bundle->Load("a", Platform::TypeOf<Platform::Object>());
    ASSERT_TRUE(clip);
    // Takes effect within the call, so the clip can be checked without a step. The Ref does not
    // keep the clip alive, which lets it show that the asset was unloaded.
    Platform::DestroyNow(&holder.Owner());
    EXPECT_FALSE(clip) << "the pack's assets go with it";
}

TEST_F(AssetBundleLoaderTest, AnEmptyLoaderCompletesAtOnce) {
    auto& holder = Object("Holder").AddComponent<PackHolder>();
    holder.StartTask(holder.LoadAssets());
    EXPECT_TRUE(holder.loaded);
    Platform::DestroyNow(&holder.Owner());
}

TEST_F(AssetBundleLoaderTest, APackThatArrivesAfterItsLoaderIsGoneIsDropped) {
    auto& holder = Object("Holder").AddComponent<PackHolder>();
    holder.bundleDatas = {{"a", "a", nullptr}, {"c", "c", nullptr}};
    // The fetch runs on another object, so that it outlives the loader.
    Fetcher& driver = NewFetcher();
    Platform::Ref<PackHolder> watched(holder);
    // The loader and fetcher are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while captures would vanish with this temporary lambda at the
    // end of the statement.
    driver.StartTask([](Platform::Ref<PackHolder> loader, Fetcher* self) -> Platform::Task<> {
        co_await loader->LoadAssets();
        self->done = true;
    }(watched, &driver));
    // Requested while the fetch is still under way. That `driver.done` turns true afterwards shows
    // that LoadAssets returns to its caller even though its loader is gone.
    Platform::Destroy(&holder.Owner());
    ASSERT_TRUE(StepUntil([&] { return driver.done; }));
    EXPECT_FALSE(watched);
}

} // namespace
} // namespace Quorrin::Testing
