/*
 * Checks three small components that tie a canvas to its menu: one turns wheel movement into page
 * changes, one clicks a menu element from an object in the scene, and one fits an anchored panel
 * to the playable area. The fixture creates the canvas and its numbered controls first, then a
 * menu whose elements name the same numbers, and builds the menu list last, so that linking finds
 * everything in place.
 */
#include "interface/menus/menu_fixture.h"

#include "interface/input/player_input.h"
#include "interface/menus/canvas_helpers.h"
#include "interface/menus/menu_button.h"
#include "interface/menus/menu_journal.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/constant_id.h"

namespace {

using Tovel::AutoCorrectUIDimensions;

/// A canvas in the scene showing a three-page journal and a close button, with input to read.
class CanvasHelpersTest : public Testing::MenuFixture {
protected:
    CanvasHelpersTest() {
        // Input joins the object that already carries the event manager, and the hub is given that
        // object once the component is on it.
        Platform::SceneObject& engine = game.runtime().FindComponent<Tovel::EventManager>()->Owner();
        input = &engine.AddComponent<Tovel::PlayerInput>();
        Tovel::KickStarter::SetGameEngine(&engine);
        // The lambda reads the member on each call, so a test moves the wheel just by assigning to
        // it. Other axes stay at rest.
        input->InputGetAxisDelegate = [this](const std::string& name) {
            return name == "Mouse ScrollWheel" ? wheel : 0.0f;
        };
        canvasObject = &Platform::SceneObject::Create("JournalCanvas");
        canvasObject->AddComponent<Platform::RectTransform>();
        canvasObject->AddComponent<Platform::Canvas>();
        canvasObject->AddComponent<Tovel::ConstantID>().constantID = 700;
        AddControl<Platform::UiText>("Page", 12);
        AddControl<Platform::Button>("Close", 11);
        auto menu = Testing::MakeMenu("Journal");
        menu->menuSource = Tovel::MenuSource::CanvasInScene;
        // Must equal the ConstantID on the canvas object, as that number is how the menu finds its
        // canvas. The elements' linkedUiID values pair with the controls in the same way.
        menu->canvasID = 700;
        auto journal = std::make_unique<Tovel::MenuJournal>();
        journal->title = "Pages";
        journal->linkedUiID = 12;
        for (int page = 0; page < 3; page++) {
            journal->pages.emplace_back(page, "Page " + std::to_string(page + 1));
        }
        menu->elements.push_back(std::move(journal));
        auto close = std::make_unique<Tovel::MenuButton>();
        close->title = "Close";
        close->linkedUiID = 11;
        // Makes the button refuse ordinary clicks, which the link test depends on.
        close->isClickable = false;
        close->buttonClickType = Tovel::Tovel_ButtonClickType::TurnOffMenu;
        menu->elements.push_back(std::move(close));
        std::vector<std::unique_ptr<Tovel::Menu>> list;
        list.push_back(std::move(menu));
        Build(std::move(list));
    }

    template <class T>
    void AddControl(const std::string& name, int id) {
        Platform::SceneObject& child = Platform::SceneObject::Create(name);
        child.AddComponent<Platform::RectTransform>();
        child.SetParent(canvasObject, false);
        child.AddComponent<Tovel::ConstantID>().constantID = id;
        child.AddComponent<T>();
    }

    Tovel::Menu& Journal() { return *Tovel::PlayerMenus::GetMenuWithName("Journal"); }
    // The cast is unchecked, so the journal has to stay the first element. Page numbers count from
    // 1.
    int Page() { return static_cast<Tovel::MenuJournal&>(*Journal().elements[0]).GetCurrentPageNumber(); }

    Tovel::PlayerInput* input = nullptr;
    Platform::SceneObject* canvasObject = nullptr;
    float wheel = 0.0f;
};

TEST_F(CanvasHelpersTest, AWheelPushTurnsOnePageHoweverLongItIsHeld) {
    // Authored on the canvas, which shows with the menu.
    canvasObject->AddComponent<Tovel::MousewheelScrollingUI>().elementToScroll = "Pages";
    Journal().TurnOn();
    // A negative push goes forward. The journal opens on page 1, so one turn gives 2, and five
    // held frames must not give more.
    wheel = -0.5f;
    game.Step(5);
    EXPECT_EQ(Page(), 2) << "held for five frames, one page on";
    wheel = 0.05f;
    game.Step();
    EXPECT_EQ(Page(), 2) << "exactly the threshold moves nothing, and re-arms";
    wheel = -0.5f;
    // Held for three frames, this second push also turns a single page, from 2 to 3.
    game.Step(3);
    EXPECT_EQ(Page(), 3);
    // A frame at rest separates this push from the one in the opposite direction.
    wheel = 0.0f;
    game.Step();
    wheel = 1.0f;
    game.Step();
    EXPECT_EQ(Page(), 2) << "turned the other way, one page back";
}

TEST_F(CanvasHelpersTest, ALinkClicksItsElementEvenWhenTheElementTakesNoClicks) {
    auto& link = Platform::SceneObject::Create("Sign").AddComponent<Tovel::MenuLink>();
    link.menuName = "Journal";
    link.elementName = "Close";
    game.Step();
    Journal().TurnOn();
    // The element refuses the click with a message, but the click still goes through and its
    // action turns the menu off.
    link.Interact();
    EXPECT_TRUE(game.log.Contains("Cannot click on Close"));
    EXPECT_TRUE(Journal().IsOff()) << "the click is simulated after the message";
    EXPECT_EQ(link.GetLabel(0), Journal().elements[1]->GetLabel(0, 0));
}

TEST_F(CanvasHelpersTest, APlayableAreaBetweenBarsAnchorsAndScalesTheCanvas) {
    // Bars cover a tenth of the height at the top and the bottom. An anchor's y becomes 0.1 + 0.8
    // x y, so 0 gives 0.1, 0.5 stays put and 1 gives 0.9, while x is unchanged because the area
    // has the full width.
    const Platform::Rect letterBoxed{0.0f, 0.1f, 1.0f, 0.8f};
    struct Case {
        Platform::Vector2 anchor;
        Platform::Vector2 expected;
    };
    for (Case c : {Case{{0.5f, 0.5f}, {0.5f, 0.5f}}, Case{{0.0f, 0.0f}, {0.0f, 0.1f}},
                   Case{{1.0f, 1.0f}, {1.0f, 0.9f}}}) {
        Platform::Vector2 placed = AutoCorrectUIDimensions::ConvertToPlayableSpace(c.anchor, letterBoxed);
        EXPECT_FLOAT_EQ(placed.x, c.expected.x);
        EXPECT_FLOAT_EQ(placed.y, c.expected.y);
    }

    // Added while the menu is off, so it applies itself once its canvas shows.
    auto& scaler = canvasObject->AddComponent<Platform::CanvasScaler>();
    scaler.referenceResolution = {1920.0f, 1080.0f};
    auto& fit = canvasObject->AddComponent<AutoCorrectUIDimensions>();
    // Anchors at the two corners span the whole area, so with no bars they must come out as they
    // went in, and the reference resolution with them.
    fit.minAnchorPoint = {0.0f, 0.0f};
    fit.maxAnchorPoint = {1.0f, 1.0f};
    fit.transformToControl = canvasObject->GetComponent<Platform::RectTransform>();
    Journal().TurnOn();
    game.Step(2);
    // Without a camera that limits it, the playable area is the whole screen.
    EXPECT_EQ(scaler.referenceResolution, Platform::Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(fit.transformToControl->anchorMax, Platform::Vector2(1.0f, 1.0f));
}

} // namespace
