/*
 * Looks up packaged assets by name and by key, and checks what the loader's cache and the saveable
 * folder do to the result. The fixture writes a few YAML assets under content and installs them,
 * and the tests then go through AssetLoader's static calls. Those calls share a cache, so a file
 * added after a lookup is not seen until UnloadAssets empties it.
 */
#include "actions/action_list_asset.h"
#include "actions/active_list.h"
#include "core/asset_loader.h"
#include "core/tovel_types.h"
#include "platform/animation/animation_types.h"
#include "platform/assets/resources.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

/// Packaged content with action-list assets in a folder of their own, beside a scene file that must not
/// be read as one.
class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest() {
        // Types are registered before the content is installed, so that the kinds named in the
        // YAML are known by the time anything is read.
        Platform::RegisterAnimationTypes(Platform::TypeRegistry::Global());
        RegisterTovelTypes(Platform::TypeRegistry::Global());
        Write("lists/intro.yaml", "type: ActionListAsset\n");
        Write("lists/more/ending.yaml", "type: ActionListAsset\n");
        Write("cutscenes/arrival.yaml", "type: TimelineAsset\n");
        Write("scenes/street.yaml", "- name: GameEngine\n");
        Write("build.yaml", "- {index: 0, name: Street, path: scenes/street}\n");
        EXPECT_TRUE(Platform::InstallContent(fixture.runtime()));
    }

    void Write(const std::string& path, std::string_view text) {
        fixture.files.WriteAtomic("content/" + path, text);
    }

    ::Testing::RuntimeFixture fixture;
};

} // namespace

TEST_F(AssetLoaderTest, AnEmptySaveableFolderFallsBackInTheSameLookup) {
    // The listing goes one level deep: more appears as a name, and ending.yaml inside it does not.
    EXPECT_EQ(fixture.files.List("content/lists"), (std::vector<std::string>{"intro.yaml", "more"}))
        << "folders are listed beside files";
    // No SaveableData folder has been written here, so the search has to fall back to the rest of
    // the content.
    ActionListAsset* intro = AssetLoader::RetrieveActionListAssets("intro");
    ASSERT_NE(intro, nullptr) << "the first lookup already searches every packaged asset";
    ActionListAsset* ending = AssetLoader::RetrieveActionListAssets("ending");
    ASSERT_NE(ending, nullptr) << "in nested folders too";
    std::string key = AssetLoader::GetAssetInstanceID(intro);
    EXPECT_NE(key, "intro") << "the kind leads the key";
    // A name ending in (Instance), as a copy of an asset carries, leads back to the asset itself.
    EXPECT_EQ(AssetLoader::RetrieveActionListAssets(key + " (Instance)"), intro);
    EXPECT_EQ(AssetLoader::GetAssetInstanceID(nullptr), "");
    ASSERT_NE(AssetLoader::RetrieveTimelines("arrival"), nullptr) << "timelines are found the same way";
}

TEST_F(AssetLoaderTest, APausedAssetListsRecordFindsItsAssetByName) {
    // The first field is the asset's name and the second its resume indices, parted by a bracket,
    // so 2]4 becomes 2 and 4.
    std::shared_ptr<ActiveList> record = ActiveList::Read("intro:2]4:1:0:0::", nullptr, true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->actionListAsset.Get(), AssetLoader::RetrieveActionListAssets("intro"));
    EXPECT_EQ(record->resumeIndices, (std::vector<int>{2, 4}));
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Could not restore data related to the ActionList asset 'gone'");
    // A record whose asset cannot be found yields null and a warning, not a half-filled list.
    EXPECT_EQ(ActiveList::Read("gone:1:0:0:0::", nullptr, true), nullptr);
}

TEST_F(AssetLoaderTest, SavedReferencesComeBackByKey) {
    ActionListAsset* intro = AssetLoader::RetrieveActionListAssets("intro");
    ActionListAsset* ending = AssetLoader::RetrieveActionListAssets("ending");
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(ending, nullptr);
    std::string key = AssetLoader::GetAssetInstanceID(ending);
    // The first argument is the reference held now, and the key decides what replaces it: ending's
    // key turns intro into ending.
    EXPECT_EQ(AssetLoader::RetrieveAsset(intro, key), ending);
    EXPECT_EQ(AssetLoader::RetrieveAsset(intro, ""), intro) << "an empty key keeps the reference";
    EXPECT_EQ(AssetLoader::RetrieveAsset(intro, "nothing"), intro) << "so does an unknown one";
    // Without a current reference the result is null, even though the key is a good one.
    EXPECT_EQ(AssetLoader::RetrieveAsset<ActionListAsset>(nullptr, key), nullptr);
}

TEST_F(AssetLoaderTest, ASaveableFolderNarrowsTheSearchOnceTheCachesEmpty) {
    ASSERT_NE(AssetLoader::RetrieveActionListAssets("intro"), nullptr);
    // Written after the first lookup on purpose: the cache was filled without outro, so the next
    // call still misses it.
    Write("SaveableData/ActionLists/outro.yaml", "type: ActionListAsset\n");
    EXPECT_EQ(AssetLoader::RetrieveActionListAssets("outro"), nullptr) << "the cache holds until emptied";
    AssetLoader::UnloadAssets();
    EXPECT_NE(AssetLoader::RetrieveActionListAssets("outro"), nullptr);
    // Now that the saveable folder has an asset, the search stays within it. The intro list lies
    // outside, in content/lists, and is no longer found although its file is still there.
    EXPECT_EQ(AssetLoader::RetrieveActionListAssets("intro"), nullptr);
}
