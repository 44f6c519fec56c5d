/*
 * Gives menu elements their shared behaviour and the defaults that derived elements override.
 * Sizes are stored as pixels or as percent of the playable area; RecalculateSize builds
 * relativeRect from them, and drawing, outlines and drag limits work from that rectangle. Captions
 * go through cachedLabel, which serves the current language and is filled on demand. Canvas
 * buttons arrive at ProcessClickUI, which leads to the virtual ProcessClick, so a derived element
 * handles their clicks in the same place as others. The offset into a longer list is kept in range
 * by LimitOffset and Shift.
 */
#include "interface/menus/menu_element.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "data/translations/translatable.h"
#include "interface/input/player_input.h"
#include "interface/menus/canvas_helpers.h"
#include "interface/menus/menu.h"
#include "interface/menus/pointer_trigger.h"
#include "platform/audio/audio_assets.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

using Platform::Vector2;

void MenuElement::Describe(Platform::Type<MenuElement>& type) {
    // CopyFrom lists these same fields by hand, so a field added here must be added there too or
    // duplicates will lose it.
    FIELDS(type, ID, title, slotSize, sizeType, positionType, slotSpacing, lineID, alternativeInputButton,
           fontScaleFactor, isVisible, isClickable, orientation, gridWidth, changeCursor, cursorID,
           linkedUiID, offset, relativePosition, numSlots, fontColor, fontHighlightColor, backgroundTexture,
           singleSlotBackgrounds, highlightTexture, hoverSound, clickSound, maxAutoWidthFactor);
}
DEFINE_TYPE(MenuElement)

MenuElement::MenuElement() {
    name = "Element";
}

void MenuElement::CopyFrom(const MenuElement& other) {
    ID = other.ID;
    title = other.title;
    slotSize = other.slotSize;
    sizeType = other.sizeType;
    positionType = other.positionType;
    slotSpacing = other.slotSpacing;
    lineID = other.lineID;
    alternativeInputButton = other.alternativeInputButton;
    fontScaleFactor = other.fontScaleFactor;
    isVisible = other.isVisible;
    isClickable = other.isClickable;
    orientation = other.orientation;
    gridWidth = other.gridWidth;
    changeCursor = other.changeCursor;
    cursorID = other.cursorID;
    linkedUiID = other.linkedUiID;
    offset = other.offset;
    relativePosition = other.relativePosition;
    numSlots = other.numSlots;
    fontColor = other.fontColor;
    fontHighlightColor = other.fontHighlightColor;
    backgroundTexture = other.backgroundTexture;
    singleSlotBackgrounds = other.singleSlotBackgrounds;
    highlightTexture = other.highlightTexture;
    hoverSound = other.hoverSound;
    clickSound = other.clickSound;
    maxAutoWidthFactor = other.maxAutoWidthFactor;
    name = other.name;
    // A copy starts undragged. The parent menu, cachedLabel, relativeRect and click links are not
    // taken over from the other element.
    dragOffset = {};
}

void MenuElement::Initialise(Menu* menu) {
    parentMenu = menu;
}

void MenuElement::OnMenuTurnOn(Menu* menu) {
    parentMenu = menu;
}

void MenuElement::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)canvas;
    (void)addEventListeners;
}

void MenuElement::PlayClickSound() const {
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene && clickSound) {
        scene->PlayDefaultSound(clickSound.Get(), false);
    }
}

// The sound and event do not depend on the mouse state, so an override that wants to ignore a
// click must return before calling this, as MenuDrag does.
bool MenuElement::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    PlayClickSound();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementClick(menu, this, slot, static_cast<int>(mouseState));
    }
    return true;
}

// ResetClick comes before ProcessClick so that input state set while handling the click, such as
// the activeDragElement of MenuDrag, is set after the reset.
void MenuElement::ProcessClickUI(Menu* menu, int slot, MouseState mouseState) {
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetClick();
    }
    ProcessClick(menu, slot, mouseState);
}

std::string MenuElement::GetLabel(int slot, int languageNumber) {
    (void)slot;
    (void)languageNumber;
    return {};
}

void MenuElement::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)languageNumber;
    (void)isActive;
}

bool MenuElement::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    (void)shiftType;
    return true;
}

void MenuElement::Shift(Tovel_ShiftInventory shiftType, int amount) {
    (void)shiftType;
    (void)amount;
    TovelDebug::LogWarning("The MenuElement " + title + " cannot be 'Shifted'");
}

void MenuElement::SetUIInteractableState(bool state) {
    (void)state;
}

void MenuElement::SetVisible(bool value) {
    if (isVisible == value) {
        return;
    }
    isVisible = value;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementChangeVisibility(this);
    } else if (value) {
        EventManager::OnMenuElementShow->Raise(this);
    } else {
        EventManager::OnMenuElementHide->Raise(this);
    }
}

void MenuElement::UpdateID(const std::vector<int>& idArray) {
    for (int existing : idArray) {
        if (existing == ID) {
            ID++;
        }
    }
}

// languageNumber must be the current language, because TranslateLabel and ConvertLabelInto hand
// out cachedLabel for that language without checking which one it was made in. An element with no
// text keeps whatever was cached.
void MenuElement::UpdateLabel(int languageNumber) {
    std::string text = GetLabelToTranslate();
    if (text.empty()) {
        return;
    }
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    cachedLabel = languages
                      ? languages->GetTranslation(text, lineID, languageNumber, Tovel_TextType::MenuElement)
                      : text;
}

std::string MenuElement::TranslateLabel(int languageNumber) {
    // The cache holds the current language's label; another language is translated afresh.
    if (languageNumber != Options::GetLanguage()) {
        std::string text = GetLabelToTranslate();
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        return languages && !text.empty()
                   ? languages->GetTranslation(text, lineID, languageNumber, Tovel_TextType::MenuElement)
                   : text;
    }
    if (cachedLabel.empty()) {
        UpdateLabel(languageNumber);
    }
    return cachedLabel;
}

void MenuElement::ConvertLabelInto(std::string& target, int languageNumber) {
    if (languageNumber != Options::GetLanguage()) {
        target = VundGame::ConvertTokens(TranslateLabel(languageNumber));
        return;
    }
    if (cachedLabel.empty()) {
        UpdateLabel(languageNumber);
    }
    // Conversion runs only on text holding an opening bracket, and then on each call, so the
    // result follows the tokens' present values. Other text is copied only when the target
    // differs.
    if (cachedLabel.find('[') != std::string::npos) {
        target = VundGame::ConvertTokens(cachedLabel);
    } else if (target != cachedLabel) {
        target = cachedLabel;
    }
}

void MenuElement::SetOffset(int value) {
    offset = value;
    LimitOffset();
}

void MenuElement::LimitOffset() {
    // With 12 entries and 5 slots, an offset of 9 is pulled back to 7 so the last page is full.
    // With fewer entries than slots this gives a negative offset, which the next step raises to 0.
    if (offset > 0 && offset + numSlots > MaxSlotsForOffset()) {
        offset = MaxSlotsForOffset() - numSlots;
    }
    offset = std::max(offset, 0);
}

// Pages by amount without passing either end: with offset 4, 5 slots, 12 entries and an amount of
// 5, ShiftNext gives 9, cut to 7. Any other shift type goes back, so from offset 3 an amount of 5
// gives 0.
void MenuElement::Shift(Tovel_ShiftInventory shiftType, int maxSlots, int arraySize, int amount) {
    int newOffset = offset;
    if (shiftType == Tovel_ShiftInventory::ShiftNext) {
        newOffset = offset + amount;
        if (newOffset + maxSlots >= arraySize) {
            newOffset = std::min(newOffset, arraySize - maxSlots);
        }
        // A list shorter than the slots would give a negative offset; there is nothing to scroll to.
        newOffset = std::max(newOffset, 0);
    } else if (offset > 0) {
        newOffset = std::max(0, offset - amount);
    }
    if (newOffset == offset) {
        return;
    }
    // Stored before the event and the menu's reset, so that both find the new position. A shift
    // that moves nothing has already returned and causes neither.
    offset = newOffset;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementShift(this, shiftType);
    }
    if (Menu* menu = ParentMenu()) {
        menu->ResetVisibleElements();
    }
}

namespace {

/// The playable area in pixels, or the screen without a main camera.
Platform::Vector2 PlayableSize() {
    if (MainCamera* camera = KickStarter::mainCamera()) {
        Platform::Rect area = camera->GetPlayableScreenArea(false);
        if (area.width > 0.0f && area.height > 0.0f) {
            return area.size();
        }
    }
    return PlayerInput::ScreenSize();
}

} // namespace

// The factor that turns a stored size into pixels: 1 for AbsolutePixels, otherwise a hundredth of
// the playable area, so a slot width of 20 on an area 1000 wide is 200. Automatic sizes count as
// percent too.
Platform::Vector2 MenuElement::SizeFactor() const {
    if (sizeType == Tovel_SizeType::AbsolutePixels) {
        return {1.0f, 1.0f};
    }
    return PlayableSize() / 100.0f;
}

// Only the Tovelkit source is laid out here; for the others relativeRect and dragOffset keep their
// values.
void MenuElement::RecalculateSize(MenuSource source) {
    if (source != MenuSource::Tovelkit) {
        return;
    }
    dragOffset = {};
    if (sizeType == Tovel_SizeType::Automatic) {
        // Has to run before the rectangle is worked out, since AutoSize may rewrite slotSize.
        AutoSize();
    }
    Platform::Vector2 f = SizeFactor();
    float n = static_cast<float>(numSlots);
    float gaps = numSlots >= 2 ? n - 1.0f : 0.0f;
    int columns = std::max(gridWidth, 1);
    switch (orientation) {
    case ElementOrientation::Horizontal:
        relativeRect.width = slotSize.x * f.x * n + slotSpacing * f.x * gaps;
        relativeRect.height = slotSize.y * f.y;
        break;
    case ElementOrientation::Vertical:
        relativeRect.width = slotSize.x * f.x;
        // In pixels, three slots of height 20 with a spacing of 5 make 3 * 20 + 2 * 5 = 70.
        relativeRect.height = slotSize.y * f.y * n + slotSpacing * f.y * gaps;
        break;
    case ElementOrientation::Grid:
        if (numSlots < columns) {
            relativeRect.width = (slotSize.x + (numSlots >= 2 ? slotSpacing : 0.0f)) * f.x * n;
            relativeRect.height = slotSize.y * f.y;
        } else {
            // Seven slots in three columns take ceil(7 / 3) = 3 rows, the last one partly filled,
            // with two gaps each way.
            float rows = std::ceil(n / static_cast<float>(columns));
            float columnGaps = columns >= 2 ? static_cast<float>(columns - 1) : 0.0f;
            relativeRect.width =
                slotSize.x * f.x * static_cast<float>(columns) + slotSpacing * f.x * columnGaps;
            relativeRect.height = slotSize.y * f.y * rows + slotSpacing * f.y * std::max(rows - 1.0f, 0.0f);
        }
        break;
    }
}

void MenuElement::DrawOutline(bool isSelected, const Menu& menu) const {
    constexpr Platform::Color first{1.0f, 0.92f, 0.016f, 1.0f};
    constexpr Platform::Color selected{1.0f, 0.0f, 0.0f, 1.0f};
    constexpr Platform::Color others{0.0f, 0.0f, 1.0f, 1.0f};
    for (int slot = 0; slot < numSlots; slot++) {
        Platform::Rect area = GetSlotRectRelative(slot);
        // GetSlotRectRelative measures from the element's own corner, so the element's position
        // and drag are added before GetRectAbsolute maps the result.
        area.x += relativeRect.x + dragOffset.x;
        area.y += relativeRect.y + dragOffset.y;
        area = menu.GetRectAbsolute(area);
        Platform::Color colour = slot > 0 ? others : isSelected ? selected : first;
        // One pixel inside each edge of the slot.
        Platform::Gui::DrawRect({area.x, area.y, area.width, 1.0f}, colour);
        Platform::Gui::DrawRect({area.x, area.yMax() - 1.0f, area.width, 1.0f}, colour);
        Platform::Gui::DrawRect({area.x, area.y, 1.0f, area.height}, colour);
        Platform::Gui::DrawRect({area.xMax() - 1.0f, area.y, 1.0f, area.height}, colour);
    }
}

std::vector<Platform::Vector2> MenuElement::GetSlotCentres(const Menu& menu) const {
    std::vector<Platform::Vector2> centres;
    if (!isClickable) {
        return centres;
    }
    for (int slot = 0; slot < numSlots; slot++) {
        centres.push_back(menu.GetSlotCentre(*this, slot));
    }
    return centres;
}

Platform::Rect MenuElement::GetSlotRectRelative(int slot) const {
    // A grid of width 0 would divide by zero; it stands for one column.
    int columns = std::max(gridWidth, 1);
    // A slot out of range is moved to the nearest valid one, and with no slots at all slot 0 is
    // measured.
    slot = std::clamp(slot, 0, std::max(numSlots - 1, 0));
    Platform::Vector2 f = SizeFactor();
    Platform::Rect rect{0.0f, 0.0f, slotSize.x * f.x, slotSize.y * f.y};
    float stepX = (slotSize.x + slotSpacing) * f.x;
    float stepY = (slotSize.y + slotSpacing) * f.y;
    switch (orientation) {
    case ElementOrientation::Horizontal:
        rect.x += stepX * static_cast<float>(slot);
        break;
    case ElementOrientation::Vertical:
        rect.y += stepY * static_cast<float>(slot);
        break;
    case ElementOrientation::Grid:
        // With gridWidth 3, slot 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
        rect.x += stepX * static_cast<float>(slot % columns);
        // This declaration works only while Grid is the last case; a label after it would jump
        // past the initialisation and not compile.
        int row = slot / columns;
        rect.y += stepY * static_cast<float>(row);
        break;
    }
    return rect;
}

void MenuElement::SetSize(Platform::Vector2 size) {
    slotSize = size;
}

// The inverse of SizeFactor: pixels go back to percent, so 200 pixels on an area 1000 wide are
// stored as 20. The floor of 1 keeps an empty area from dividing by zero.
void MenuElement::SetAbsoluteSize(Platform::Vector2 size) {
    Platform::Vector2 playable = PlayableSize();
    if (sizeType == Tovel_SizeType::AbsolutePixels) {
        slotSize = size;
        return;
    }
    slotSize = {size.x * 100.0f / std::max(playable.x, 1.0f), size.y * 100.0f / std::max(playable.y, 1.0f)};
}

void MenuElement::SetPosition(Platform::Vector2 corner) {
    relativeRect.x = corner.x;
    relativeRect.y = corner.y;
}

void MenuElement::SetRelativePosition(Platform::Vector2 menuSizeFactor) {
    relativeRect.x = relativePosition.x * menuSizeFactor.x;
    relativeRect.y = relativePosition.y * menuSizeFactor.y;
}

// Percent sizes follow the playable width alone: a factor of 2 on 1000 pixels gives 20. The cast
// drops fractions, so a small factor can give 0, which AutoSize raises to 1.
int MenuElement::GetFontSize() const {
    if (sizeType == Tovel_SizeType::AbsolutePixels) {
        return static_cast<int>(fontScaleFactor * 10.0f);
    }
    return static_cast<int>(PlayableSize().x * fontScaleFactor / 100.0f);
}

// Only shrinks: a zoom above 1 leaves the font size as given, while ZoomRect still enlarges the
// rectangle.
Platform::GuiStyle MenuElement::LabelStyle(const Platform::GuiStyle& style, float zoom) const {
    Platform::GuiStyle scaled = style;
    if (zoom < 1.0f) {
        scaled.fontSize = std::max(1, static_cast<int>(static_cast<float>(style.fontSize) * zoom));
    }
    return scaled;
}

void MenuElement::AutoSize() {}

void MenuElement::AutoSize(const std::string& content) {
    Platform::GuiStyle style;
    style.fontSize = std::max(GetFontSize(), 1);
    Platform::Vector2 size = Platform::Gui::Measure(content, style);
    // Text wider than this share of the full screen, not of the playable area, is measured again
    // wrapped. With a factor of 0.5 and a screen 1000 wide the limit is 500, and the slot becomes
    // 502 wide with the two pixels added below. A limit of 0 turns wrapping off.
    float limit = maxAutoWidthFactor * PlayerInput::ScreenSize().x;
    if (!content.empty() && size.x > limit && limit > 0.0f) {
        style.wrap = true;
        Platform::Vector2 wrapped = Platform::Gui::Measure(content, style, limit);
        size = {limit, wrapped.y};
    }
    size.x += 2.0f;
    SetAbsoluteSize(size);
}

// dragOffset is applied only at a zoom of exactly 1; a zoomed rectangle is scaled from where it
// was laid out, without the drag.
Platform::Rect MenuElement::ZoomRect(const Platform::Rect& rect, float zoom) const {
    if (zoom != 1.0f) {
        return {rect.x * zoom, rect.y * zoom, rect.width * zoom, rect.height * zoom};
    }
    if (dragOffset.x != 0.0f || dragOffset.y != 0.0f) {
        return {rect.x + dragOffset.x, rect.y + dragOffset.y, rect.width, rect.height};
    }
    return rect;
}

// Keeps the whole element inside dragRect, which is in the menu's space like relativeRect. With
// relativeRect at x 50 and 100 wide and a dragRect from 0 to 400, the offset may run from -50 to
// 250. pos is the full offset wanted, not a step to add.
void MenuElement::SetDragOffset(Platform::Vector2 pos, const Platform::Rect& dragRect) {
    float minX = dragRect.x - relativeRect.x;
    float maxX = dragRect.xMax() - relativeRect.xMax();
    float minY = dragRect.y - relativeRect.y;
    float maxY = dragRect.yMax() - relativeRect.yMax();
    // An element larger than its area has no valid range, and std::clamp is undefined with its
    // bounds reversed, so the element is pinned to the area's left edge, and likewise to the top
    // edge below.
    dragOffset.x = maxX < minX ? minX : std::clamp(pos.x, minX, maxX);
    dragOffset.y = maxY < minY ? minY : std::clamp(pos.y, minY, maxY);
}

void MenuElement::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    (void)style;
    (void)isActive;
    Platform::TextureAsset* background = backgroundTexture.Get();
    if (!background) {
        return;
    }
    // Separate backgrounds are drawn once per slot. A shared one is drawn for slot 0 only, or it
    // would be painted again over the slots before.
    if (singleSlotBackgrounds) {
        Platform::Rect slotRect = GetSlotRectRelative(slot);
        slotRect.x += relativeRect.x;
        slotRect.y += relativeRect.y;
        Platform::Gui::DrawTexture(ZoomRect(slotRect, zoom), *background);
    } else if (slot == 0) {
        Platform::Gui::DrawTexture(ZoomRect(relativeRect, zoom), *background);
    }
}

bool MenuElement::ProcessContinuousClick(Menu* menu, MouseState mouseState) {
    (void)menu;
    (void)mouseState;
    return false;
}

Platform::SceneObject* MenuElement::GetObjectToSelect(int slot) const {
    (void)slot;
    return nullptr;
}

Platform::RectTransform* MenuElement::GetCanvasRect(int slot) const {
    (void)slot;
    return nullptr;
}

void MenuElement::SetSpeech(const std::shared_ptr<Speech>& speech) {
    (void)speech;
}

bool MenuElement::IsSelectedByUINavigation(int slot) const {
    (void)slot;
    return false;
}

bool MenuElement::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    (void)object;
    (void)id;
    return false;
}

bool MenuElement::Refers(const Platform::Component* control, const Platform::SceneObject* object) {
    return control && object && &control->Owner() == object;
}

// An id of 0 never matches, even when the list holds it.
bool MenuElement::ListsID(const std::vector<int>& ids, int id) {
    return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string MenuElement::GetHotspotLabelOverride(int slot, int languageNumber) {
    (void)slot;
    (void)languageNumber;
    return {};
}

// Without a button nothing stands in the way, so the answer is yes; with one, it must be active in
// the hierarchy and interactable.
bool MenuElement::CanOverrideHotspotLabel(const Platform::Button* button) {
    return !button || (button->Owner().ActiveInHierarchy() && button->IsInteractable());
}

Platform::AudioClipAsset* MenuElement::GetHoverSound(int slot) const {
    (void)slot;
    return hoverSound.Get();
}

bool MenuElement::IsPointOverCanvasSlot(int slot, Platform::Vector2 screenPoint) const {
    Platform::RectTransform* slotRect = GetCanvasRect(slot);
    if (!slotRect) {
        return false;
    }
    Platform::Canvas* canvas = slotRect->Owner().GetComponentInParent<Platform::Canvas>();
    std::optional<Platform::CameraView> view = canvas ? canvas->EventCamera() : std::nullopt;
    // A null view is passed when there is no parent canvas or its EventCamera gives nothing.
    return slotRect->ContainsScreenPoint(screenPoint, view ? &*view : nullptr);
}

// A visible element with ID 5 gives 5=True+, where the trailing plus ends the entry.
std::string MenuElement::GetVisibilitySaveData() const {
    return std::to_string(ID) + "=" + (isVisible ? "True" : "False") + "+";
}

Menu* MenuElement::ParentMenu() const {
    return parentMenu.Get();
}

// Searches inactive objects too, so a control on a hidden object can be linked. A matching ID
// whose object lacks the wanted type does not end the search, as another object may carry the same
// ID.
Platform::Component* FindControlBelow(Platform::SceneObject& root, int id, const Platform::TypeInfo& type) {
    for (ConstantID* constant : root.GetComponentsInChildren<ConstantID>(Platform::IncludeInactive::Yes)) {
        if (constant->constantID != id) {
            continue;
        }
        if (Platform::Component* control = constant->Owner().GetComponent(type)) {
            return control;
        }
    }
    return nullptr;
}

Platform::Component* MenuElement::LinkUIElement(Platform::Canvas* canvas,
                                                const Platform::TypeInfo& type) const {
    if (!canvas) {
        return nullptr;
    }
    Platform::Component* control = FindControlBelow(canvas->Owner(), linkedUiID, type);
    if (!control) {
        TovelDebug::LogWarning("Cannot find linked UI Element for " + title, canvas);
    }
    return control;
}

void MenuElement::ConnectClick(Platform::Button* button, Menu* menu, int slot) {
    if (!button) {
        return;
    }
    // Links to buttons that are gone are dropped first, then any earlier listener of this button
    // is removed, so connecting again replaces the old link and one press does not run
    // ProcessClickUI twice.
    std::erase_if(clickLinks, [](const ClickLink& link) { return !link.button; });
    for (auto it = clickLinks.begin(); it != clickLinks.end();) {
        if (it->button.Get() == button) {
            button->onClick.RemoveListener(it->token);
            it = clickLinks.erase(it);
        } else {
            ++it;
        }
    }
    AddSlotHandler(*button, menu, slot);
    Platform::Ref<Menu> menuRef = menu;
    const Platform::Living* owner = this;
    // The menu is held through a Ref and looked up at the click; the element is captured bare and
    // passed as the listener's owner. The token is kept because ConnectClick needs it to take the
    // listener off again.
    int token = button->onClick.AddListener(owner, std::function<void()>([this, menuRef, slot] {
                                                ProcessClickUI(menuRef.Get(), slot, MouseState::SingleClick);
                                            }));
    clickLinks.push_back({button, token});
}

void MenuElement::ConnectPointer(Platform::Button* button, Menu* menu, int slot, UIPointerState state) {
    if (!button) {
        return;
    }
    auto* trigger = button->Owner().GetComponent<PointerTrigger>();
    if (state == UIPointerState::PointerClick) {
        if (trigger) {
            // Emptied so that a button switched to plain clicks does not also answer through its
            // trigger.
            trigger->onTrigger = nullptr;
        }
        ConnectClick(button, menu, slot);
        return;
    }
    if (!trigger) {
        trigger = &button->Owner().AddComponent<PointerTrigger>();
    }
    AddSlotHandler(*button, menu, slot);
    trigger->state = state;
    Platform::Ref<Menu> menuRef = menu;
    Platform::Ref<MenuElement> self = this;
    // Assigning onTrigger replaces an earlier handler, so one trigger serves repeated calls. The
    // trigger sits on the button's object rather than on this element, hence the check on self
    // when it fires.
    trigger->onTrigger = [self, menuRef, slot] {
        if (MenuElement* element = self.Get()) {
            element->ProcessClickUI(menuRef.Get(), slot, MouseState::SingleClick);
        }
    };
}

void MenuElement::AddSlotHandler(Platform::Button& button, Menu* menu, int slot) {
    auto* handler = button.Owner().GetComponent<UISlotClick>();
    if (!handler) {
        handler = &button.Owner().AddComponent<UISlotClick>();
    }
    // An existing component is reused and pointed at the new menu, element and slot, so connecting
    // again adds no second one.
    handler->Setup(menu, this, slot);
}

} // namespace Tovel
