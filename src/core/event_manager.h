#pragma once
/// The event hub: the framework's shared notifications. Each slot is static, so subscriptions outlive the
/// scene whose hub raised them, and resets with the runtime. A part that announces something calls the
/// raiser `Call_` + the slot's name on the scene's hub; a part that reacts subscribes to the slot.
///
/// Every raiser calls its subscribers synchronously, in subscription order, on the calling thread. A slot
/// that pairs with a richer `_Alt` twin is raised first, and the twin is read only after it returns.

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class Container;
class Document;
class GVar;
class InvCollection;
class InvInstance;
class InvItem;
class Objective;
class ObjectiveInstance;
class ObjectiveState;
class Variables;
class Player;
class Char;
class Paths;
class SubScene;
class Hotspot;
struct Button;
enum class QTEType : int;
class Conversation;
struct SaveFile;

enum class GameState : int;
enum class LoadingGame : int;
enum class FileAccessState : int;
enum class DebugLogType : int;

template <class... Args>
using Slot = Platform::PerRuntime<Platform::Event<Args...>>;
template <class Result, class... Args>
using AnswerSlot = Platform::PerRuntime<Platform::Slot<Result, Args...>>;

class EventManager : public Platform::Component {
    DESCRIBED(EventManager, Platform::Component)

public:
    // Game state.
    static inline Slot<GameState> OnEnterGameState;
    static inline Slot<GameState> OnExitGameState;

    // Hotspots.
    static inline Slot<Hotspot*> OnRegisterHotspot;
    static inline Slot<Hotspot*> OnUnregisterHotspot;

    // Saving, loading and restart.
    static inline Slot<int> OnBeforeSaving;
    static inline Slot<const SaveFile*> OnFinishSaving;
    static inline Slot<int> OnFailSaving;
    static inline Slot<const SaveFile*> OnBeforeLoading;
    static inline Slot<> OnFinishLoading;
    static inline Slot<int> OnFailLoading;
    static inline Slot<> OnRestartGame;

    // Players.
    static inline Slot<Player*> OnSetPlayer;

    // Scenes.
    static inline Slot<const std::string&> OnBeforeChangeScene;
    static inline Slot<LoadingGame> OnAfterChangeScene;
    static inline Slot<> OnStartScene;
    static inline Slot<const std::string&> OnCompleteScenePreload;
    static inline Slot<const std::string&> OnAwaitSceneActivation;
    static inline Slot<SubScene*> OnAddSubScene;
    static inline Slot<> OnInitialiseScene;

    // Switching the framework on and off.
    static inline Slot<> OnManuallyTurnTovelOn;
    static inline Slot<> OnManuallyTurnTovelOff;

    // Logging: a listener may replace the message; the last one's answer is printed.
    static inline AnswerSlot<std::string, const std::string&, DebugLogType, Platform::Object*, bool>
        OnDebugLog;

    /// Raises the exit slot with the old state, then the enter slot with the new one. Called with the
    /// current state twice, it makes the game-state listeners refresh.
    void Call_OnChangeGameState(GameState oldGameState, GameState newGameState);
    /// The register slot when `wasRegistered`, else the unregister slot.
    void Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered);
    /// Before and Fail carry the slot number, After the file.
    void Call_OnSave(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile);
    void Call_OnLoad(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile);
    void Call_OnRestartGame();
    void Call_OnSetPlayer(Player* player);
    void Call_OnBeforeChangeScene(const std::string& nextSceneName);
    void Call_OnAfterChangeScene(LoadingGame loadingGame);
    void Call_OnStartScene();
    void Call_OnCompleteScenePreload(const std::string& preloadedSceneName);
    void Call_OnAwaitSceneActivation(const std::string& nextSceneName);
    void Call_OnAddSubScene(SubScene* subScene);
    void Call_OnInitialiseScene();
    void Call_OnManuallySwitchTovel(bool turnOn);
    /// The message as the last listener left it; the message itself without listeners.
    std::string Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                Platform::Object* context, bool isDisplayed);

    // Game-state data: variables, inventory, containers, documents, objectives and speech bundles.
    static inline Slot<GVar*> OnVariableChange;
    static inline Slot<GVar*, Variables*> OnDownloadVariable;
    static inline Slot<GVar*, Variables*> OnUploadVariable;
    static inline Slot<InvItem*, int> OnInventoryAdd;
    static inline Slot<InvCollection*, InvInstance*, int> OnInventoryAdd_Alt;
    static inline Slot<InvItem*, int> OnInventoryRemove;
    static inline Slot<InvCollection*, InvInstance*, int> OnInventoryRemove_Alt;
    static inline Slot<InvItem*> OnInventorySelect;
    static inline Slot<InvCollection*, InvInstance*> OnInventorySelect_Alt;
    static inline Slot<InvItem*> OnInventoryDeselect;
    static inline Slot<InvCollection*, InvInstance*> OnInventoryDeselect_Alt;
    static inline Slot<InvItem*, int> OnInventoryInteract;
    static inline Slot<InvInstance*, int> OnInventoryInteract_Alt;
    static inline Slot<InvItem*, InvItem*> OnInventoryCombine;
    static inline Slot<InvInstance*, InvInstance*> OnInventoryCombine_Alt;
    static inline Slot<Container*, InvInstance*> OnContainerAdd;
    static inline Slot<Container*, InvInstance*> OnContainerRemove;
    static inline Slot<Container*, InvInstance*> OnContainerRemoveFail;
    static inline Slot<InvItem*, int> OnInventoryHighlight;
    static inline Slot<InvInstance*, int> OnInventoryHighlight_Alt;
    static inline Slot<Document*> OnOpenDocument;
    static inline Slot<Document*> OnCloseDocument;
    static inline Slot<Objective*, ObjectiveState*> OnObjectiveUpdate;
    static inline Slot<Objective*, ObjectiveState*> OnObjectiveSelect;
    static inline Slot<int> OnLoadSpeechAssetBundle;

    void Call_OnVariableChange(GVar* variable);
    void Call_OnDownloadVariable(GVar* variable, Variables* variables);
    void Call_OnUploadVariable(GVar* variable, Variables* variables);
    /// `type` is an `InventoryEventType`; a negative amount stands for the instance's count.
    void Call_OnChangeInventory(InvCollection* collection, InvInstance* instance, int type,
                                int amountOverride);
    void Call_OnUseInventory(InvInstance* instance, int iconID);
    void Call_OnCombineInventory(InvInstance* a, InvInstance* b);
    void Call_OnUseContainerFail(Container* container, InvInstance* instance);
    /// `highlightType` is a `HighlightType`.
    void Call_OnInventoryHighlight(InvInstance* instance, int highlightType);
    void Call_OnHandleDocument(Document* document, bool isOpening);
    void Call_OnObjectiveUpdate(ObjectiveInstance* instance);
    void Call_OnObjectiveSelect(ObjectiveInstance* instance);
    void Call_OnLoadSpeechAssetBundle(int language);
    // Hotspots, interactions, input and quick-time events.
    static inline Slot<Hotspot*> OnHotspotSelect;
    static inline Slot<Hotspot*> OnHotspotDeselect;
    static inline Slot<Hotspot*, Button*> OnHotspotInteract;
    static inline Slot<Hotspot*> OnDoubleClickHotspot;
    static inline Slot<Hotspot*> OnHotspotTurnOn;
    static inline Slot<Hotspot*> OnHotspotTurnOff;
    static inline Slot<Hotspot*> OnHotspotStopMovingTo;
    static inline Slot<Hotspot*, Button*> OnHotspotReach;
    static inline Slot<Hotspot*, Button*, bool> OnHotspotSetInteractionState;
    static inline Slot<Platform::Vector2, Platform::Vector2> OnUpdateDragLine;
    static inline Slot<int> OnChangeCursorMode;
    static inline Slot<Conversation*> OnEndConversation;
    static inline Slot<QTEType, const std::string&, float> OnQTEBegin;
    static inline Slot<QTEType, bool> OnQTEEnd;

    /// The select slot when `wasSelected`, else the deselect slot; nothing for no hotspot.
    void Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected);
    void Call_OnInteractHotspot(Hotspot* hotspot, Button* button);
    void Call_OnDoubleClickHotspot(Hotspot* hotspot);
    void Call_OnTurnHotspot(Hotspot* hotspot, bool isOn);
    void Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn);
    void Call_OnHotspotStopMovingTo(Hotspot* hotspot);
    void Call_OnHotspotReach(Hotspot* hotspot, Button* button);
    void Call_OnUpdateDragLine(Platform::Vector2 startScreenPosition, Platform::Vector2 endScreenPosition);
    void Call_OnChangeCursorMode(int cursorID);
    void Call_OnEndConversation(Conversation* conversation);
    void Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration);
    void Call_OnQTEEnd(QTEType qteType, bool wasSuccess);
    // Characters.
    static inline Slot<Char*, Paths*> OnCharacterSetPath;
    static inline Slot<Char*, Paths*, int> OnCharacterReachNode;
    static inline Slot<Char*, Paths*> OnCharacterEndPath;
    static inline Slot<Char*, Platform::Vector3, bool> OnSetLookDirection;
    static inline Slot<Platform::Vector3*, int, bool> OnPointAndClick;
    static inline Slot<Platform::SceneObject*> OnTeleport;
    static inline Slot<Player*> OnPlayerSpawn;
    static inline Slot<Player*> OnPlayerRemove;
    void Call_OnCharacterSetPath(Char* character, Paths* path);
    void Call_OnCharacterReachNode(Char* character, Paths* path, int node);
    void Call_OnCharacterEndPath(Char* character, Paths* path);
    void Call_OnSetLookDirection(Char* character, Platform::Vector3 lookDirection, bool isInstant);
    /// The route the player was sent along by a tap, and whether it runs.
    void Call_OnPointAndClick(std::vector<Platform::Vector3>& pointArray, bool run);
    void Call_OnTeleport(Platform::SceneObject* object);
    void Call_OnPlayerSpawn(Player* player);
    void Call_OnPlayerRemove(Player* player);
};

} // namespace Tovel
