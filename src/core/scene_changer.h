#pragma once
/// Moves the game from one scene to the next: by name or by build index, through a loading scene, plainly
/// at the end of the frame, or in the background with activation held at 90 %. It also preloads scenes,
/// keeps the list of scenes open beside the main one (sub-scenes), and remembers the previous scene.
///
/// Each operation has a by-index and a by-name form; the engine is asked by index or by name as the
/// settings' `referenceScenesInSave` says, and a scene known by name only (index -1) always by name.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class GuiWindow;
class AsyncOperation;
class Scene;
class SceneObject;
class TextureAsset;
enum class LoadMode;
} // namespace Platform

namespace Tovel {

class Marker;

class SubScene;
struct MainData;
struct PlayerData;
enum class LoadingGame : int;

/// The identity of one scene: its build index (-1 when known by name only) and its name.
class SceneInfo {
public:
    SceneInfo(int buildIndex, std::string filename) : buildIndex(buildIndex), filename(std::move(filename)) {}

    int BuildIndex() const { return buildIndex; }
    const std::string& Filename() const { return filename; }

    bool IsCurrentActive() const;
    /// Loads the scene unless it is the active one and neither reloading is set nor forced; false when
    /// nothing was loaded.
    bool Open(bool forceReload) const;
    bool Open(bool forceReload, Platform::LoadMode mode) const;
    std::shared_ptr<Platform::AsyncOperation> OpenAsync() const;
    bool Add() const;
    void Close(bool evenIfCurrent) const;

private:
    /// By name when the settings say so, and always for a scene without a build index.
    bool ByName() const;

    int buildIndex;
    std::string filename;
};

class SceneChanger : public Platform::Component {
    DESCRIBED(SceneChanger, Platform::Component)

public:
    SceneChanger();
    ~SceneChanger() override;

    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    /// True when the change was started.
    bool ChangeScene(const std::string& nextSceneName, bool saveRoomData, bool forceReload = false,
                     bool doOverlay = false);
    bool ChangeScene(int nextSceneIndex, bool saveRoomData, bool forceReload = false, bool doOverlay = false);
    void PrepareSceneForExit() { PrepareSceneForExit(false, true, false); }
    virtual void PrepareSceneForExit(bool isInstant, bool saveRoomData, bool doOverlay);
    /// Releases a load held by manual activation.
    void ActivateLoadedScene() { completeSceneActivation = true; }
    bool IsLoading() const { return isLoading; }
    float GetLoadingProgress() const;

    /// Whether scenes are referred to by name rather than by build index, as the settings say.
    static bool ReferencesByName();
    static Platform::Scene* CurrentScene();
    static std::string CurrentSceneName();
    static int CurrentSceneIndex();
    int PreviousSceneIndex() const { return previousGlobalSceneIndex; }
    const std::string& PreviousSceneName() const { return previousGlobalSceneName; }
    /// The global previous scene, or the active player's.
    int GetPreviousSceneIndex(bool forPlayer) const;
    std::string GetPreviousSceneName(bool forPlayer) const;

    /// Keeps the player's offset from a marker for the next entry; none keeps no offset.
    void SetRelativePosition(const Marker* marker);
    /// The start position plus the kept offset, which is then forgotten.
    virtual Platform::Vector3 GetStartPosition(Platform::Vector3 playerStartPosition);
    /// The old scene's last picture, kept across the change so that the new scene opens under it.
    void SetTransitionTexture(std::unique_ptr<Platform::TextureAsset> texture);
    /// Hands the picture out once and forgets it; null when none was kept.
    std::unique_ptr<Platform::TextureAsset> GetAndResetTransitionTexture();

    void ScheduleForDeletion(Platform::SceneObject* object);
    /// Whether the object was scheduled for deletion and is still there.
    bool IsScheduledForDeletion(const Platform::SceneObject& object) const;
    /// Reloads the active scene from scratch, its stored state forgotten.
    void ResetCurrentScene();

    /// The build index of a scene name; 0, with a warning, when the build has no such scene.
    int NameToIndex(const std::string& sceneName) const;
    std::string IndexToName(int sceneIndex) const;
    std::optional<SceneInfo> GetSceneInfo(int sceneIndex) const;
    /// A by-name identity; the build list is not consulted.
    SceneInfo GetSceneInfo(const std::string& sceneName, bool requireInBuildSettings = false) const;
    virtual void PopulateBuildSceneData();
    const std::vector<SceneInfo>& BuildScenes() const { return buildScenes; }

    MainData& SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    // Preloading.
    void PreloadScene(int nextSceneIndex);
    void PreloadScene(const std::string& nextSceneName);
    int PreloadSceneIndex() const { return preloadSceneIndex; }
    const std::string& PreloadSceneName() const { return preloadSceneName; }

    // Sub-scenes.
    bool AddSubScene(int subSceneIndex);
    bool AddSubScene(const std::string& subSceneName);
    void RegisterSubScene(SubScene* subScene);
    void UnregisterSubScene(SubScene* subScene);
    bool RemoveScene(int sceneIndex);
    bool RemoveScene(const std::string& sceneName);
    SubScene* GetSubScene(int sceneIndex) const;
    SubScene* GetSubScene(const std::string& sceneName) const;
    bool SubScenesAreOpen() const;
    /// Whether a scene changer exists and has sub-scenes open.
    static bool SubScenesAreOpenNow();
    std::vector<SubScene*> SubScenes() const;
    /// The active scene and the open sub-scenes, in the debug window, while sub-scenes are open.
    void DrawStatus(Platform::GuiWindow& window) const;
    /// Writes the open sub-scenes into the record, by index and by name.
    PlayerData& SavePlayerData(PlayerData& playerData);
    /// Closes the open sub-scenes, then, when asked, opens the record's.
    void LoadPlayerData(PlayerData* playerData, bool loadSubScenes);
    void LoadPlayerData(PlayerData& playerData, bool loadSubScenes) {
        LoadPlayerData(&playerData, loadSubScenes);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ChangeSceneTo(const SceneInfo& next, bool saveRoomData, bool forceReload, bool doOverlay);
    bool RefusesChange(bool isActiveScene, bool forceReload) const;
    bool IsInBuild(const SceneInfo& next) const;
    void ScrapOtherPreload(const SceneInfo& next);
    void LoadLevel(const SceneInfo& next, bool useLoadingScreen, bool useAsyncLoading, bool forceReload,
                   bool doOverlay);
    std::optional<SceneInfo> LoadingSceneInfo(bool byIndex) const;
    bool IsHeldPreload(const SceneInfo& next) const;
    void ForgetPreload();
    void LoadLoadingScreen(std::optional<SceneInfo> next, std::optional<SceneInfo> loadingScene,
                           bool loadAsynchronously, bool doOverlay, bool byIndex);
    Platform::Task<> LoadLevelCo(SceneInfo next, bool forceReload, bool doOverlay);
    Platform::Task<> LoadLevelAsync(bool isPreloadScene, std::optional<SceneInfo> next, bool doOverlay);
    Platform::Task<> LoadLoadingScreenCo(std::optional<SceneInfo> loadingScene, std::optional<SceneInfo> next,
                                         bool loadAsynchronously, bool doOverlay);
    /// Waits frame by frame until the progress reaches 0.9, copying it into `loadingProgress`.
    /// Opens the scene in the background and holds it at 90 %, with the old scene's picture taken over the
    /// change when asked and manual activation awaited; null, and no longer loading, when nothing opened.
    Platform::Task<std::shared_ptr<Platform::AsyncOperation>> OpenHeld(std::optional<SceneInfo> next,
                                                                       bool doOverlay);
    Platform::Task<> AwaitHeld(std::shared_ptr<Platform::AsyncOperation> operation);
    Platform::Task<> AwaitActivation(std::string nextSceneName);
    Platform::Task<> PreloadLevelAsync(SceneInfo next);
    Platform::Task<> CloseScene(SceneInfo scene);
    Platform::Task<> DestroyAtEndOfFrame(Platform::Ref<Platform::SceneObject> object);
    std::vector<Platform::Ref<Platform::SceneObject>> scheduledForDeletion;
    void PreloadLevel(const std::optional<SceneInfo>& next);
    bool AddSubSceneInfo(const std::optional<SceneInfo>& next);
    bool RemoveSceneInfo(const SceneInfo& scene);
    SubScene* FindSubScene(const SceneInfo& scene) const;
    bool Matches(const SubScene& subScene, const SceneInfo& scene) const;

    void OnActiveSceneChanged(Platform::Scene* oldScene, Platform::Scene* newScene);
    void OnAfterChangeScene(LoadingGame loadingGame);
    void OnInitialiseScene();

    std::vector<SceneInfo> buildScenes;
    int previousGlobalSceneIndex = -1;
    std::string previousGlobalSceneName;
    std::vector<Platform::Ref<SubScene>> subScenes;
    Platform::Vector3 relativePosition{0.0f};
    std::shared_ptr<Platform::AsyncOperation> preloadAsync;
    int preloadSceneIndex = -1;
    std::string preloadSceneName;
    bool isLoading = false;
    float loadingProgress = 0.0f;
    Platform::Vector2 simulatedCursorPositionOnExit{-1.0f, -1.0f};
    bool completeSceneActivation = false;
    Platform::RoutineHandle preloadRoutine;
    std::unique_ptr<Platform::TextureAsset> textureOnTransition;
};

} // namespace Tovel
