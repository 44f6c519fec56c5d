#pragma once
/// The event hub: the shared notifications of the framework, each raised by its Call_ operation.

#include "platform/base/event.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"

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

class EventManager : public Platform::Component {
    DESCRIBED(EventManager, Platform::Component)

public:
    // Game-state data: variables, inventory, containers, documents, objectives and speech bundles.
    // TODO(EventManager): these slots and raisers move into the hub's own tables when they land.
    static inline Platform::PerRuntime<Platform::Event<GVar*>> OnVariableChange;
    static inline Platform::PerRuntime<Platform::Event<GVar*, Variables*>> OnDownloadVariable;
    static inline Platform::PerRuntime<Platform::Event<GVar*, Variables*>> OnUploadVariable;
    static inline Platform::PerRuntime<Platform::Event<InvItem*, int>> OnInventoryAdd;
    static inline Platform::PerRuntime<Platform::Event<InvCollection*, InvInstance*, int>> OnInventoryAdd_Alt;
    static inline Platform::PerRuntime<Platform::Event<InvItem*, int>> OnInventoryRemove;
    static inline Platform::PerRuntime<Platform::Event<InvCollection*, InvInstance*, int>>
        OnInventoryRemove_Alt;
    static inline Platform::PerRuntime<Platform::Event<InvItem*>> OnInventorySelect;
    static inline Platform::PerRuntime<Platform::Event<InvCollection*, InvInstance*>> OnInventorySelect_Alt;
    static inline Platform::PerRuntime<Platform::Event<InvItem*>> OnInventoryDeselect;
    static inline Platform::PerRuntime<Platform::Event<InvCollection*, InvInstance*>> OnInventoryDeselect_Alt;
    static inline Platform::PerRuntime<Platform::Event<InvItem*, int>> OnInventoryInteract;
    static inline Platform::PerRuntime<Platform::Event<InvInstance*, int>> OnInventoryInteract_Alt;
    static inline Platform::PerRuntime<Platform::Event<InvItem*, InvItem*>> OnInventoryCombine;
    static inline Platform::PerRuntime<Platform::Event<InvInstance*, InvInstance*>> OnInventoryCombine_Alt;
    static inline Platform::PerRuntime<Platform::Event<Container*, InvInstance*>> OnContainerAdd;
    static inline Platform::PerRuntime<Platform::Event<Container*, InvInstance*>> OnContainerRemove;
    static inline Platform::PerRuntime<Platform::Event<Container*, InvInstance*>> OnContainerRemoveFail;
    static inline Platform::PerRuntime<Platform::Event<InvItem*, int>> OnInventoryHighlight;
    static inline Platform::PerRuntime<Platform::Event<InvInstance*, int>> OnInventoryHighlight_Alt;
    static inline Platform::PerRuntime<Platform::Event<Document*>> OnOpenDocument;
    static inline Platform::PerRuntime<Platform::Event<Document*>> OnCloseDocument;
    static inline Platform::PerRuntime<Platform::Event<Objective*, ObjectiveState*>> OnObjectiveUpdate;
    static inline Platform::PerRuntime<Platform::Event<Objective*, ObjectiveState*>> OnObjectiveSelect;
    static inline Platform::PerRuntime<Platform::Event<int>> OnLoadSpeechAssetBundle;

    static void Call_OnVariableChange(GVar* variable);
    static void Call_OnDownloadVariable(GVar* variable, Variables* variables);
    static void Call_OnUploadVariable(GVar* variable, Variables* variables);
    /// `type` is an `InventoryEventType`; a negative amount stands for the instance's count.
    static void Call_OnChangeInventory(InvCollection* collection, InvInstance* instance, int type,
                                       int amountOverride);
    static void Call_OnUseInventory(InvInstance* instance, int iconID);
    static void Call_OnCombineInventory(InvInstance* a, InvInstance* b);
    static void Call_OnUseContainerFail(Container* container, InvInstance* instance);
    /// `highlightType` is a `HighlightType`.
    static void Call_OnInventoryHighlight(InvInstance* instance, int highlightType);
    static void Call_OnHandleDocument(Document* document, bool isOpening);
    static void Call_OnObjectiveUpdate(ObjectiveInstance* instance);
    static void Call_OnObjectiveSelect(ObjectiveInstance* instance);
    static void Call_OnLoadSpeechAssetBundle(int language);
};

} // namespace Tovel
