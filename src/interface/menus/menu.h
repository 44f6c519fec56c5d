#pragma once
/// One menu: an ordered list of elements, a rule for when it shows, and a transition that fades it in and
/// out. The same record is an authored definition and, copied, the run-time menu; a canvas menu is a panel
/// on a retained UI canvas and only switches, fades and links that canvas.

#include "platform/base/math.h"
#include "platform/object/object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Canvas;
class CanvasGroup;
class RectTransform;
class SceneObject;
} // namespace Platform

namespace Tovel {

class ActionListAsset;
class MenuElement;
enum class GameState : int;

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

    /// Fills a new definition: its ID moves past every equal entry of `idArray`, walked once in order.
    void Declare(const std::vector<int>& idArray);
    /// Copies an authored definition and duplicates its elements; the copy never writes back to it.
    void Copy(const Menu& other, bool fromEditor, bool forceUIFields);
    void Initalise();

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

    /// False when nothing changed: the menu was on, or is locked.
    bool TurnOn(bool doFade = true);
    /// False for a locked menu or one that is off; only `ForceOff` hides a locked menu.
    bool TurnOff(bool doFade = true);
    void ForceOff(bool ignoreActionList = false);
    void EnableOnStart();
    /// A menu whose canvas is in the scene links the new scene's canvas, and starts again.
    void AfterSceneChange();
    /// Advances a fade on real time; run every frame.
    void HandleTransition();
    void UpdateTransition();
    void EndTransitionOff();

    MenuElement* GetElementWithName(const std::string& elementName) const;
    void ResetVisibleElements();
    const std::vector<Platform::Ref<MenuElement>>& VisibleElements() const { return visibleElements; }
    void Recalculate();

    /// Finds or makes the canvas and links every element to its controls.
    void LoadCanvasUI(bool addEventListeners);
    void EnableUI();
    void DisableUI();
    void UpdateInteractability();
    /// Hides the slots of empty or hidden elements and lets every slot show its content before it is seen.
    void InitUIElements();
    Platform::Canvas* RuntimeCanvas() const;
    /// Whether a screen point, in pixels from the bottom left, lies on the menu's panel.
    bool IsPointInside(Platform::Vector2 point) const;

private:
    void LocateLocalCanvas();
    /// Deactivates the canvas without the turn-off work: for linking, which must not delete it.
    void HideCanvas();
    void RunList(ActionListAsset* list);
    void UpdatePauseRecord();
    static double Now();

    Platform::Ref<Platform::Canvas> runtimeCanvas;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    Platform::Ref<Platform::RectTransform> canvasRect;
    std::vector<Platform::Ref<MenuElement>> visibleElements;
    float transitionProgress = 0.0f;
    double fadeStartTime = 0.0;
    bool isFading = false;
    MenuFadeType fadeType = MenuFadeType::fadeIn;
    bool isEnabled = false;
};

} // namespace Tovel
