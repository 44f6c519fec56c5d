#pragma once
/// The cursor: it shows the player what a click will do. It holds the chosen interaction icon, decides
/// each frame whether a cursor shows, lets the player cycle interaction icons, and draws the icon in the
/// way the cursor settings ask.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Tovel {

class RuntimeInventory;
struct InvInstance;

class CursorIcon;
class CursorIconBase;
class Hotspot;
class Menu;

class PlayerCursor : public Platform::Component {
    DESCRIBED(PlayerCursor, Platform::Component)

public:
    /// Every frame: the cursor's visibility and cycling by input.
    void UpdateCursor();
    void DrawCursor();

    /// An index into the cursor icons; -1 for none (pointer or walk), -2 for a carried item.
    int GetSelectedCursor() const { return selectedCursor; }
    /// The ID of the chosen icon; -1 when none is chosen or the index is out of range.
    int GetSelectedCursorID() const;
    void ResetSelectedCursor() { SetSelectedCursor(-1); }
    void SetCursorFromID(int ID);
    void SetCursor(const CursorIcon& icon);
    /// Under the CustomScript interaction method only.
    void SetSelectedCursorID(int ID);
    /// Announces a change; any value but -2 deselects a carried item.
    void SetSelectedCursor(int value);
    void CycleCursors();
    void CycleCursorsBack();
    bool IsInWalkMode() const { return selectedCursor == -1; }
    bool ContextCycleExamine() const { return contextCycleExamine; }
    void SetForceOffCursor(bool value) { forceOffCursor = value; }
    bool IsShowingCursor() const { return showCursor; }
    /// The menu the pointer is kept inside, or null.
    Menu* LimitCursorToMenu() const;
    void SetLimitCursorToMenu(Menu* menu);
    bool CanDisplayIconsSideBySide() const;
    bool CanCycleContextSensitiveMode() const;
    bool CanCurrentlyCycleCursor() const;
    /// Shows the active interaction as the cursor, in the cycling-cursor method.
    void ShowCycleCursor(int useCursorID);
    /// The icon the menu element under the pointer asks for; false when it asks for none.
    bool DrawElementCursor();
    /// The use and look icons over a hovered item, as over a hotspot.
    void ShowItemContextIcons(InvInstance& item);
    /// The cursor while an item is held: the active item over what takes it, the item, or the main cursor.
    void DrawHeldItemCursor(Hotspot* hotspot);
    void DrawActiveInventoryCursor();
    /// Selects the last selected item again and carries it; false when there is none to take.
    bool TakeLastItem(RuntimeInventory& inventory);
    int ManualCursorID() const { return manualCursorID; }

protected:
    void OnFirstFrame() override;

private:
    bool HoveredHotspotIsSingleInteraction() const;
    void UpdateShowCursor();
    void UpdateCycling();
    /// Whether this frame's pointer position, GUI pixels from the top left.
    Platform::Vector2 Pointer() const;
    void DrawMainCursor();
    void DrawChosenCursor(bool overHotspot, Hotspot* hotspot);
    void ShowContextIcons(Hotspot& hotspot);
    void DrawInventoryCursor();
    /// Draws the icon at the pointer, moved by `offset` pixels, or hands it to the system cursor.
    void DrawIcon(Platform::Vector2 offset, CursorIconBase& icon, bool isLook, bool canAnimate = true);
    /// Hands a picture to the system cursor, or to a canvas cursor that listens; none hides it.
    void HandOver(const CursorIconBase* icon);

    /// The icons drawn this frame, to hand over only what changed.
    const CursorIconBase* activeIcon = nullptr;
    const CursorIconBase* activeLookIcon = nullptr;
    const CursorIconBase* handedOver = nullptr;
    bool isDrawingHiddenCursor = false;
    bool canShowHardwareCursor = false;

    Platform::Ref<Menu> limitCursorToMenu;
    int selectedCursor = -1;
    bool showCursor = false;
    bool contextCycleExamine = false;
    /// The active item's pulse, 0 to 1, and its direction: 1 rising, -1 falling, 0 not started.
    float pulse = 0.0f;
    int pulseDirection = 0;
    int manualCursorID = -1;
    bool forceOffCursor = false;
};

} // namespace Tovel
