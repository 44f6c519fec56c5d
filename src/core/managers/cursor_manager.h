#pragma once
/// Cursor icons and behaviour: how the cursor is drawn and when it shows, the main, walk, wait and
/// mouse-over pictures, the interaction icons that label use buttons, and the lists run for an icon that
/// a hotspot does not handle.

#include "data/inventory/inv_item.h"
#include "platform/object/type.h"
#include "platform/scene/scene_object.h"

#include <string>
#include <vector>

namespace Tovel {

class ActionListAsset;

enum class CursorRendering : int { Software, Hardware, CanvasUI };
enum class CursorDisplay : int { Always, OnlyWhenPaused, Never };
enum class LookUseCursorAction : int { DisplayBothSideBySide, DisplayUseIcon, RightClickCyclesModes };
enum class InventoryHandling : int {
    ChangeCursor,
    ChangeHotspotLabel,
    ChangeCursorAndHotspotLabel,
    DoNothing
};

class CursorManager : public Platform::Object {
    DESCRIBED(CursorManager, Platform::Object)

public:
    /// The interaction icon with that ID, or null.
    CursorIcon* GetCursorIconFromID(int ID);
    /// Its label in that language; "" when no icon has the ID.
    std::string GetLabelFromID(int ID, int languageNumber);
    /// The icon's index in `cursorIcons`; 0 when no icon has the ID.
    int GetIntFromID(int ID) const;
    std::vector<int> GetIDArray() const;
    std::vector<std::string> GetLabelsArray() const;
    /// Whether icons that a hotspot does not handle run the unhandled lists.
    bool AllowUnhandledIcons() const;
    /// The unhandled list of the icon with that ID, when allowed; null otherwise.
    ActionListAsset* GetUnhandledInteraction(int ID) const;

    CursorRendering cursorRendering = CursorRendering::Software;
    /// Made by the scene's cursor under canvas rendering: carries the canvas cursor that draws it.
    Platform::Ref<Platform::SceneObject> uiCursorTemplate;
    CursorDisplay cursorDisplay = CursorDisplay::Always;
    bool allowMainCursor = false;
    bool lockSystemCursor = true;
    bool keepCursorWithinScreen = true;
    bool allowWalkCursor = false;
    bool addWalkPrefix = false;
    HotspotPrefix walkPrefix{"Walk to", -1};
    bool addHotspotPrefix = false;
    bool allowInteractionCursor = false;
    bool allowInteractionCursorForInventory = false;
    bool cycleCursors = false;
    bool onlyAnimateOverHotspots = false;
    bool leftClickExamine = false;
    bool onlyWalkWhenOverNavMesh = false;
    bool onlyShowInventoryLabelOverHotspots = false;
    /// A fraction of the screen width.
    float inventoryCursorSize = 0.06f;
    bool allowIconInput = true;
    CursorIconBase waitIcon;
    CursorIconBase pointerIcon;
    CursorIconBase walkIcon;
    CursorIconBase mouseOverIcon;
    InventoryHandling inventoryHandling = InventoryHandling::ChangeCursor;
    HotspotPrefix hotspotPrefix1{"Use", -1};
    HotspotPrefix hotspotPrefix2{"on", -1};
    HotspotPrefix hotspotPrefix3{"Give", -1};
    HotspotPrefix hotspotPrefix4{"to", -1};
    /// The font size of the selected item's count beside the cursor; 0 draws no count.
    int displayCountSize = 0;
    Platform::Color displayCountColor = Platform::Color::White();
    std::vector<CursorIcon> cursorIcons;
    /// Parallel to `cursorIcons`.
    std::vector<Platform::Ref<ActionListAsset>> unhandledCursorInteractions;
    bool passUnhandledHotspotAsParameter = false;
    bool onlyShowCursorLabelOverHotspots = true;
    bool allowCursorCyclingWhenPaused = false;
    LookUseCursorAction lookUseCursorAction = LookUseCursorAction::DisplayBothSideBySide;
    int lookCursor_ID = 0;
    bool hideCursorWhenDraggingMoveables = true;
};

} // namespace Tovel
