/*
 * Drives a four-slot inventory box through clicks and canvas drawing, and checks what ends up in
 * the bag, a chest, a crafting output or a canvas picture. The fixture fills the shared managers
 * with items and one menu, starts a room and waits for gameplay, so each test begins with an empty
 * bag and a live menu. A test changes items or box settings directly, and the box then has to
 * recalculate before a click or a drawing pass sees the change. Combinations come back through an
 * event that the fixture records as text. The crafting test builds its own elements instead of
 * using the box.
 */
#include "actions/action_list_asset.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/recipe.h"
#include "data/runtime_inventory.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_interaction.h"
#include "interface/player_menus.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/constant_id.h"

namespace {

using namespace Tovel;

/// A bag menu with one inventory box of four slots, and items 0 to 3 to carry.
class InventoryBoxTest : public Tovel::Testing::CoreTest {
protected:
    InventoryBoxTest() {
        // IDs equal positions in the list, which Item() relies on when it indexes by ID.
        for (int id = 0; id < 4; id++) {
            auto item = std::make_shared<InvItem>();
            item->id = id;
            item->label = "Item " + std::to_string(id);
            inventoryManager->items.push_back(item);
        }
        auto menu = std::make_unique<Menu>();
        menu->title = "Bag";
        auto box = std::make_unique<MenuInventoryBox>();
        box->title = "Items";
        box->maxSlots = 4;
        // An emptied slot keeps its button and loses only its content; the canvas test depends on
        // this.
        box->uiHideStyle = UIHideStyle::ClearContent;
        menu->elements.push_back(std::move(box));
        menuManager->menus.push_back(std::move(menu));
        // The room starts after the managers are filled, so that Bag() can find the menu by its
        // title.
        AddScene("Room");
        Start("Room");
        // The scene's opening fade is a cutscene.
        Step(6);
        // The held item, or the menu's own, comes first: holding 1 and tapping 2 records "Item
        // 1+Item 2". The handler writes into this fixture and reads both labels, so it needs two
        // real items.
        EventManager::OnInventoryCombine->Subscribe(
            [this](InvItem* a, InvItem* b) { combined.push_back(a->label + "+" + b->label); });
    }

    InvItem& Item(int id) { return *inventoryManager->items[static_cast<size_t>(id)]; }
    RuntimeInventory& Inventory() { return *KickStarter::runtimeInventory(); }
    Menu& Bag() { return *PlayerMenus::GetMenuWithName("Bag"); }
    // The cast is unchecked: it holds because the fixture gives the menu a single element, an
    // inventory box.
    MenuInventoryBox& Box() { return static_cast<MenuInventoryBox&>(*Bag().elements[0]); }
    /// The item IDs in the player's slots, -1 for an empty slot.
    std::vector<int> Slots() {
        std::vector<int> ids;
        // Holes are kept, so the result shows positions as well as contents.
        for (const auto& slot : Inventory().PlayerInvCollection().InvInstances()) {
            ids.push_back(InvInstance::IsValid(slot) ? slot->ItemID() : -1);
        }
        return ids;
    }
    // The result tells whether the box handled the click, not whether anything moved: a full bag
    // still gives true.
    bool Click(int slot, MouseState state = MouseState::SingleClick) {
        // Tests change the inventory without telling the box, so its slots are gathered afresh
        // here. Otherwise a slot number could refer to earlier contents.
        Box().RecalculateSize(MenuSource::Tovelkit);
        return Box().ProcessClick(&Bag(), slot, state);
    }

    std::vector<std::string> combined;
};

TEST_F(InventoryBoxTest, UnderTouchATapUsesSelectsCombinesAndPutsDown) {
    ASSERT_TRUE(KickStarter::stateHandler()->IsInGameplay());
    // The item is given a plain pointer, so the asset has to stay owned here until the test ends.
    auto used = std::make_unique<ActionListAsset>();
    Item(0).useActionList = used.get();
    Inventory().Add(0, 1);
    Inventory().Add(1, 1);
    Inventory().Add(2, 1);

    EXPECT_TRUE(Click(0)) << "an item with a use list runs it";
    EXPECT_EQ(Inventory().SelectedInstance(), nullptr);
    EXPECT_TRUE(Click(1)) << "an item without one is picked up";
    EXPECT_EQ(Inventory().SelectedItem(), &Item(1));
    EXPECT_TRUE(Click(2)) << "a tap on another item combines the two";
    EXPECT_EQ(combined, (std::vector<std::string>{"Item 1+Item 2"}));
    EXPECT_EQ(Inventory().SelectedInstance(), nullptr) << "an unhandled combination lets go";

    // The unhandled combination let go of item 1, so it is picked up again before its own slot is
    // tapped.
    Inventory().SelectItemByID(1);
    EXPECT_TRUE(Click(1)) << "the held item's own slot";
    EXPECT_EQ(Inventory().SelectedInstance(), nullptr);

    // The bag holds 0, 1 and 2 in its first three slots. Moving item 0 to slot 3 leaves a hole at
    // slot 0, and the last check taps that hole with nothing held.
    settings->canReorderItems = true;
    Inventory().SelectItemByID(0);
    EXPECT_TRUE(Click(3)) << "an empty slot takes the held item";
    EXPECT_EQ(Slots(), (std::vector<int>{-1, 1, 2, 0})) << "a reorderable bag keeps the slot it left";
    EXPECT_EQ(Inventory().SelectedInstance(), nullptr);
    EXPECT_FALSE(Click(0)) << "an empty slot with nothing held";
}

TEST_F(InventoryBoxTest, APutDownInAFilteredBoxLandsAfterTheHiddenItems) {
    settings->canReorderItems = true;
    Item(0).binID = 3;
    Item(1).binID = 2;
    Item(2).binID = 2;
    Box().limitToCategory = true;
    Box().categoryIDs = {2};
    Inventory().Add(0, 1);
    Inventory().Add(1, 1);
    Inventory().Add(2, 1);
    Inventory().SelectItemByID(1);
    // Slot numbers of the box and the bag differ here. Box slot 2 cannot mean bag slot 2, where
    // item 2 lies, because item 0 is hidden in front. The drop is shifted past it to bag slot 3,
    // and item 1 leaves -1 at slot 1.
    EXPECT_TRUE(Click(2)) << "the box shows items 1 and 2; its third slot is empty";
    EXPECT_EQ(Slots(), (std::vector<int>{0, -1, 2, 1}));
}

TEST_F(InventoryBoxTest, AContainerHandsOverUnitByUnitAndStopsWhenTheBagIsFull) {
    // Stacking lets the three units share one slot of the bag, so a single click can bring them
    // all over.
    Item(3).canCarryMultiple = true;
    Item(3).maxCount = 10;
    auto& chest = Platform::SceneObject::Create("Chest").AddComponent<Container>();
    chest.GetInvCollection().AddToEnd(InvInstance::Make(3, 3));
    Box().inventoryBoxType = Tovel_InventoryBoxType::Container;
    // The override names the chest directly, so no active container has to be set on the player's
    // input.
    Box().overrideContainer = &chest;
    Box().containerSelectMode = ContainerSelectMode::MoveToInventory;
    EXPECT_TRUE(Click(0));
    EXPECT_EQ(Inventory().GetCount(3), 3);
    EXPECT_EQ(chest.GetInvCollection().GetCount(3), 0);

    chest.GetInvCollection().AddToEnd(InvInstance::Make(3, 3));
    // The bag's only slot must end up holding item 0. Item 3 has to be removed before the Add,
    // because its stack from the first move still takes up a slot.
    Inventory().PlayerInvCollection().SetMaxSlots(1);
    Inventory().Remove(3);
    Inventory().Add(0, 1);
    EXPECT_TRUE(Click(0)) << "a bag that takes nothing ends the move";
    // Refused units stay in the chest; none is lost between the two collections.
    EXPECT_EQ(chest.GetInvCollection().GetCount(3), 3);

    // A limit of zero does not empty the bag: item 0 is still there to be selected.
    Inventory().PlayerInvCollection().SetMaxSlots(0);
    Inventory().SelectItemByID(0);
    // The chest has one stack, in slot 0, so slot 2 of the box lies beyond its contents.
    EXPECT_TRUE(Click(2)) << "the held item goes into the chest's empty slot";
    EXPECT_EQ(chest.GetInvCollection().GetCount(0), 1);
    EXPECT_FALSE(Inventory().IsCarryingItem(0));
}

TEST_F(InventoryBoxTest, AClosingContainerMenuKeepsShowingTheContentsItWasOpenedFor) {
    auto& chest = Platform::SceneObject::Create("Chest").AddComponent<Container>();
    chest.GetInvCollection().AddToEnd(InvInstance::Make(2, 1));
    Bag().appearType = AppearType::OnContainer;
    Box().inventoryBoxType = Tovel_InventoryBoxType::Container;
    // With no override the box follows the active container, so this is set before the menu turns
    // on.
    KickStarter::playerInput()->activeContainer = &chest;
    Bag().TurnOn(false);
    Bag().TurnOff(false);
    // Turning off has released the active container, so whatever the box shows next comes from the
    // chest it remembered.
    EXPECT_EQ(KickStarter::playerInput()->activeContainer.Get(), nullptr);
    Box().RecalculateSize(MenuSource::Tovelkit);
    ASSERT_EQ(Box().InvInstances().size(), 1u) << "still the chest's, as the menu goes";
    Bag().TurnOn(false);
    Box().RecalculateSize(MenuSource::Tovelkit);
    EXPECT_TRUE(Box().InvInstances().empty()) << "opened again with no container, it shows none";
}

TEST_F(InventoryBoxTest, AnInteractionMenusBoxCombinesWithTheMenusItem) {
    settings->interactionMethod = Tovel_InteractionMethod::ChooseHotspotThenInteraction;
    settings->inventoryInteractions = InventoryInteractions::Multiple;
    Item(0).combineInteractions.resize(1);
    Item(0).combineInteractions[0].combineID = 1;
    Box().inventoryBoxType = Tovel_InventoryBoxType::HotspotBased;
    Inventory().Add(0, 1);
    Inventory().Add(1, 1);
    Inventory().Add(2, 1);
    // The menu is opened for item 0 instead of a hotspot, hence the null first argument.
    Bag().SetHotspot(nullptr, Inventory().GetInstance(0));
    Box().RecalculateSize(MenuSource::Tovelkit);
    ASSERT_EQ(Box().InvInstances().size(), 1u) << "only the item that item 0 combines with";
    // Slot 0 of the box is item 1, because the list is narrowed to the partners of item 0. Nothing
    // is selected: the menu's item stands in for the held one.
    EXPECT_TRUE(Click(0));
    EXPECT_EQ(combined, (std::vector<std::string>{"Item 0+Item 1"}));
    EXPECT_FALSE(Click(0, MouseState::LetGo)) << "a lifted finger";
}

TEST_F(InventoryBoxTest, ACanvasSlotShowsTheItemInThePictureItsElementLinks) {
    auto icon = Platform::TextureAsset::FromImage(Platform::Image(4, 4, Platform::Color::White()), "rope");
    Item(0).tex = icon.get();
    Inventory().Add(0, 1);
    auto& canvas = Platform::SceneObject::Create("BagCanvas");
    canvas.AddComponent<Platform::RectTransform>();
    std::vector<Platform::UiImage*> pictures;
    // Each button gets the constant ID that the box looks it up by, and a child image below it.
    // The pictures fill in call order, so index 0 belongs to "Slot".
    auto addButton = [&canvas, &pictures](const char* name, int id) -> Platform::Button& {
        auto& object = Platform::SceneObject::Create(name);
        object.AddComponent<Platform::RectTransform>();
        object.SetParent(&canvas, false);
        object.AddComponent<ConstantID>().constantID = id;
        auto& inner = Platform::SceneObject::Create("Icon");
        inner.AddComponent<Platform::RectTransform>();
        inner.SetParent(&object, false);
        pictures.push_back(&inner.AddComponent<Platform::UiImage>());
        return object.AddComponent<Platform::Button>();
    };
    Platform::Button& linked = addButton("Slot", 41);
    // "Slot" now has two images that could take the icon, its own and its child's, so the test can
    // tell which one was chosen.
    auto& background = linked.Owner().AddComponent<Platform::UiImage>();
    linked.targetGraphic = &background;
    addButton("Bare", 42);
    Platform::Button& raw = addButton("Raw", 43);
    raw.targetGraphic = &raw.Owner().AddComponent<Platform::RawImage>();
    Box().uiSlotIDs = {41, 42, 43};
    Platform::UiImage* picture = pictures[0];

    // The order matters: loading finds the buttons, recalculating gathers the items, and
    // PreDisplay writes the sprites.
    Box().LoadCanvasUI(&Bag(), &canvas.AddComponent<Platform::Canvas>(), false);
    Box().RecalculateSize(MenuSource::CanvasInScene);
    Box().PreDisplay(0, 0, false);
    ASSERT_NE(picture->sprite.Get(), nullptr) << "by default the picture below the button";
    EXPECT_EQ(picture->sprite->texture, icon.get());
    EXPECT_EQ(background.sprite.Get(), nullptr);

    Box().linkUIGraphic = LinkUIGraphic::ButtonTargetGraphic;
    // Both warnings are expected although slots 42 and 43 carry no item: the missing graphic
    // matters, not the content.
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Cannot assign UI Image for Bare's target graphic because it has none.");
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Cannot assign UI Image for Raw's target graphic because it is not an image.");
    // The link style changed after the first load, so the canvas is loaded again to pick the
    // graphics anew.
    Box().LoadCanvasUI(&Bag(), canvas.GetComponent<Platform::Canvas>(), false);
    Box().PreDisplay(0, 0, false);
    ASSERT_NE(background.sprite.Get(), nullptr) << "the button's own target graphic";
    EXPECT_EQ(background.sprite->texture, icon.get());
    Inventory().Remove(0);
    Box().RecalculateSize(MenuSource::CanvasInScene);
    Box().PreDisplay(0, 0, false);
    EXPECT_EQ(background.sprite.Get(), nullptr) << "an emptied slot clears it";
    EXPECT_TRUE(linked.Owner().ActiveSelf()) << "and leaves the button in place";
}

TEST_F(InventoryBoxTest, AnEmptyCraftingOutputIsTakenAwayOrLeftEmptyByItsHideStyle) {
    auto recipe = std::make_shared<Recipe>();
    // Item 0 alone is enough to make item 1.
    recipe->ingredients = {{0, 1, 1}};
    recipe->resultID = 1;
    inventoryManager->recipes.push_back(recipe);
    auto& canvas = Platform::SceneObject::Create("CraftCanvas");
    canvas.AddComponent<Platform::RectTransform>();
    auto& outputObject = Platform::SceneObject::Create("Output");
    outputObject.AddComponent<Platform::RectTransform>();
    outputObject.SetParent(&canvas, false);
    outputObject.AddComponent<ConstantID>().constantID = 51;
    auto& textObject = Platform::SceneObject::Create("Label");
    textObject.AddComponent<Platform::RectTransform>();
    textObject.SetParent(&outputObject, false);
    Platform::UiText& label = textObject.AddComponent<Platform::UiText>();
    outputObject.AddComponent<Platform::Button>();
    auto& found = canvas.AddComponent<Platform::Canvas>();

    // The first pass leaves the output object disabled, so the second pass also shows that a
    // filled slot turns it back on.
    for (UIHideStyle style : {UIHideStyle::DisableObject, UIHideStyle::ClearContent}) {
        SCOPED_TRACE(static_cast<int>(style));
        MenuCrafting output;
        output.craftingType = CraftingElementType::Output;
        output.displayType = ConversationDisplayType::TextOnly;
        output.uiSlotIDs = {51};
        output.uiHideStyle = style;
        // The test goes on with the copy, so a hide style lost in duplication would fail here and
        // not look like a drawing fault.
        std::unique_ptr<MenuElement> copy = output.DuplicateSelf(false, false);
        auto& crafting = static_cast<MenuCrafting&>(*copy);
        EXPECT_EQ(crafting.uiHideStyle, style) << "a run-time copy keeps it";
        crafting.LoadCanvasUI(&Bag(), &found, false);

        Inventory().CraftingInvCollection().AddToEnd(InvInstance::Make(0, 1));
        crafting.RecalculateSize(MenuSource::CanvasInScene);
        ASSERT_EQ(crafting.GetNumSlots(), 1);
        crafting.PreDisplay(0, 0, false);
        EXPECT_TRUE(outputObject.ActiveSelf());
        EXPECT_EQ(label.text, "Item 1");

        // Without ingredients no recipe matches, and the output drops from one slot to none. The
        // slot's object is then handled by HideAllUISlots, which applies the hide style.
        Inventory().CraftingInvCollection().DeleteAll();
        crafting.RecalculateSize(MenuSource::CanvasInScene);
        ASSERT_EQ(crafting.GetNumSlots(), 0);
        crafting.HideAllUISlots();
        EXPECT_EQ(outputObject.ActiveSelf(), style == UIHideStyle::ClearContent);
        if (style == UIHideStyle::ClearContent) {
            EXPECT_EQ(label.text, "") << "left in place, with nothing in it";
        }
    }
}

} // namespace
