/*
 * Looks up cursor icons and decides which action list answers an icon used where nothing handles
 * it. Icons are identified by their `id`, which need not equal their position in `cursorIcons`;
 * the lookups scan for the first match. Unhandled interactions are matched to icons by position
 * instead, and apply only when the interaction settings permit them.
 */
#include "core/managers/cursor_manager.h"

#include "actions/action_list_asset.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"

namespace Tovel {

void CursorManager::Describe(Platform::Type<CursorManager>& type) {
    FIELDS(type, cursorRendering, uiCursorTemplate, cursorDisplay, allowMainCursor, lockSystemCursor,
           keepCursorWithinScreen, allowWalkCursor, addWalkPrefix, walkPrefix, addHotspotPrefix,
           allowInteractionCursor, allowInteractionCursorForInventory, cycleCursors, onlyAnimateOverHotspots,
           leftClickExamine, onlyWalkWhenOverNavMesh, onlyShowInventoryLabelOverHotspots, inventoryCursorSize,
           allowIconInput, waitIcon, pointerIcon, walkIcon, mouseOverIcon, inventoryHandling, hotspotPrefix1,
           hotspotPrefix2, hotspotPrefix3, hotspotPrefix4, displayCountSize, displayCountColor, cursorIcons,
           unhandledCursorInteractions, passUnhandledHotspotAsParameter, onlyShowCursorLabelOverHotspots,
           allowCursorCyclingWhenPaused, lookUseCursorAction, lookCursor_ID, hideCursorWhenDraggingMoveables);
}
DEFINE_TYPE(CursorManager)

CursorIcon* CursorManager::GetCursorIconFromID(int ID) {
    // The returned pointer refers into `cursorIcons`, so changes to that list can invalidate it.
    for (CursorIcon& icon : cursorIcons) {
        if (icon.id == ID) {
            return &icon;
        }
    }
    return nullptr;
}

std::string CursorManager::GetLabelFromID(int ID, int languageNumber) {
    CursorIcon* icon = GetCursorIconFromID(ID);
    return icon ? icon->GetLabel(languageNumber) : "";
}

int CursorManager::GetIntFromID(int ID) const {
    for (size_t i = 0; i < cursorIcons.size(); ++i) {
        if (cursorIcons[i].id == ID) {
            return static_cast<int>(i);
        }
    }
    // An unknown ID gives the first position: with ids 4, 7 and 9, ID 7 gives 1 and ID 5 gives 0.
    return 0;
}

std::vector<int> CursorManager::GetIDArray() const {
    std::vector<int> ids;
    ids.reserve(cursorIcons.size());
    for (const CursorIcon& icon : cursorIcons) {
        ids.push_back(icon.id);
    }
    return ids;
}

// Keeps the order of `GetIDArray`, so equal positions in both results describe the same icon.
// These are the stored labels, not the per-language ones.
std::vector<std::string> CursorManager::GetLabelsArray() const {
    std::vector<std::string> labels;
    labels.reserve(cursorIcons.size());
    for (const CursorIcon& icon : cursorIcons) {
        labels.push_back(icon.label);
    }
    return labels;
}

bool CursorManager::AllowUnhandledIcons() const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return false;
    }
    switch (settings->interactionMethod) {
    case Tovel_InteractionMethod::ChooseInteractionThenHotspot:
        return true;
    case Tovel_InteractionMethod::ChooseHotspotThenInteraction:
        // Both conditions must hold: another selection mode than cycling the cursor, and icons
        // that are not hidden automatically.
        return settings->selectInteractions != SelectInteractions::CyclingCursorAndClickingHotspot &&
               !settings->autoHideInteractionIcons;
    default:
        return false;
    }
}

ActionListAsset* CursorManager::GetUnhandledInteraction(int ID) const {
    if (!AllowUnhandledIcons()) {
        return nullptr;
    }
    for (size_t i = 0; i < cursorIcons.size(); ++i) {
        if (cursorIcons[i].id == ID) {
            // The interaction list may be shorter than the icon list. With three icons and two
            // entries, the third icon yields null rather than a read past the end.
            return i < unhandledCursorInteractions.size() ? unhandledCursorInteractions[i].Get() : nullptr;
        }
    }
    return nullptr;
}

} // namespace Tovel
