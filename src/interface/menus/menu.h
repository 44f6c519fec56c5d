#pragma once
/// One menu: an ordered list of elements, a rule for when it shows, and a transition that fades it in and
/// out. The same record is an authored definition and, copied, the run-time menu; a canvas menu is a panel
/// on a retained UI canvas and only switches, fades and links that canvas.

#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/object/object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Animator;
class Canvas;
class CanvasGroup;
class RectTransform;
class SceneObject;
class TextureAsset;
enum class TextAnchor;
} // namespace Platform

namespace Tovel {

class ActionListAsset;
class Hotspot;
struct InvInstance;
class MenuElement;
class Speech;
enum class GameState : int;
enum class MenuOrientation : int;
enum class SpeechMenuLimit : int;
enum class SpeechMenuType : int;
enum class Tovel_SizeType : int;

enum class MenuSource : int { Tovelkit, CanvasTemplate, CanvasInScene };
enum class AppearType : int {
    Manual,
    MouseOver,
    DuringConversation,
    OnInputKey,
    OnInteraction,
    OnHotspot,
    WhenSpeechPlays,
    DuringGameplay,
    OnContainer,
    WhileLoading,
    DuringCutscene,
    WhileInventorySelected,
    ExceptWhenPaused,
    DuringGameplayAndConversations,
    OnViewDocument,
};
enum class UITransition : int { None, CanvasGroupFade, CustomAnimation };
enum class MenuTransition : int { Fade, Pan, FadeAndPan, Zoom, None };
enum class PanMovement : int { Linear, Smooth, CustomCurve };
enum class MenuFadeType : int { fadeIn, fadeOut };
enum class UIPositionType : int {
    Manual,
    FollowCursor,
    AppearAtCursorAndFreeze,
    OnHotspot,
    AboveSpeakingCharacter,
    AbovePlayer
};
enum class Tovel_PositionType : int {
    Centred,
    Aligned,
    Manual,
    FollowCursor,
    AppearAtCursorAndFreeze,
    OnHotspot,
    AboveSpeakingCharacter,
    AbovePlayer,
};
enum class PanDirection : int { Up, Down, Left, Right };
enum class SpeechProximityLimit : int { NoLimit, LimitByDistanceToPlayer, LimitByDistanceToCamera };

class Menu : public Platform::Object {
    DESCRIBED(Menu, Platform::Object)

public:
    Menu();
    ~Menu() override;

    MenuSource menuSource = MenuSource::Tovelkit;
    /// For CanvasTemplate: the template copied when the menu first needs its canvas.
    Platform::Ref<Platform::SceneObject> canvas;
    /// For CanvasInScene: the constant ID of the canvas's object.
    int canvasID = 0;
    /// The constant ID of the panel below the canvas that bounds the menu.
    int canvasRectID = 0;
    UITransition uiTransitionType = UITransition::None;
    bool isLocked = false;
    int id = 0;
    std::string title = "Menu 1";
    bool ignoreMouseClicks = false;
    bool pauseWhenEnabled = false;
    bool canClickInCutscene = false;
    bool enabledOnStart = false;
    Platform::Ref<ActionListAsset> actionListOnTurnOn;
    Platform::Ref<ActionListAsset> actionListOnTurnOff;
    AppearType appearType = AppearType::Manual;
    MenuTransition transitionType = MenuTransition::None;
    PanMovement panMovement = PanMovement::Linear;
    /// Seconds of real time; 0 or less is instant.
    float fadeSpeed = 0.0f;
    bool deleteUIWhenTurnOff = false;
    std::vector<std::unique_ptr<MenuElement>> elements;

    UIPositionType uiPositionType = UIPositionType::Manual;
    /// Percent of the playable area (Manual size) or pixels (AbsolutePixels); automatic sizing writes it.
    Platform::Vector2 manualSize{0.0f};
    Tovel_PositionType positionType = Tovel_PositionType::Centred;
    /// The centre in percent of the playable area (Manual), or an offset where 50, 50 is none.
    Platform::Vector2 manualPosition{0.0f};
    Platform::TextAnchor alignment;
    std::string toggleKey;
    bool showWhenPaused = false;
    bool updateWhenFadeOut = true;
    bool hideDuringSaveScreenshots = true;
    bool fitWithinScreen = true;
    /// A world-space canvas copied from a template glides to its new place as it follows the pointer or a
    /// character, rather than jumping there.
    bool positionSmoothing = false;
    Platform::Ref<Platform::TextureAsset> backgroundTexture;
    SpeechMenuType speechMenuType;
    SpeechMenuLimit speechMenuLimit;
    /// Character names, each between ";".
    std::string limitToCharacters;
    bool forceSubtitles = false;
    bool moveWithCharacter = true;
    bool autoSelectFirstVisibleElement = false;
    std::string firstSelectedElement;
    /// Gap around and between elements, in percent of the playable width.
    float spacing = 0.5f;
    Tovel_SizeType sizeType;
    bool autoSizeEveryFrame = false;
    MenuOrientation orientation;
    PanDirection panDirection = PanDirection::Up;
    /// The easing of a CustomCurve transition, read across its keys.
    Platform::AnimationCurve timeCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// A fraction of the playable area.
    float panDistance = 0.5f;
    Platform::TextAnchor zoomAnchor;
    bool zoomElements = false;
    bool oneMenuPerSpeech = false;
    SpeechProximityLimit speechProximityLimit = SpeechProximityLimit::NoLimit;
    float speechProximityDistance = 10.0f;

    /// Fills a new definition: its ID moves past every equal entry of `idArray`, walked once in order.
    void Declare(const std::vector<int>& idArray);
    /// Copies an authored definition and duplicates its elements; the copy never writes back to it.
    void Copy(const Menu& other, bool fromEditor, bool forceUIFields);
    void Initalise();
    /// Makes this menu a speech copy of `other`, which holds the definition's settings.
    void DuplicateInGame(const Menu& other);
    /// A subtitle menu copied once per spoken line.
    bool GetsDuplicated() const;
    bool IsDuplicate() const { return isDuplicate; }

    bool IsEnabled() const;
    bool IsOn() const { return !isLocked && isEnabled && !isFading; }
    bool IsOff() const { return isLocked || !isEnabled; }
    bool IsVisible() const { return transitionProgress >= 1.0f && IsEnabled(); }
    bool IsFading() const { return isFading; }
    bool IsFadingIn() const { return isFading && fadeType == MenuFadeType::fadeIn; }
    bool IsFadingOut() const { return isFading && fadeType == MenuFadeType::fadeOut; }
    bool IsCanvasUI() const { return menuSource != MenuSource::Tovelkit; }
    bool HasTransition() const;
    bool CanPause() const;
    bool IsBlocking() const { return pauseWhenEnabled && CanPause(); }
    bool IsManualControlled() const;
    bool IsClickable() const;
    /// How much of the menu the transition hides, 0 to 1.
    float GetFadeProgress() const;
    float TransitionProgress() const { return transitionProgress; }
    /// Whether keys or a controller drive this menu in that state.
    bool CanCurrentlyKeyboardControl(GameState gameState) const;
    /// Whether a moving canvas may glide: a template's canvas that does not pause the game and follows the
    /// pointer or a character, when asked for the framework's drawing or when `positionSmoothing` is set.
    bool CanDoSmoothing(bool forGUI) const;
    /// Whether the menu's appear type lets it be clicked in cutscenes at all, by its own setting.
    bool ShowClickInCutscenesOption() const;
    bool CanClickInCutscenes() const;
    GameState GetGameStateWhenTurnedOn() const { return gameStateWhenTurnedOn; }
    /// The unscaled time at which the menu last went from off to on; below 0 before it ever has.
    double ShownAt() const { return shownAt; }
    /// A menu holding a saves list that scripts switch closes while a scene loads.
    bool ShouldTurnOffWhenLoading() const;

    /// False when nothing changed: the menu was on, or is locked.
    bool TurnOn(bool doFade = true);
    /// False for a locked menu or one that is off; only `ForceOff` hides a locked menu.
    bool TurnOff(bool doFade = true);
    void ForceOff(bool ignoreActionList = false);
    void EnableOnStart();
    /// A blocking menu takes the pointer's hotspot away at once.
    void ChangeGameState();
    /// A menu whose canvas is in the scene links the new scene's canvas, and starts again.
    void AfterSceneChange();
    /// Advances a fade on real time; run every frame.
    void HandleTransition();
    void UpdateTransition();
    /// A canvas animated by its own animator plays the state of the transition: "On" or "Off" from the
    /// point reached while fading, else "OnInstant" or "OffInstant".
    void SetAnimState();
    void EndTransitionOff();
    /// A fade-in completes: the menu is on.
    void EndTransitionOn();

    MenuElement* GetElementWithName(const std::string& elementName) const;
    /// Canvas menus: the first element that drives a control on that object; none for framework menus.
    MenuElement* GetElementWithSceneObject(const Platform::SceneObject* object) const;
    int NumElements() const { return static_cast<int>(elements.size()); }
    /// For CanvasTemplate: the template the run-time canvas is copied from.
    Platform::SceneObject* TemplateCanvas() const { return canvas.Get(); }
    /// Canvas menus: whether keys or a controller have that slot of the element at that place selected.
    bool IsElementSelectedByUINavigation(int elementIndex, int slotIndex) const;
    void ResetVisibleElements();
    const std::vector<Platform::Ref<MenuElement>>& VisibleElements() const { return visibleElements; }
    MenuElement* GetFirstVisibleElement() const;
    /// Refreshes the visible elements and their sizes and, drawn by the framework, lays out and places it.
    void Recalculate();
    /// Every element but `elementToSkip` sizes itself; a framework menu then fits around them.
    void AutoResize(const MenuElement* elementToSkip = nullptr);
    void PositionElements();
    /// Fractions of the playable area.
    void SetManualSize(Platform::Vector2 size);
    /// `position` in fractions of the screen from the top left (framework menus) or screen pixels
    /// (canvas menus).
    void SetCentre(Platform::Vector2 position, bool useAspectRatio = false);
    /// Places the menu at a point in the world: a world-space canvas moves its panel there, gliding as
    /// `SetCentre` does; any other menu is centred where the main camera shows the point.
    void SetCentre3D(Platform::Vector3 position);
    Platform::Vector2 GetCentre() const;
    void Align(Platform::TextAnchor anchor);
    void FitMenuInsideScreen();
    /// Framework menus: the rectangle in pixels from the screen's top left.
    Platform::Rect GetRect() const { return rect; }
    /// A rectangle relative to the menu moved into screen pixels, with the transition's and drag offsets.
    Platform::Rect GetRectAbsolute(const Platform::Rect& relative) const;
    /// Whether the pointer, in pixels from the top left, is over that slot.
    bool IsPointerOverSlot(const MenuElement& element, int slot, Platform::Vector2 point) const;
    /// The slot's centre in pixels from the screen's top left.
    Platform::Vector2 GetSlotCentre(const MenuElement& element, int slot) const;
    /// The zoom factor of a Zoom transition, 1 otherwise.
    float GetZoom() const;
    /// Framework menus: outlines the slots of every visible element, `selectedElement`'s marked as selected.
    /// Call it while the immediate-mode pass draws.
    void DrawOutline(const MenuElement* selectedElement) const;
    /// Opens and closes the framework menu's drawing group.
    void StartDisplay();
    void EndDisplay();
    void SetDragOffset(Platform::Vector2 pos, const Platform::Rect& dragRect);
    Platform::Vector2 GetDragStart() const;
    Platform::Vector2 GetDragOffset() const { return dragOffset; }

    // Keys and controller.
    void Select(const std::string& elementName, int slotIndex);
    void Select(MenuElement* elementToSelect, int slotIndex);
    /// Moves the selection to the nearest slot in `direction`; false when nothing lies there.
    bool GetNextSlot(Platform::Vector2 direction, bool scrollingLocked);
    MenuElement* SelectedElement() const;
    /// Selects the first clickable element when nothing is, or the nearest slot when its element hid.
    void AutoSelect();
    /// Framework menus: selects the slot of a visible clickable element whose centre lies nearest to that
    /// slot's centre; false, changing nothing, when there is none.
    bool GetNearestSlot(const MenuElement* currentElement, int currentSlotIndex);
    int SelectedSlot() const { return selected_slot; }
    /// The canvas control to give the selection when the menu turns on.
    Platform::SceneObject* GetObjectToSelect() const;

    // What the menu serves.
    void SetHotspot(Hotspot* hotspot, const std::shared_ptr<InvInstance>& invInstance);
    /// Serves the hotspot: its interaction icons show, and inventory boxes show its items when asked.
    void MatchInteractions(Hotspot* hotspot, bool includeInventory);
    /// Serves the item.
    void MatchInteractions(const std::shared_ptr<InvInstance>& invInstance, bool includeInventory);
    void MatchLookInteraction();
    void MatchUseInteraction(int iconID);
    void HideInteractions();
    Hotspot* TargetHotspot() const;
    const std::shared_ptr<InvInstance>& TargetInvInstance() const { return forInvInstance; }
    void SetSpeech(const std::shared_ptr<Speech>& line);
    const std::shared_ptr<Speech>& GetSpeech() const { return speech; }
    void ClearSpeechText();
    /// Whether this subtitle menu may show the line: alive with text, then the menu's filters.
    bool CanShowSpeech(const Speech& line) const;
    void RefreshDialogueOptions();
    bool HasMoved() const { return hasMoved; }
    void SetHasMoved() { hasMoved = true; }

    void ClearParent();
    void PreScreenshotBackup();
    void PostScreenshotBackup();

    /// Finds or makes the canvas and links every element to its controls.
    void LoadCanvasUI(bool addEventListeners);
    void EnableUI();
    void DisableUI();
    void UpdateInteractability();
    /// Hides the slots of empty or hidden elements and lets every slot show its content before it is seen.
    void InitUIElements();
    Platform::Canvas* RuntimeCanvas() const;
    /// Canvas menus: the panel that bounds the menu on screen.
    Platform::RectTransform* CanvasPanel() const { return canvasRect.Get(); }
    /// Whether a screen point, in pixels from the bottom left, lies on the menu's panel.
    bool IsPointInside(Platform::Vector2 point) const;

private:
    void LocateLocalCanvas();
    void PlacedAtPointer();
    void SetCanvasCentre(Platform::Vector2 screenPosition);
    /// A world-space canvas's panel goes to the point, or glides a step towards it.
    void MovePanelTo(Platform::Vector3 worldPosition);
    MenuElement* GetFirstClickableElement() const;
    /// Deactivates the canvas without the turn-off work: for linking, which must not delete it.
    void HideCanvas();
    void RunList(ActionListAsset* list);
    void UpdatePauseRecord();
    static double Now();

    Platform::Ref<Platform::Canvas> runtimeCanvas;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    Platform::Ref<Platform::Animator> canvasAnimator;
    Platform::Ref<Platform::RectTransform> canvasRect;
    bool IsInGameplay(GameState state) const;
    Platform::Rect PlayableArea() const;

    std::vector<Platform::Ref<MenuElement>> visibleElements;
    Platform::Ref<MenuElement> selected_element;
    int selected_slot = 0;
    std::shared_ptr<Speech> speech;
    std::shared_ptr<InvInstance> forInvInstance;
    Platform::Ref<Hotspot> forHotspot;
    bool isDuplicate = false;
    bool hasMoved = false;
    bool wasActiveBeforeScreenshot = false;
    bool canDoSmoothing = false;
    GameState gameStateWhenTurnedOn;
    double shownAt = -1.0;
    Platform::Rect rect;
    Platform::Vector2 panOffset{0.0f};
    Platform::Vector2 dragOffset{0.0f};
    float zoomAmount = 1.0f;
    float transitionProgress = 0.0f;
    double fadeStartTime = 0.0;
    bool isFading = false;
    MenuFadeType fadeType = MenuFadeType::fadeIn;
    bool isEnabled = false;
};

} // namespace Tovel
