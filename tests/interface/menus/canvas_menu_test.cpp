/*
 * Runs menus that are shown through a canvas, either one standing in the scene or one copied from
 * a template, and checks that the menu and its canvas stay in step. The fixture lays out a scene
 * canvas whose controls carry numbers, and the menu built for it has elements naming those
 * numbers, so the controls must exist before the menu list is built. Tests then turn menus on and
 * off, advance time, and read back the canvas's visibility, fade, texts, selection and position.
 * The template tests make their own canvas and keep it alive while menus point to it.
 */
#include "interface/menus/menu_fixture.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu_button.h"
#include "interface/menus/menu_label.h"
#include "interface/menus/pointer_trigger.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/constant_id.h"

namespace {

using Tovel::Menu;
using Tovel::MenuButton;
using Tovel::MenuLabel;

constexpr int canvasID = 700;

/// Closes the subtitles as soon as their canvas shows, as a title banner's own script does.
class CloseWhenShown : public Platform::Component {
    DESCRIBED(CloseWhenShown, Platform::Component)

protected:
    void OnEnable() override {
        // Runs inside the menu's own turn-on, at the moment the canvas becomes active, so it
        // closes a menu that is still opening. A menu that is missing or off is left alone.
        if (Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Subtitles"); menu && menu->IsEnabled()) {
            menu->TurnOff(false);
        }
    }
};
void CloseWhenShown::Describe(Platform::Type<CloseWhenShown>&) {}
DEFINE_TYPE(CloseWhenShown)

class CanvasMenuTest : public Testing::MenuFixture {
protected:
    CanvasMenuTest() {
        canvasObject = &Platform::SceneObject::Create("SubtitlesCanvas");
        canvasObject->AddComponent<Platform::RectTransform>();
        canvasObject->AddComponent<Platform::Canvas>();
        group = &canvasObject->AddComponent<Platform::CanvasGroup>();
        canvasObject->AddComponent<Tovel::ConstantID>().constantID = canvasID;
        button = &AddControl<Platform::Button>("Skip", 11);
        // The text has no number of its own; the button's element reaches it through the button it
        // is linked to.
        buttonText = &AddChild(button->Owner(), "Text").AddComponent<Platform::UiText>();
        lineText = &AddControl<Platform::UiText>("Line", 12);
        // AddChild gives each child a RectTransform before the image is added, so this lookup
        // finds one.
        panel = AddControl<Platform::UiImage>("Panel", 13).Owner().GetComponent<Platform::RectTransform>();
        // The pointer test relies on this size: from its centre the panel reaches 100 to each side
        // and 50 up and down.
        panel->sizeDelta = {200.0f, 100.0f};
    }

    Platform::SceneObject& AddChild(Platform::SceneObject& parent, const std::string& name) {
        Platform::SceneObject& child = Platform::SceneObject::Create(name);
        child.AddComponent<Platform::RectTransform>();
        child.SetParent(&parent, false);
        return child;
    }

    template <class T>
    T& AddControl(const std::string& name, int id) {
        Platform::SceneObject& child = AddChild(*canvasObject, name);
        child.AddComponent<Tovel::ConstantID>().constantID = id;
        return child.AddComponent<T>();
    }

    // Builds the one menu the scene canvas belongs to. Skip is element 0 and Line is element 1,
    // and tests use those indexes. Whatever a test wants found on the canvas during linking, such
    // as an animator, has to be added before this call.
    Menu& BuildSubtitles(Tovel::UITransition transition, float fadeSpeed) {
        auto menu = Testing::MakeMenu("Subtitles", fadeSpeed);
        menu->menuSource = Tovel::MenuSource::CanvasInScene;
        menu->canvasID = canvasID;
        // Makes the panel the menu's area, which the pointer and position tests measure against.
        menu->canvasRectID = 13;
        menu->uiTransitionType = transition;
        auto skip = std::make_unique<MenuButton>();
        skip->title = "Skip";
        skip->label = "Skip";
        skip->linkedUiID = 11;
        skip->buttonClickType = Tovel::Tovel_ButtonClickType::TurnOffMenu;
        menu->elements.push_back(std::move(skip));
        auto line = std::make_unique<MenuLabel>();
        line->title = "Line";
        line->label = "Hello";
        line->linkedUiID = 12;
        menu->elements.push_back(std::move(line));
        std::vector<std::unique_ptr<Menu>> list;
        list.push_back(std::move(menu));
        // Ownership of the menu moves into the list here, so it is looked up by name again for the
        // caller.
        Build(std::move(list));
        return *Tovel::PlayerMenus::GetMenuWithName("Subtitles");
    }

    Platform::SceneObject* canvasObject = nullptr;
    Platform::CanvasGroup* group = nullptr;
    Platform::Button* button = nullptr;
    Platform::UiText* buttonText = nullptr;
    Platform::UiText* lineText = nullptr;
    Platform::RectTransform* panel = nullptr;
};

TEST_F(CanvasMenuTest, TheCanvasShowsOnlyWhileTheMenuIsOn) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    ASSERT_EQ(menu.RuntimeCanvas(), canvasObject->GetComponent<Platform::Canvas>());
    // The canvas was active when the fixture made it; building the menu list is what hides it.
    EXPECT_FALSE(canvasObject->ActiveSelf());
    // With no transition and no fade time, the canvas follows each call at once, without a frame
    // between.
    menu.TurnOn();
    EXPECT_TRUE(canvasObject->ActiveSelf());
    menu.TurnOff();
    EXPECT_FALSE(canvasObject->ActiveSelf());
}

TEST_F(CanvasMenuTest, ACanvasGroupFadeFollowsTheTransition) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::CanvasGroupFade, 1.0f);
    EXPECT_EQ(group->alpha, 0.0f);
    menu.TurnOn();
    // The fade lasts one second, so a quarter of a second brings the alpha to 0.25.
    Advance(0.25);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
    // Time now totals 1.25 s, past the end of the fade, and the alpha must stop at exactly 1.
    Advance(1.0);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(menu.IsOn());
}

TEST_F(CanvasMenuTest, ControlsShowTheirElementsTexts) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    menu.TurnOn();
    EXPECT_EQ(buttonText->text, "Skip") << "shown before the first frame";
    EXPECT_EQ(lineText->text, "Hello");
    auto* line = static_cast<MenuLabel*>(menu.GetElementWithName("Line"));
    line->label = "Goodbye";
    // The label is changed after it has been shown, so the cached text has to be dropped for the
    // next frame to pick up the new one.
    line->ClearCache();
    Advance(0.02);
    EXPECT_EQ(lineText->text, "Goodbye") << "refreshed every frame";
}

TEST_F(CanvasMenuTest, KeysOrAControllerSelectTheButtonTheMenuNamesFirst) {
    // The selection lives in the event system, so one has to exist before anything can be
    // selected.
    Platform::SceneObject::Create("EventSystem").AddComponent<Platform::EventSystem>();
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    menu.firstSelectedElement = "Skip";
    menu.TurnOn();
    ASSERT_EQ(menu.GetObjectToSelect(), &button->Owner()) << "a button is a control to select";
    // Naming a first element is not selecting it: until the event system holds the button, the
    // answer is false.
    EXPECT_FALSE(menu.IsElementSelectedByUINavigation(0, 0));
    Platform::EventSystem::Current()->SetSelected(&button->Owner());
    EXPECT_TRUE(menu.IsElementSelectedByUINavigation(0, 0));
    EXPECT_FALSE(menu.IsElementSelectedByUINavigation(1, 0)) << "the line is a label";
    // An index equal to the count is one past the last element and must answer false instead of
    // reading beyond the list.
    EXPECT_FALSE(menu.IsElementSelectedByUINavigation(menu.NumElements(), 0));
}

TEST_F(CanvasMenuTest, TurningOffKeysInGameplayClearsTheSelectionTheyHeldInAMenu) {
    Platform::SceneObject::Create("EventSystem").AddComponent<Platform::EventSystem>();
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    menu.TurnOn();
    Platform::SceneObject& engine = game.runtime().FindComponent<Tovel::EventManager>()->Owner();
    Tovel::PlayerInput& input = engine.AddComponent<Tovel::PlayerInput>();
    Tovel::KickStarter::SetGameEngine(&engine);
    input.SetCanKeyboardControlMenusDuringGameplay(true);
    // This holds in normal gameplay because the flag was just set, and it is what makes the menu's
    // selection one that the keys hold.
    ASSERT_TRUE(menu.CanCurrentlyKeyboardControl(Tovel::GameState::Normal));
    Platform::EventSystem::Current()->SetSelected(&button->Owner());
    // Setting the flag to the value it already has must not disturb the selection; only the change
    // to false below clears it.
    input.SetCanKeyboardControlMenusDuringGameplay(true);
    EXPECT_EQ(Platform::EventSystem::Current()->CurrentSelected(), &button->Owner()) << "keys still drive it";
    input.SetCanKeyboardControlMenusDuringGameplay(false);
    EXPECT_EQ(Platform::EventSystem::Current()->CurrentSelected(), nullptr);
    EXPECT_FALSE(input.canKeyboardControlMenusDuringGameplay);
}

TEST_F(CanvasMenuTest, AButtonNamesItselfInTheHotspotLabelOnlyWhileItCanBePressed) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    auto* skip = static_cast<MenuButton*>(menu.GetElementWithName("Skip"));
    skip->hotspotLabel = "Skip the line";
    menu.TurnOn();
    // The override is the element's hotspot label, not the text drawn on the button. An empty
    // answer means there is no override.
    EXPECT_EQ(skip->GetHotspotLabelOverride(0, 0), "Skip the line");
    button->interactable = false;
    EXPECT_EQ(skip->GetHotspotLabelOverride(0, 0), "") << "a disabled button is not what is pointed at";
    button->interactable = true;
    skip->hotspotLabel.clear();
    EXPECT_EQ(skip->GetHotspotLabelOverride(0, 0), "") << "no label of its own leaves the hotspot's";
}

TEST_F(CanvasMenuTest, AnAnimatedCanvasPlaysItsTransitionOnRealTime) {
    Platform::AnimatorController controller;
    Platform::AnimatorLayer layer;
    // The menu plays these states by name: On and Off for a timed change, and the Instant pair for
    // one without a fade.
    for (const char* state : {"OffInstant", "On", "OnInstant", "Off"}) {
        layer.states.push_back({state});
    }
    controller.layers = {layer};
    auto& animator = canvasObject->AddComponent<Platform::Animator>();
    animator.controller = &controller;
    // Built after the animator is on the canvas, because linking is what switches it to unscaled
    // time, as the next check shows.
    Menu& menu = BuildSubtitles(Tovel::UITransition::CustomAnimation, 0.5f);
    EXPECT_EQ(animator.updateMode, Platform::AnimatorUpdateMode::UnscaledTime) << "it plays while paused";
    auto playing = [&](const char* state) {
        return animator.GetCurrentStateInfo(0).IsName(state);
    };

    menu.TurnOn();
    EXPECT_TRUE(playing("On"));
    // Longer than the 0.5 s transition, so the menu has finished turning on before it is told to
    // turn off.
    Advance(0.6);
    ASSERT_TRUE(menu.IsOn());
    menu.TurnOff();
    EXPECT_TRUE(playing("Off"));
    Advance(0.6);
    EXPECT_TRUE(menu.IsOff());
    menu.TurnOn(false);
    EXPECT_TRUE(playing("OnInstant")) << "without the fade it jumps to the end";
}

TEST_F(CanvasMenuTest, LinkingAgainDoesNotMakeOneTapClickTwice) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    int clicks = 0;
    Tovel::EventManager::OnMenuElementClick->Subscribe(
        [&](Menu*, Tovel::MenuElement*, int, int) { clicks++; });
    bool authoredCallStays = false;
    // This listener does not come from the menu. Linking again may replace the menu's own listener
    // but must leave this one in place.
    button->onClick.AddListener([&] { authoredCallStays = true; });
    // A scene start and an added sub-scene each link the canvas again.
    Tovel::EventManager::OnInitialiseScene->Raise();
    Tovel::EventManager::OnAddSubScene->Raise(nullptr);
    menu.TurnOn();
    // The canvas has been linked three times by now: by the build and by the two events. A
    // listener left over from each would let one press be handled more than once.
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(authoredCallStays);
    EXPECT_TRUE(menu.IsOff()) << "the button turns its menu off";
}

TEST_F(CanvasMenuTest, AMissingCanvasOrControlIsWarnedAbout) {
    auto menu = Testing::MakeMenu("Lost");
    menu->menuSource = Tovel::MenuSource::CanvasInScene;
    // No object carries this number. The warning is raised while the list is built, so it has to
    // be expected before that.
    menu->canvasID = 999;
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(menu));
    game.log.Expect(
        Platform::LogLevel::Warning,
        "The Menu 'Lost' has its Source set to CanvasInScene, but no Linked Canvas can be found!");
    Build(std::move(list));

    auto orphan = std::make_unique<MenuLabel>();
    orphan->title = "Orphan";
    orphan->linkedUiID = 55;
    game.log.Expect(Platform::LogLevel::Warning, "Cannot find linked UI Element for Orphan");
    // The element is loaded by hand, with no menu, against a canvas on which no control has the
    // number 55.
    orphan->LoadCanvasUI(nullptr, canvasObject->GetComponent<Platform::Canvas>(), true);
}

TEST_F(CanvasMenuTest, CustomMenusThatDeleteTheirCanvasLeaveNoneBehindWhenTheyTurnOff) {
    Build({});
    // The menus keep a plain pointer to this template and copy it each time they need a canvas, so
    // it is declared outside the loop and outlives them all.
    std::unique_ptr<Platform::SceneObject> canvasTemplate = Platform::MakeTemplate("Popup");
    canvasTemplate->AddComponent<Platform::Canvas>();
    canvasTemplate->AddComponent<Platform::CanvasGroup>();
    struct Case {
        const char* name;
        bool fade;
    };
    for (const Case& c : {Case{"forced off", false}, Case{"faded out", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<Menu>> popups;
        // Several menus are open together, so each one leaves the custom list while others are
        // still waiting to be turned off.
        for (int i = 0; i < 3; i++) {
            Menu& popup = *popups.emplace_back(Testing::MakeMenu("Popup"));
            popup.menuSource = Tovel::MenuSource::CanvasTemplate;
            popup.uiTransitionType = Tovel::UITransition::CanvasGroupFade;
            popup.fadeSpeed = 0.5f;
            popup.canvas = canvasTemplate.get();
            // Only a pointer is handed over, so popups still owns the menu. With true, the menu
            // drops out of the custom list and its canvas is deleted once it is off, as the checks
            // below require.
            menus->RegisterCustomMenu(&popup, true);
            popup.TurnOn(false);
            ASSERT_NE(popup.RuntimeCanvas(), nullptr);
        }
        if (c.fade) {
            for (const auto& popup : popups) {
                popup->TurnOff();
            }
            // Two frames of 0.3 s make 0.6 s, enough to finish the 0.5 s fade.
            Advance(0.3, 2);
        } else {
            // Forcing takes effect within the call, so this branch needs no time to pass.
            menus->ForceOffAllMenus();
        }
        for (const auto& popup : popups) {
            EXPECT_TRUE(popup->IsOff());
            EXPECT_EQ(popup->RuntimeCanvas(), nullptr);
        }
        EXPECT_TRUE(Tovel::PlayerMenus::GetMenus(true).empty());
        Advance(0.1);
        // Turned on again, a menu makes a new canvas.
        menus->RegisterCustomMenu(popups[0].get(), true);
        EXPECT_TRUE(popups[0]->TurnOn(false));
        EXPECT_NE(popups[0]->RuntimeCanvas(), nullptr);
        // The menus are destroyed at the end of this pass, so this one is turned off first and
        // leaves the list while it still exists.
        popups[0]->ForceOff();
    }
}

TEST_F(CanvasMenuTest, ATemplateMenusCanvasLivesOnAcrossSceneLoads) {
    std::unique_ptr<Platform::SceneObject> canvasTemplate = Platform::MakeTemplate("Buttons");
    canvasTemplate->AddComponent<Platform::Canvas>();
    std::vector<std::unique_ptr<Menu>> list;
    std::unique_ptr<Menu> buttons = Testing::MakeMenu("Buttons");
    buttons->menuSource = Tovel::MenuSource::CanvasTemplate;
    buttons->canvas = canvasTemplate.get();
    list.push_back(std::move(buttons));
    Build(std::move(list));
    Platform::SceneObject* engine = game.runtime().Find("PersistentEngine");
    ASSERT_NE(engine, nullptr);
    // The engine object has to come through the load itself, because the menu is used again
    // afterwards.
    game.runtime().Scenes().KeepAcrossLoads(*engine);
    Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Buttons");
    ASSERT_TRUE(menu->TurnOn(false));
    // The reference tests false once its canvas is gone. Comparing it with the menu's canvas after
    // the load therefore shows that the same canvas survived, not that a new one was made.
    Platform::Ref<Platform::Canvas> canvas = menu->RuntimeCanvas();
    ASSERT_TRUE(canvas);

    game.AddScene("Next", [](Platform::Scene&) {});
    ASSERT_TRUE(game.runtime().Scenes().LoadScene("Next"));
    // The frames give the requested load time to take effect before the canvas is looked at.
    Advance(0.1, 2);
    EXPECT_TRUE(canvas) << "the menu is still on, so its canvas must still show";
    EXPECT_EQ(menu->RuntimeCanvas(), canvas.Get());
    EXPECT_TRUE(canvas && canvas->Owner().ActiveInHierarchy());
}

TEST_F(CanvasMenuTest, AWorldCanvasThatFollowsGlidesWhenAskedAndJumpsOtherwise) {
    std::unique_ptr<Platform::SceneObject> canvasTemplate = Platform::MakeTemplate("Tag");
    canvasTemplate->AddComponent<Platform::RectTransform>();
    // In world space the panel's position is in scene units, so the distances below can be
    // compared directly.
    canvasTemplate->AddComponent<Platform::Canvas>().renderMode = Platform::CanvasRenderMode::WorldSpace;
    // The panel becomes a child of the detached template, so each menu's copy of the canvas brings
    // a panel of its own.
    Platform::SceneObject& panelObject =
        Platform::AdoptDetached(*canvasTemplate, Platform::MakeTemplate("Panel"));
    panelObject.AddComponent<Platform::RectTransform>();
    panelObject.AddComponent<Tovel::ConstantID>().constantID = 31;
    std::vector<std::unique_ptr<Menu>> list;
    // Both menus share one template and differ only in smoothing, so any difference in movement
    // comes from that flag.
    for (bool smooth : {true, false}) {
        std::unique_ptr<Menu> tag = Testing::MakeMenu(smooth ? "Glides" : "Jumps");
        tag->menuSource = Tovel::MenuSource::CanvasTemplate;
        tag->canvas = canvasTemplate.get();
        tag->canvasRectID = 31;
        tag->uiPositionType = Tovel::UIPositionType::FollowCursor;
        tag->positionSmoothing = smooth;
        list.push_back(std::move(tag));
    }
    Build(std::move(list));
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth);
        Menu* menu = Tovel::PlayerMenus::GetMenuWithName(smooth ? "Glides" : "Jumps");
        EXPECT_EQ(menu->CanDoSmoothing(false), smooth);
        ASSERT_TRUE(menu->TurnOn(false));
        // Sets the length of the frame that the smoothing step below is worked out from.
        Advance(0.05);
        Platform::Transform& panelAt = menu->CanvasPanel()->GetTransform();
        Platform::Vector3 from = panelAt.Position();
        // Called once, with no further frame, so a single step is measured. The target is 10 units
        // away: the gliding menu covers 10 x 0.05 x 12 = 6 of them and the other covers all 10.
        menu->SetCentre({from.x + 10.0f, from.y});
        // A twentieth of a second at twelve times a second is six tenths of the way.
        EXPECT_NEAR(panelAt.Position().x, from.x + (smooth ? 6.0f : 10.0f), 1e-3f);
    }
}

TEST_F(CanvasMenuTest, APointInTheWorldPlacesAWorldCanvasThereAndAScreenCanvasWhereItShows) {
    std::unique_ptr<Platform::SceneObject> canvasTemplate = Platform::MakeTemplate("Tag");
    canvasTemplate->AddComponent<Platform::RectTransform>();
    canvasTemplate->AddComponent<Platform::Canvas>().renderMode = Platform::CanvasRenderMode::WorldSpace;
    Platform::SceneObject& panelObject =
        Platform::AdoptDetached(*canvasTemplate, Platform::MakeTemplate("Panel"));
    panelObject.AddComponent<Platform::RectTransform>();
    panelObject.AddComponent<Tovel::ConstantID>().constantID = 31;
    std::unique_ptr<Menu> tag = Testing::MakeMenu("Tag");
    tag->menuSource = Tovel::MenuSource::CanvasTemplate;
    tag->canvas = canvasTemplate.get();
    tag->canvasRectID = 31;
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(tag));
    // The second menu uses the fixture's scene canvas, so the same kind of call can be compared on
    // a canvas in the world and on one laid over the screen.
    auto subtitles = Testing::MakeMenu("Subtitles");
    subtitles->menuSource = Tovel::MenuSource::CanvasInScene;
    subtitles->canvasID = canvasID;
    subtitles->canvasRectID = 13;
    list.push_back(std::move(subtitles));
    Build(std::move(list));
    Platform::SceneObject& view = Platform::SceneObject::Create("Camera");
    view.tag = "MainCamera";
    view.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = view.AddComponent<Platform::Camera>();
    camera.orthographic = true;
    // Half the view's height, which makes the view 10 units high; the offset expected at the end
    // of the test is worked out from it.
    camera.orthographicSize = 5.0f;

    Menu* world = Tovel::PlayerMenus::GetMenuWithName("Tag");
    ASSERT_TRUE(world->TurnOn(false));
    world->SetCentre3D({1.0f, 2.0f, 3.0f});
    Platform::Vector3 at = world->CanvasPanel()->GetTransform().Position();
    EXPECT_EQ(at, Platform::Vector3(1.0f, 2.0f, 3.0f)) << "depth and all";

    Menu* screen = Tovel::PlayerMenus::GetMenuWithName("Subtitles");
    ASSERT_TRUE(screen->TurnOn(false));
    // The camera stands at x and y of zero, so the world's origin shows at the centre of the
    // screen, where the panel's offset is zero.
    screen->SetCentre3D({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(panel->anchoredPosition.x, 0.0f, 1e-3f) << "the camera looks at the middle of the screen";
    EXPECT_NEAR(panel->anchoredPosition.y, 0.0f, 1e-3f);
    // Half the view's height is five units, so a unit and a quarter is an eighth of the screen's height.
    screen->SetCentre3D({0.0f, 1.25f, 0.0f});
    // Offsets are in canvas units, so screen pixels have to be divided by the canvas's scale. On a
    // screen 720 pixels high at a scale of 2, an eighth is 90 pixels and the expected offset is
    // 45.
    float scale = canvasObject->GetComponent<Platform::Canvas>()->ScaleFactor();
    EXPECT_NEAR(panel->anchoredPosition.y, Tovel::PlayerInput::ScreenSize().y / 8.0f / scale, 0.5f);
}

TEST_F(CanvasMenuTest, AMenuClosedByItsOwnCanvasWhileTurningOnStaysClosed) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::CanvasGroupFade, 0.5f);
    // The canvas is hidden at this point, so the component is not enabled until the menu turns on
    // and shows it.
    AddChild(*canvasObject, "Banner").AddComponent<CloseWhenShown>();
    int turnedOn = 0;
    Tovel::EventManager::OnMenuTurnOn->Subscribe([&](Menu*, bool) { turnedOn++; });
    // The call still answers true although the menu is off again by the time it returns, so the
    // result alone does not tell whether the menu is open.
    EXPECT_TRUE(menu.TurnOn());
    EXPECT_TRUE(menu.IsOff());
    EXPECT_FALSE(menu.IsFading());
    EXPECT_EQ(turnedOn, 0) << "nothing is announced for a menu already closed again";
    // Well past the 0.5 s fade. A fade left running by the interrupted opening would have had time
    // to bring the menu back.
    Advance(0.6, 2);
    EXPECT_TRUE(menu.IsOff());
    EXPECT_FALSE(canvasObject->ActiveSelf());
}

TEST_F(CanvasMenuTest, ThePointerIsInsideTheMenuOverItsPanelEvenWhileItIsHidden) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    // The panel sits in the middle of the canvas, so half the canvas's size is the panel's centre.
    Platform::Vector2 centre = canvasObject->GetComponent<Platform::Canvas>()->Size() * 0.5f;
    EXPECT_TRUE(menu.IsPointInside(centre));
    // One unit inside the corner, as 99 is less than 100 and 49 less than 50. The next point is 51
    // up, one unit past the edge, and lies outside although it is centred sideways.
    EXPECT_TRUE(menu.IsPointInside(centre + Platform::Vector2{99.0f, -49.0f}));
    EXPECT_FALSE(menu.IsPointInside(centre + Platform::Vector2{0.0f, 51.0f}));
    EXPECT_FALSE(menu.IsPointInside({1.0f, 1.0f}));
}

} // namespace

namespace {

TEST_F(CanvasMenuTest, AButtonSetToActOnPressClicksAsTheFingerLands) {
    Menu& menu = BuildSubtitles(Tovel::UITransition::None, 0.0f);
    auto* skip = static_cast<MenuButton*>(menu.GetElementWithName("Skip"));
    skip->uiPointerState = Tovel::UIPointerState::PointerDown;
    // The build already linked the button under its earlier pointer state, so the canvas has to be
    // linked again for the change to count.
    menu.LoadCanvasUI(true);
    menu.TurnOn();
    // The trigger is not part of the fixture's button; linking adds it for an element that acts on
    // press.
    auto* trigger = button->Owner().GetComponent<Tovel::PointerTrigger>();
    ASSERT_NE(trigger, nullptr);
    Platform::PointerEventData press;
    trigger->OnPointerEnter(press);
    EXPECT_TRUE(menu.IsOn()) << "moving onto it is not pressing it";
    // No release is sent: the press alone has to click the element and turn the menu off.
    trigger->OnPointerDown(press);
    EXPECT_TRUE(menu.IsOff());
}

} // namespace
