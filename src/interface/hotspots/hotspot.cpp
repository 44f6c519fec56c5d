/*
 * Holds a hotspot's interactions, on/off state, label and clickable area, and hands the running of
 * interactions to PlayerInteraction. Use buttons and carried items share one index: positions
 * below useButtons.size() are use buttons, later ones are entries of MatchingInvInteractionData,
 * and RestoreInteraction, GetActiveInvButtonID and CycledInteractionLabel rely on that split.
 * Being on is kept in two places, the `isOn` flag and the object's layer, as a camera limit moves
 * the layer alone. The label, the inventory matches and the world area are cached, each with its
 * own rule for when it is rebuilt.
 */
#include "interface/hotspots/hotspot.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/detect_hotspots.h"
#include "interface/hotspots/highlight.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/player_menus.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/boundaries/interactive_boundary.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"

namespace Tovel {

int Hotspot::LayerNamed(const std::string& name) {
    return Platform::Runtime::Current().LayerFromName(name);
}

void Button::Describe(Platform::Type<Button>& type) {
    FIELDS(type, interaction, assetFile, customScriptObject, customScriptFunction, isDisabled, invID, iconID,
           selectItemMode, playerAction, setProximity, proximity, faceAfter, isBlocking, parameterID,
           invParameterID);
}

bool Button::IsButtonModified() const {
    // Compares against a default-constructed Button, so the defaults are not repeated here. The
    // fields tested are the same as those Describe lists; a field added there needs a line here
    // too, or a change to it goes unnoticed.
    Button defaults;
    return interaction != defaults.interaction || assetFile != defaults.assetFile ||
           customScriptObject != defaults.customScriptObject ||
           customScriptFunction != defaults.customScriptFunction || isDisabled != defaults.isDisabled ||
           invID != defaults.invID || iconID != defaults.iconID ||
           selectItemMode != defaults.selectItemMode || playerAction != defaults.playerAction ||
           setProximity != defaults.setProximity || proximity != defaults.proximity ||
           faceAfter != defaults.faceAfter || isBlocking != defaults.isBlocking ||
           parameterID != defaults.parameterID || invParameterID != defaults.invParameterID;
}

void Button::CopyButton(const Button& other) {
    // The whole-object assignment overwrites `selectItemMode`, so it is saved first and put back:
    // a copied button keeps its own mode.
    SelectItemMode keep = selectItemMode;
    *this = other;
    selectItemMode = keep;
}

void Hotspot::Describe(Platform::Type<Hotspot>& type) {
    FIELDS(type, interactionSource, interactiveBoundary, hotspotName, lineID, highlight, walkToMarker,
           centrePoint, centrePointOverrides, provideUseInteraction, useButtons, oneClick,
           provideLookInteraction, lookButton, provideInvInteraction, invButtons,
           provideUnhandledUseInteraction, provideUnhandledInvInteraction, unhandledUseButton,
           unhandledInvButton, canBeLowerCase, drawHotSpotIcon, doubleClickingHotspot, playerTurnsHead,
           iconSortingLayer, iconSortingOrder, _limitToCamera, area);
    METHODS(type, Select, Deselect, Flash);
}
DEFINE_TYPE(Hotspot)

Hotspot::Hotspot() = default;
Hotspot::~Hotspot() = default;

void Hotspot::OnCreate() {
    lastInteractionIndex = FindFirstEnabledInteraction();
    displayLineID = lineID;
}

void Hotspot::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Register(this);
    }
    // OnDisable undoes both subscriptions with the same arguments, so the two methods have to be
    // changed together.
    EventManager::OnSwitchCamera->Subscribe(this, &Hotspot::OnSwitchCamera);
    EventManager::OnChangeLanguage->Subscribe(this, &Hotspot::OnChangeLanguage);
}

void Hotspot::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Unregister(this);
    }
    EventManager::OnSwitchCamera->Unsubscribe(this, &Hotspot::OnSwitchCamera);
    EventManager::OnChangeLanguage->Unsubscribe(this, &Hotspot::OnChangeLanguage);
}

void Hotspot::OnSwitchCamera(_Camera*, _Camera* toCamera, float) {
    LimitToActiveCamera(toCamera);
}

void Hotspot::OnChangeLanguage(int) {
    cachedLabel.clear();
    cachedLanguage = -1;
}

void Hotspot::ApplyCameraLimit() {
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        LimitToActiveCamera(mainCamera->attachedCamera());
    }
}

// ---- Switching --------------------------------------------------------------------------------------------

void Hotspot::TurnOn(bool manualSet) {
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        // Done for a call with `manualSet` false as well, so the camera limit can restore the
        // layer without touching `isOn` or raising the event. A negative layer leaves the object
        // where it is.
        int layer = LayerNamed(tooFarAway ? settings->distantHotspotLayer : settings->hotspotLayer);
        if (layer >= 0) {
            Owner().layer = layer;
        }
    }
    if (!manualSet) {
        return;
    }
    if (!isOn) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnTurnHotspot(this, true);
        }
    }
    // Must be set before ApplyCameraLimit, because LimitToActiveCamera hides a hotspot whose
    // `isOn` is false. When another camera is active, that call moves the object to the
    // deactivated layer while `isOn` stays true. It passes `manualSet` as false, so neither switch
    // gets past its early return and the calls cannot loop.
    isOn = true;
    if (_limitToCamera) {
        ApplyCameraLimit();
    }
}

void Hotspot::TurnOff(bool manualSet) {
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        int layer = LayerNamed(settings->deactivatedLayer);
        if (layer >= 0) {
            Owner().layer = layer;
        }
    }
    if (!manualSet) {
        return;
    }
    // The event goes out only on a real change, and while `isOn` still has its old value, though
    // the layer has already been handled.
    if (isOn) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnTurnHotspot(this, false);
        }
    }
    isOn = false;
    if (Player* player = KickStarter::player()) {
        if (DetectHotspots* detector = player->Owner().GetComponent<DetectHotspots>()) {
            detector->ForceRemoveHotspot(this);
        }
    }
    if (Highlight* light = highlight.Get()) {
        light->HighlightOff();
    }
}

bool Hotspot::IsOn() const {
    if (IsDestroyed()) {
        return false;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // Both signs have to agree. A hotspot hidden by its camera limit sits on the deactivated layer
    // with `isOn` still true, and counts as on here.
    if (settings && !isOn && Owner().layer == LayerNamed(settings->deactivatedLayer)) {
        return false;
    }
    return true;
}

void Hotspot::LimitToActiveCamera(Platform::Component* camera) {
    // A hotspot with no camera limit is on whichever camera is active.
    if (!_limitToCamera) {
        return;
    }
    // A hotspot switched off by TurnOff(true) stays hidden even on its own camera, since `isOn` is
    // false then.
    if (_limitToCamera.Get() == camera && isOn) {
        TurnOn(false);
    } else {
        TurnOff(false);
    }
}

void Hotspot::SetLimitToCamera(_Camera* camera) {
    _limitToCamera = camera;
    ApplyCameraLimit();
}

// ---- Buttons ----------------------------------------------------------------------------------------------

void Hotspot::SetButtonState(Button& button, bool enabled) {
    // Refuses a button that belongs to another hotspot or is a copy, as the lookup goes by
    // address.
    if (GetButtonInteractionType(&button) == HotspotInteractionType::NotFound) {
        return;
    }
    if (button.isDisabled == !enabled) {
        return;
    }
    button.isDisabled = !enabled;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnHotspotSetInteractionState(this, &button, enabled);
    }
}

// Compares addresses, not contents, so two buttons with the same settings are still told apart.
// The pointer must come from this hotspot, and one taken before `useButtons` or `invButtons` grew
// may no longer match.
HotspotInteractionType Hotspot::GetButtonInteractionType(const Button* button) const {
    if (!button) {
        return HotspotInteractionType::NotFound;
    }
    for (const Button& use : useButtons) {
        if (&use == button) {
            return HotspotInteractionType::Use;
        }
    }
    if (&lookButton == button) {
        return HotspotInteractionType::Examine;
    }
    for (const Button& inv : invButtons) {
        if (&inv == button) {
            return HotspotInteractionType::Inventory;
        }
    }
    if (&unhandledInvButton == button) {
        return HotspotInteractionType::UnhandledInventory;
    }
    if (&unhandledUseButton == button) {
        return HotspotInteractionType::UnhandledUse;
    }
    return HotspotInteractionType::NotFound;
}

Button* Hotspot::GetFirstUseButton() {
    for (Button& button : useButtons) {
        if (!button.isDisabled) {
            return &button;
        }
    }
    return nullptr;
}

int Hotspot::GetFirstUseIcon() {
    Button* button = GetFirstUseButton();
    return button ? button->iconID : -1;
}

// Disabled buttons match too, unlike in HasEnabledUseInteraction. If several share an icon the
// first is returned, so it may be disabled while a later one is not.
Button* Hotspot::GetUseButton(int iconID) {
    for (Button& button : useButtons) {
        if (button.iconID == iconID) {
            return &button;
        }
    }
    return nullptr;
}

Button* Hotspot::GetInvButton(int invID) {
    for (Button& button : invButtons) {
        if (button.invID == invID) {
            return &button;
        }
    }
    return nullptr;
}

int Hotspot::FindFirstEnabledInteraction() const {
    for (size_t i = 0; i < useButtons.size(); ++i) {
        if (!useButtons[i].isDisabled) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int Hotspot::FindLastEnabledInteraction() const {
    for (size_t i = useButtons.size(); i > 0; --i) {
        if (!useButtons[i - 1].isDisabled) {
            return static_cast<int>(i - 1);
        }
    }
    // 0 also stands for no enabled button or an empty list, so a caller must not take it as proof
    // that button 0 can be used.
    return 0;
}

bool Hotspot::HasEnabledUseInteraction(int iconID) const {
    for (const Button& button : useButtons) {
        if (button.iconID == iconID && !button.isDisabled) {
            return true;
        }
    }
    return false;
}

bool Hotspot::HasEnabledInvInteraction(int invID) const {
    for (const Button& button : invButtons) {
        if (button.invID == invID && !button.isDisabled) {
            return true;
        }
    }
    return false;
}

bool Hotspot::IsSingleInteraction() const {
    return oneClick && provideUseInteraction && const_cast<Hotspot*>(this)->GetFirstUseButton();
}

bool Hotspot::HasContextUse() const {
    SettingsManager* settings = KickStarter::settingsManager();
    bool contextSensitive =
        settings && settings->interactionMethod == Tovel_InteractionMethod::ContextSensitive;
    return (oneClick || contextSensitive) && provideUseInteraction &&
           const_cast<Hotspot*>(this)->GetFirstUseButton();
}

bool Hotspot::HasContextLook() const {
    return provideLookInteraction && !lookButton.isDisabled;
}

bool Hotspot::HasInventoryInteraction(const InvInstance* instance) const {
    if (!InvInstance::IsValid(instance)) {
        return false;
    }
    // An enabled unhandled button answers to any valid item, so the search by item ID matters just
    // when there is none.
    if (provideUnhandledInvInteraction && !unhandledInvButton.isDisabled) {
        return true;
    }
    return provideInvInteraction && HasEnabledInvInteraction(instance->ItemID());
}

int Hotspot::GetNumInteractions(int numInvInteractions) const {
    int count = 0;
    for (const Button& button : useButtons) {
        if (!button.isDisabled) {
            ++count;
        }
    }
    return count + numInvInteractions;
}

// Walks forward round the shared index and skips disabled use buttons; inventory entries need no
// test because the match list leaves disabled ones out. With three use buttons, the second
// disabled, and one item, the total is 4: from 0 the step to 1 is refused and 2 is returned, and
// from 3 it wraps to 0. The last step of a full circle comes back to a valid `index` itself, and a
// total of 0 returns it untouched.
int Hotspot::GetNextInteraction(int index, int numInvInteractions) const {
    int uses = IsSingleInteraction() ? 0 : static_cast<int>(useButtons.size());
    int total = uses + numInvInteractions;
    for (int step = 1; step <= total; ++step) {
        int candidate = (index + step) % std::max(total, 1);
        if (candidate >= uses || !useButtons[static_cast<size_t>(candidate)].isDisabled) {
            return candidate;
        }
    }
    return index;
}

int Hotspot::GetPreviousInteraction(int index, int numInvInteractions) const {
    int uses = IsSingleInteraction() ? 0 : static_cast<int>(useButtons.size());
    int total = uses + numInvInteractions;
    for (int step = 1; step <= total; ++step) {
        // In C++ the remainder of a negative number is negative or zero, so the total is added
        // before the second remainder. From 0 with a total of 4, -1 % 4 is -1, plus 4 is 3, and 3
        // % 4 is 3, the last position.
        int candidate = ((index - step) % total + total) % total;
        if (candidate >= uses || !useButtons[static_cast<size_t>(candidate)].isDisabled) {
            return candidate;
        }
    }
    return index;
}

int Hotspot::GetActiveInvButtonID() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (!interaction) {
        return -1;
    }
    // With two use buttons, an interaction index of 3 gives 1, the second inventory entry.
    int index = interaction->InteractionIndex() - static_cast<int>(useButtons.size());
    MatchingInvInteractionData* data = GetMatchingInvInteractionData(false);
    // An index before the inventory entries, or past them, names no item.
    if (index < 0 || index >= data->NumMatchingInteractions()) {
        return -1;
    }
    return data->invInstances[static_cast<size_t>(index)]->ItemID();
}

void Hotspot::RestoreInteraction() {
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!settings || !interaction || !inventory) {
        return;
    }
    if (InvInstance::IsValid(inventory->SelectedInstance()) && !settings->cycleInventoryCursors) {
        return;
    }
    // The items carried may have changed since the list was made, and GetActiveInvButtonID below
    // reads the cached one.
    GetMatchingInvInteractionData(true);
    if (settings->whenReselectHotspot == WhenReselectHotspot::ResetIcon) {
        lastInteractionIndex = 0;
        interaction->SetInteractionIndex(0);
        return;
    }
    interaction->SetInteractionIndex(lastInteractionIndex);
    // The remembered index can lie among the inventory entries. Without cycling those are not
    // returned to, and -1 leaves no interaction chosen.
    bool onItem = lastInteractionIndex >= static_cast<int>(useButtons.size());
    if (onItem && !settings->cycleInventoryCursors) {
        interaction->SetInteractionIndex(-1);
        return;
    }
    // Reads the index back from PlayerInteraction, so it has to follow SetInteractionIndex. A use
    // button gives -1 and clears the selected item; an item position that no longer exists also
    // gives -1 but leaves the selection as it is.
    int itemID = GetActiveInvButtonID();
    if (itemID >= 0) {
        inventory->SelectItemByID(itemID);
    } else if (!onItem) {
        inventory->SetNull();
    }
}

// The pointer is never null and belongs to the hotspot: a later call with `rebuild` true replaces
// the object, so it must not be kept across one. Without `rebuild`, items gained or lost since the
// list was made do not show.
MatchingInvInteractionData* Hotspot::GetMatchingInvInteractionData(bool rebuild) {
    if (matchingInvInteractionData && !rebuild) {
        return matchingInvInteractionData.get();
    }
    matchingInvInteractionData = std::make_shared<MatchingInvInteractionData>();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory || !provideInvInteraction) {
        return matchingInvInteractionData.get();
    }
    for (size_t i = 0; i < invButtons.size(); ++i) {
        if (invButtons[i].isDisabled) {
            continue;
        }
        if (auto carried = inventory->PlayerInvCollection().GetFirstInstance(invButtons[i].invID)) {
            // The three lists are filled together and share a position. If button 0 is disabled
            // and the item for button 1 is carried, entry 0 holds index 1, which leads
            // CycledInteractionLabel back to invButtons[1].
            matchingInvInteractionData->invInstances.push_back(carried);
            matchingInvInteractionData->invInteractionIndices.push_back(static_cast<int>(i));
            matchingInvInteractionData->selectItemModes.push_back(invButtons[i].selectItemMode);
        }
    }
    return matchingInvInteractionData.get();
}

// ---- Running by script ------------------------------------------------------------------------------------

void Hotspot::RunUseInteraction(int iconID) {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->UseHotspot(this, iconID);
    }
}

void Hotspot::RunExamineInteraction() {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->ExamineHotspot(this);
    }
}

void Hotspot::RunInventoryInteraction(int invID) {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!interaction || !inventory) {
        return;
    }
    // A negative ID uses the item selected now. Any other ID is looked up in InventoryManager and
    // wrapped in a new instance, without a test here that the player carries the item.
    if (invID < 0) {
        interaction->UseInventoryOnHotspot(this, inventory->SelectedInstance(), false);
        return;
    }
    InventoryManager* items = KickStarter::inventoryManager();
    InvItem* item = items ? items->GetItem(invID) : nullptr;
    interaction->UseInventoryOnHotspot(this, std::make_shared<InvInstance>(item, 1), false);
}

// ---- Selection --------------------------------------------------------------------------------------------

void Hotspot::Select() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeHotspot(this, true);
    }
    Highlight* light = highlight.Get();
    // `highlightWhenSelected` blocks only the rise; Deselect calls HighlightOff regardless, which
    // also turns a flash or pulse started another way into a fall.
    if (light && light->highlightWhenSelected) {
        light->HighlightOn();
    }
    RestartIconAnimation();
}

void Hotspot::Deselect() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeHotspot(this, false);
    }
    if (Highlight* light = highlight.Get()) {
        light->HighlightOff();
    }
}

void Hotspot::DeselectInstant() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeHotspot(this, false);
    }
    if (Highlight* light = highlight.Get()) {
        light->HighlightOffInstant();
    }
}

void Hotspot::SetAsActive() {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->SetActiveHotspot(this);
    }
}

void Hotspot::SetAsInactive() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (interaction && interaction->GetActiveHotspot() == this) {
        interaction->SetActiveHotspot(nullptr);
    }
}

void Hotspot::Flash() {
    if (Highlight* light = highlight.Get()) {
        light->Flash();
    }
    RestartIconAnimation();
}

void Hotspot::RestartIconAnimation() {
    SettingsManager* settings = KickStarter::settingsManager();
    CursorManager* cursors = KickStarter::cursorManager();
    if (!settings || !cursors || settings->hotspotIcon != HotspotIcon::UseIcon) {
        return;
    }
    if (CursorIcon* icon = cursors->GetCursorIconFromID(GetMainIcon())) {
        icon->Reset();
    }
}

// ---- Names ------------------------------------------------------------------------------------------------

std::string Hotspot::GetName(int languageNumber) {
    // The language is part of the key, so asking for another one rebuilds the label. After a
    // change to `hotspotName` the cache must be cleared, as SetName does, or the old name is
    // returned.
    if (languageNumber == cachedLanguage && !cachedLabel.empty()) {
        return cachedLabel;
    }
    // Without a name of its own the hotspot goes by its scene object's name, which then passes
    // through the translation too.
    std::string name = hotspotName.empty() ? Owner().name : hotspotName;
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        name = languages->GetTranslation(name, displayLineID, languageNumber);
    }
    cachedLabel = name;
    cachedLanguage = languageNumber;
    return name;
}

void Hotspot::SetName(const std::string& newName, int newLineID) {
    hotspotName = newName;
    displayLineID = newLineID >= 0 ? newLineID : lineID;
    cachedLabel.clear();
}

// Returns the first prefix that applies, in a fixed order: the selected item's label, then the
// cursor label for the interaction method, then the walk prefix. A case that ends in `break` goes
// on to the walk prefix test, so it is not yet an empty answer.
std::string Hotspot::GetLabelPrefix(int languageNumber, int cursorID) {
    SettingsManager* settings = KickStarter::settingsManager();
    CursorManager* cursors = KickStarter::cursorManager();
    if (!settings || !cursors) {
        return "";
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    bool itemSelected = inventory && InvInstance::IsValid(inventory->SelectedInstance());
    Tovel_InteractionMethod method = settings->interactionMethod;
    // A negative argument means the cursor in use now. The ID may stay negative, and the walk
    // prefix below depends on that.
    if (cursorID < 0) {
        PlayerCursor* cursor = KickStarter::playerCursor();
        cursorID = cursor ? cursor->GetSelectedCursorID() : -1;
    }
    // The first enabled use button decides the prefix whatever the cursor shows; an icon ID of 0
    // or more then also rules out the walk prefix.
    if (IsSingleInteraction() && !itemSelected && method != Tovel_InteractionMethod::ContextSensitive) {
        cursorID = GetFirstUseIcon();
    }
    if (itemSelected && (cursors->inventoryHandling == InventoryHandling::ChangeHotspotLabel ||
                         cursors->inventoryHandling == InventoryHandling::ChangeCursorAndHotspotLabel)) {
        return inventory->SelectedInstance()->GetHotspotPrefixLabel(languageNumber, true);
    }
    if (cursors->addHotspotPrefix) {
        switch (method) {
        case Tovel_InteractionMethod::ContextSensitive:
            if (provideUseInteraction && !itemSelected) {
                return cursors->GetLabelFromID(GetFirstUseIcon(), languageNumber);
            }
            break;
        case Tovel_InteractionMethod::ChooseHotspotThenInteraction:
            if (PlayerMenus* menus = KickStarter::playerMenus(); menus && menus->IsCyclingInteractionMenu()) {
                return CycledInteractionLabel(languageNumber);
            }
            if (IsSingleInteraction() && !itemSelected) {
                return cursors->GetLabelFromID(GetFirstUseIcon(), languageNumber);
            }
            break;
        case Tovel_InteractionMethod::ChooseInteractionThenHotspot:
        case Tovel_InteractionMethod::CustomScript:
            if (cursorID >= 0) {
                return cursors->GetLabelFromID(cursorID, languageNumber);
            }
            break;
        }
    }
    // A context-sensitive hotspot gets the walk prefix only if it has no use buttons at all; a
    // disabled one is enough to prevent it.
    bool walkPrefixFits = method != Tovel_InteractionMethod::ContextSensitive || useButtons.empty();
    PlayerMenus* menus = KickStarter::playerMenus();
    bool interactionMenuOn = menus && menus->IsInteractionMenuOn();
    if (cursorID < 0 && !itemSelected && cursors->addWalkPrefix && walkPrefixFits && !interactionMenuOn) {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        return languages ? languages->GetTranslation(cursors->walkPrefix.label, cursors->walkPrefix.lineID,
                                                     languageNumber)
                         : cursors->walkPrefix.label;
    }
    return "";
}

std::string Hotspot::CycledInteractionLabel(int languageNumber) {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    CursorManager* cursors = KickStarter::cursorManager();
    int index = interaction ? interaction->InteractionIndex() : -1;
    if (index < 0 || !cursors) {
        return "";
    }
    if (index < static_cast<int>(useButtons.size())) {
        return cursors->GetLabelFromID(useButtons[static_cast<size_t>(index)].iconID, languageNumber);
    }
    MatchingInvInteractionData* data = GetMatchingInvInteractionData(false);
    // With two use buttons, index 2 is entry 0. The result cannot be negative, as smaller indices
    // have returned above.
    int entry = index - static_cast<int>(useButtons.size());
    // A position past the inventory entries names nothing.
    if (entry >= data->NumMatchingInteractions()) {
        return "";
    }
    const std::shared_ptr<InvInstance>& item = data->invInstances[static_cast<size_t>(entry)];
    int button = data->GetInvInteractionIndex(entry);
    if (button >= 0 && button < static_cast<int>(invButtons.size())) {
        // The mode is written to the listed instance before the label is read, so asking for a
        // label has a lasting effect on that instance. The entry has to be turned into a button
        // index first, because disabled or uncarried buttons have no entry.
        item->SetSelectItemMode(invButtons[static_cast<size_t>(button)].selectItemMode);
    }
    return item->GetHotspotPrefixLabel(languageNumber, true);
}

std::string Hotspot::GetFullLabel(int languageNumber, int cursorID) {
    SettingsManager* settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    // During dialogue options a hotspot gets a label only if one of the two settings allows it;
    // otherwise even the name is left out.
    if (settings && stateHandler && stateHandler->gameState() == GameState::DialogOptions &&
        !settings->allowInventoryInteractionsDuringConversations &&
        !settings->allowGameplayDuringConversations) {
        return "";
    }
    return WithName(GetLabelPrefix(languageNumber, cursorID), languageNumber);
}

std::string Hotspot::WithName(const std::string& prefix, int languageNumber) {
    std::string name = GetName(languageNumber);
    if (prefix.empty()) {
        return name;
    }
    if (canBeLowerCase) {
        name = Platform::Text::ToLower(name);
    }
    return VundGame::CombineLanguageString(prefix, name, languageNumber, true);
}

std::string Button::GetFullLabel(Hotspot* hotspot, InvInstance* item, int languageNumber) const {
    CursorManager* cursors = KickStarter::cursorManager();
    if (!hotspot || !cursors) {
        return "";
    }
    std::string prefix;
    switch (hotspot->GetButtonInteractionType(this)) {
    case HotspotInteractionType::Examine:
        prefix = cursors->GetLabelFromID(cursors->lookCursor_ID, languageNumber);
        break;
    case HotspotInteractionType::Use:
    case HotspotInteractionType::UnhandledUse:
        prefix = cursors->GetLabelFromID(iconID, languageNumber);
        break;
    case HotspotInteractionType::Inventory:
        prefix = item ? item->GetHotspotPrefixLabel(languageNumber, true) : "";
        break;
    default:
        // For a button that is not in this hotspot, and for unhandled inventory, the whole label
        // is empty, without the name. An inventory button with no item merely loses its prefix and
        // still shows the name.
        return "";
    }
    return hotspot->WithName(prefix, languageNumber);
}

// ---- Positions --------------------------------------------------------------------------------------------

Platform::Vector3 Hotspot::GetIconPosition(bool inLocalSpace) const {
    Platform::Transform& own = GetTransform();
    Platform::Vector3 world = own.Position();
    if (Platform::Transform* centre = centrePoint.Get();
        centre && centrePointOverrides != CentrePointOverrides::FacingPositionOnly) {
        world = centre->Position();
    } else if (worldAreaBuilt) {
        // This const method does not build the area, so until WorldArea has run once the object's
        // own position is used. Bounds from (1, 2) to (3, 6) give a middle of (2, 4); z stays that
        // of the object.
        Platform::Vector2 middle = (worldArea.BoundsMin() + worldArea.BoundsMax()) * 0.5f;
        world = Platform::Vector3(middle.x, middle.y, world.z);
    }
    return inLocalSpace ? world - own.Position() : world;
}

// Differs from GetIconPosition in which override excludes the centre point, and in leaving the
// area out: without a centre point the hotspot's own position is used.
Platform::Vector3 Hotspot::GetFacingPosition(bool inLocalSpace) const {
    Platform::Transform& own = GetTransform();
    Platform::Vector3 world = own.Position();
    if (Platform::Transform* centre = centrePoint.Get();
        centre && centrePointOverrides != CentrePointOverrides::IconPositionOnly) {
        world = centre->Position();
    }
    return inLocalSpace ? world - own.Position() : world;
}

bool Hotspot::PlayerIsWithinBoundary() const {
    InteractiveBoundary* boundary = interactiveBoundary.Get();
    // No boundary set means no restriction.
    return !boundary || boundary->PlayerIsPresent();
}

namespace {

bool SameShape(const Platform::Shape2D& a, const Platform::Shape2D& b) {
    return a.kind == b.kind && a.offset == b.offset && a.size == b.size && a.radius == b.radius &&
           a.paths == b.paths;
}

} // namespace

const Platform::WorldShape2D& Hotspot::WorldArea() {
    Platform::Transform& own = GetTransform();
    // Rebuilt only when the hotspot has moved or its area was edited, so a still scene picks without
    // allocating.
    if (worldAreaBuilt && own.Version() == worldAreaVersion && SameShape(area, worldAreaShape)) {
        return worldArea;
    }
    Platform::Vector3 scale = own.LossyScale();
    Platform::Pose2D pose{own.Position(), own.EulerAngles().z, Platform::Vector2(scale.x, scale.y)};
    worldArea = Platform::WorldShape2D(area, pose);
    // The shape and the transform's version are the keys for the test above, so both have to be
    // stored with each rebuild. The reference returned is to the member, and a later rebuild
    // changes what it shows.
    worldAreaShape = area;
    worldAreaVersion = own.Version();
    worldAreaBuilt = true;
    return worldArea;
}

bool Hotspot::ContainsPoint(Platform::Vector2 worldPoint) {
    return WorldArea().Contains(worldPoint);
}

Platform::Rect Hotspot::AreaBounds() {
    const Platform::WorldShape2D& world = WorldArea();
    return Platform::Rect::MinMax(world.BoundsMin().x, world.BoundsMin().y, world.BoundsMax().x,
                                  world.BoundsMax().y);
}

bool Hotspot::MarkerContainsPoint(Platform::Vector2 worldPoint) const {
    // No marker area means no point is inside, the reverse of PlayerIsWithinBoundary, where a
    // missing boundary passes.
    return markerArea && markerArea->Contains(worldPoint);
}

float Hotspot::Depth() const {
    return GetTransform().Position().z;
}

} // namespace Tovel
