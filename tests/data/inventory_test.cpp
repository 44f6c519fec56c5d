/*
 * Drives the runtime inventory, its collections and instances, containers, crafting and the save
 * strings, and checks counts, saved text and the order of events. InventoryTest records events as
 * lines of text, so many tests clear the list just before the step they examine. Item definitions
 * come from AddItem, and instances refer to them by ID. Much depends on settings.canReorderItems,
 * which decides whether an emptied slot stays as a gap, and some tests switch it halfway through.
 */
#include "core/event_manager.h"
#include "core/managers/cursor_manager.h"
#include "data/inventory/container.h"
#include "data_fixture.h"
#include "save/main_data.h"
#include "save/player_template_entry.h"

using namespace Tovel;

namespace {

class InventoryTest : public Testing::DataFixture {
protected:
    InventoryTest() {
        EventManager::OnInventoryAdd->Subscribe([this](InvItem* item, int amount) {
            events.push_back("add " + item->label + " " + std::to_string(amount));
        });
        EventManager::OnInventoryRemove->Subscribe([this](InvItem* item, int amount) {
            events.push_back("remove " + item->label + " " + std::to_string(amount));
        });
        EventManager::OnInventorySelect->Subscribe(
            [this](InvItem* item) { events.push_back("select " + item->label); });
        EventManager::OnInventoryDeselect->Subscribe(
            [this](InvItem* item) { events.push_back("deselect " + item->label); });
        // The amount isn't part of this event, so the line holds the label alone.
        EventManager::OnContainerAdd->Subscribe([this](Container*, std::shared_ptr<InvInstance> instance) {
            events.push_back("container add " + instance->GetInvItem()->label);
        });
    }

    // By default an item can't be stacked. The returned reference stays valid when more items are
    // added, because the list holds shared pointers and growing it doesn't move the items
    // themselves.
    InvItem& AddItem(int id, std::string label, bool multiple = false, int maxCount = 999) {
        auto item = std::make_shared<InvItem>();
        item->id = id;
        item->label = std::move(label);
        item->canCarryMultiple = multiple;
        item->maxCount = maxCount;
        inventory.items.push_back(item);
        return *item;
    }

    InvCollection& Player() { return runtimeInventory->PlayerInvCollection(); }

    std::vector<std::string> events;
};

TEST_F(InventoryTest, AddingANewItemRaisesItsEventsInOrder) {
    AddItem(0, "ラジオ");
    // The last argument selects the item once it has been added, which is why the add event comes
    // first.
    runtimeInventory->Add(0, 1, true);
    EXPECT_EQ(events, (std::vector<std::string>{"add ラジオ 1", "select ラジオ"}));
    events.clear();
    runtimeInventory->SelectItem(runtimeInventory->GetInstance(0));
    // Removing the selected item deselects it first, so a listener hears of the lost selection
    // before the loss of the item.
    runtimeInventory->Remove(0);
    EXPECT_EQ(events, (std::vector<std::string>{"deselect ラジオ", "remove ラジオ 1"}));
    runtimeInventory->Add(0, 1);
    events.clear();
    // Clearing everything is silent, unlike removing items one at a time.
    runtimeInventory->RemoveAll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(runtimeInventory->GetCount(0), 0);
}

TEST_F(InventoryTest, AnEmptySlotMetFirstWinsOverAStack) {
    settings.canReorderItems = true;
    AddItem(0, "Coin", true, 10);
    AddItem(1, "Key");
    Player().AddToEnd(InvInstance::Make(1, 1));
    Player().AddToEnd(InvInstance::Make(0, 8));
    // With reordering on, this deletion leaves a gap at index 0, in front of the stack of 8 coins.
    Player().Delete(Player().GetFirstInstance(1));
    ASSERT_EQ(Player().InvInstances().size(), 2u);
    // The search goes from the front and stops at the gap. All 5 coins go there, although the
    // stack behind it had room for 2.
    Player().Add(InvInstance::Make(0, 5));
    EXPECT_EQ(Player().GetInstanceAtIndex(0)->Count(), 5);
    EXPECT_EQ(Player().GetInstanceAtIndex(1)->Count(), 8);
}

TEST_F(InventoryTest, AddingMoreThanAStackHoldsKeepsEveryUnit) {
    AddItem(0, "Coin", true, 10);
    Player().AddToEnd(InvInstance::Make(0, 8));
    auto incoming = InvInstance::Make(0, 5);
    events.clear();
    // The stack holds 8 of at most 10, so 2 coins merge and 3 stay in the incoming instance. The
    // event reports the 2 that moved.
    Player().Add(incoming);
    EXPECT_EQ(incoming->Count(), 3) << "one collection call merges only what fits the stack";
    EXPECT_EQ(events, (std::vector<std::string>{"add Coin 2"}));

    runtimeInventory->Add(0, 5, false, -1, true);
    EXPECT_EQ(runtimeInventory->GetCount(0), 15) << "the rest of the units go in a new stack";
    // The stacks were 10 and 5. The first 5 new coins fill the second stack and the other 5 open a
    // third: 10, 10 and 5.
    runtimeInventory->Add(0, 10);
    EXPECT_EQ(runtimeInventory->GetCount(0), 25);
    EXPECT_EQ(Player().InvInstances().size(), 3u);

    // Now the stacks are 8, 10 and 5, 23 in all. Of the 4 marked coins, 2 fill the first stack and
    // 2 go to the third, which makes 27 and leaves 1 behind.
    Player().Delete(Player().GetInstanceAtIndex(0), 2);
    auto marked = InvInstance::Make(0, 5);
    marked->SetTransferCount(4);
    runtimeInventory->Add(marked);
    EXPECT_EQ(runtimeInventory->GetCount(0), 27) << "only the marked units move, over two stacks";
    EXPECT_EQ(marked->Count(), 1);
}

TEST_F(InventoryTest, TheInventoryDataStringReadsBack) {
    settings.canReorderItems = true;
    InvItem& radio = AddItem(3, "Radio", true);
    auto count = std::make_shared<InvVar>();
    count->id = 0;
    count->type = VariableType::Integer;
    auto weight = std::make_shared<InvVar>();
    weight->id = 1;
    weight->type = VariableType::Float;
    radio.vars = {count, weight};
    radio.interactions.resize(2);
    radio.interactions[0].SetID(0);
    radio.interactions[1].SetID(1);
    // This use starts switched off, which gives the save string something to record in its fourth
    // field.
    radio.interactions[1].disabledOnStart = true;
    settings.interactionMethod = Tovel_InteractionMethod::ChooseHotspotThenInteraction;
    settings.inventoryInteractions = InventoryInteractions::Multiple;
    AddItem(4, "Note");

    auto instance = InvInstance::Make(3, 2);
    instance->GetProperty(0)->val = 7;
    instance->GetProperty(1)->floatVal = 1.5f;
    Player().AddToEnd(instance);
    Player().AddToEnd(InvInstance::Make(4, 1));
    Player().AddToEnd(InvInstance::Make(3, 1));
    Player().Delete(Player().GetInstanceAtIndex(1));
    std::string data = Player().GetSaveData();
    // Slots are parted by | and fields by a colon: item ID, count, properties as id_value pairs
    // joined by #, then the IDs of switched-off uses and of switched-off combinations. A lone # is
    // an empty list, and the entry with item -1 holds the place of the emptied slot.
    EXPECT_EQ(data, "3:2:0_7#1_1.5:1:#|-1:0:_:_:_|3:1:0_0#1_0:1:#");

    // With the last argument false, 1 is the ID of the interaction and not of its icon. Use 1
    // starts switched off, so turning it on makes the saved state differ from the item's defaults.
    Player().GetInstanceAtIndex(0)->SetInteractionState(1, true, false);
    data = Player().GetSaveData();
    auto loaded = InvCollection::LoadData(data);
    EXPECT_EQ(loaded->GetSaveData(), data);
    EXPECT_EQ(loaded->GetInstanceAtIndex(0)->Interactions().size(), 2u)
        << "a saved list replaces the switched-off defaults";
    // The gap survives loading as a null entry, so code that walks the slots has to expect null.
    EXPECT_EQ(loaded->GetInstanceAtIndex(1), nullptr);

    settings.canReorderItems = false;
    // Only the first entry is usable: the second has no numeric ID, and no item has ID -7. With
    // reordering off they disappear without leaving gaps.
    EXPECT_EQ(InvCollection::LoadData("4:1:#:#:#|x:2:#:#:#|-7:1:#:#:#")->GetSaveData(), "4:1:#:#:#");
}

TEST_F(InventoryTest, DamagedInventoryStringsLoadWhatTheyCan) {
    AddItem(0, "Coin", true, 10);
    AddItem(1, "Key");
    // These strings have missing, extra, non-numeric and negative fields and a count too large for
    // 32 bits. The promise is modest: loading returns a collection with no more entries than the
    // text could supply.
    for (std::string damaged :
         std::vector<std::string>{"|", "0", "::::", "0:x", "0:3:0_a_b#_#9:a#:", "1:1|1:1",
                                  "0:99999999999:#:#:#", "0:5:#:#:#:extra|||", "-1", "0:-4"}) {
        auto collection = InvCollection::LoadData(damaged);
        EXPECT_LE(collection->InvInstances().size(), 2u) << damaged;
    }
    // A key can't be carried more than once, so the second entry adds nothing.
    EXPECT_EQ(InvCollection::LoadData("1:1|1:1")->GetCount(1), 1);
    // The fields after the count may be left out.
    EXPECT_EQ(InvCollection::LoadData("0:3")->GetCount(0), 3);
}

TEST_F(InventoryTest, SlotLimitsRefuseWithoutLosingUnits) {
    settings.canReorderItems = true;
    AddItem(0, "A");
    AddItem(1, "B");
    AddItem(2, "C");
    InvCollection shelf;
    shelf.SetMaxSlots(3);
    shelf.AddToEnd(InvInstance::Make(0, 1));
    // The same instance is offered again and again below. Its count shows whether a refusal has
    // cost the caller any units.
    auto c = InvInstance::Make(2, 1);
    // Slot 5 lies beyond the limit of 3. The insertion is refused even though the shelf still has
    // free slots.
    EXPECT_EQ(shelf.Insert(c, 5, OccupiedSlotBehaviour::ShiftItems), nullptr);
    EXPECT_EQ(c->Count(), 1);
    EXPECT_EQ(shelf.InvInstances().size(), 1u);

    // With the limit lowered to 2, the next item fills the shelf, and neither adding nor
    // overwriting out of range may get past it.
    shelf.SetMaxSlots(2);
    shelf.AddToEnd(InvInstance::Make(1, 1));
    EXPECT_EQ(shelf.Add(c), nullptr);
    EXPECT_EQ(shelf.Insert(c, 5, OccupiedSlotBehaviour::Overwrite), nullptr);
    EXPECT_EQ(c->Count(), 1);

    settings.canReorderItems = false;
    InvCollection row;
    row.SetMaxSlots(3);
    row.AddToEnd(InvInstance::Make(0, 1));
    events.clear();
    // When gaps aren't kept, the requested slot number doesn't count against the limit; only a
    // free place does.
    ASSERT_NE(row.Insert(c, 5, OccupiedSlotBehaviour::ShiftItems), nullptr) << "without gaps it goes last";
    EXPECT_EQ(row.GetInstanceAtIndex(1)->ItemID(), 2);
    // Success moves the units into the collection and leaves the passed instance at 0, so it must
    // not be used as if it still held the item.
    EXPECT_EQ(c->Count(), 0);
}

TEST_F(InventoryTest, ClearingMoreThanAStackHoldsReportsWhatExisted) {
    AddItem(0, "Coin", true);
    runtimeInventory->Add(0, 6);
    events.clear();
    // Listeners are told of the 6 units that were there, not the 50 asked for, so totals kept from
    // these events stay right.
    Player().Delete(Player().GetFirstInstance(0), 50);
    EXPECT_EQ(events, (std::vector<std::string>{"remove Coin 6"}));
    runtimeInventory->Add(0, 6);
    events.clear();
    // An amount of 0 means the whole stack, not nothing.
    runtimeInventory->Remove(0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"remove Coin 6"}));
}

TEST_F(InventoryTest, AnInstanceCopiesItsPropertiesObjectReferences) {
    InvItem& disk = AddItem(0, "Disk");
    auto jacket = std::make_shared<InvVar>();
    jacket->type = VariableType::AssetObject;
    // Any object with an address will do here; the check is that the copied property points to the
    // very same one.
    jacket->objectVal = &speech;
    jacket->textVal = "jacket";
    disk.vars = {jacket};
    auto instance = InvInstance::Make(0, 1);
    EXPECT_EQ(instance->GetProperty(0)->AssetObjectValue(), &speech);
}

TEST_F(InventoryTest, ARestoredContainerKeepsItsLimits) {
    AddItem(0, "A");
    AddItem(1, "B");
    AddItem(2, "C");
    auto& object = Platform::SceneObject::Create("Chest");
    // The object stays inactive while the fields are filled in, so the container first wakes with
    // its limit and items already set.
    object.SetActive(false);
    auto& chest = object.AddComponent<Container>();
    chest.maxSlots = 2;
    // There are three items for two slots, so the last one finds no room.
    chest.items = {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}};
    object.SetActive(true);
    EXPECT_EQ(chest.FilledSlots(), 2);
    events.clear();
    // The loaded collection brings three entries and no limit of its own. The container has to
    // apply its maxSlots again, or a restored chest could hold more than a new one.
    chest.SetInvCollection(InvCollection::LoadData("0:1:#:#:#|1:1:#:#:#|2:1:#:#:#"));
    EXPECT_EQ(chest.FilledSlots(), 2);
    chest.Add(2, 1);
    EXPECT_EQ(chest.GetCount(2), 0);
    // Freeing one slot lets the same add succeed that was refused just before.
    chest.Remove(0);
    chest.Add(2, 1);
    EXPECT_EQ(events.back(), "container add C");

    settings.canReorderItems = true;
    auto& shelfObject = Platform::SceneObject::Create("Shelf");
    shelfObject.SetActive(false);
    auto& shelf = shelfObject.AddComponent<Container>();
    // With reordering on, an entry without an item keeps its place and is saved as an empty slot,
    // so C stays in the third one.
    shelf.items = {{0, 1, 0}, {-1, 1, 1}, {2, 1, 2}};
    shelfObject.SetActive(true);
    EXPECT_EQ(shelf.GetInvCollection().GetSaveData(), "0:1:#:#:#|-1:0:_:_:_|2:1:#:#:#");
}

TEST_F(InventoryTest, CraftingTakesTheIngredientsOfTheFirstMatchingRecipe) {
    AddItem(0, "Flour", true);
    AddItem(1, "Bread");
    auto recipe = std::make_shared<Recipe>();
    recipe->ingredients = {{0, 2, 1}};
    recipe->resultID = 1;
    recipe->useSpecificSlots = true;
    inventory.recipes.push_back(recipe);
    InvCollection& area = runtimeInventory->CraftingInvCollection();
    // The recipe asks for 2 flour, and more than enough still matches. Crafting takes only those
    // 2, which leaves 3 in the area.
    area.AddToEnd(InvInstance::Make(0, 5));
    ASSERT_EQ(runtimeInventory->CalculateRecipe(), recipe.get());
    runtimeInventory->PerformCrafting(runtimeInventory->CalculateRecipe(), false);
    // CalculateRecipe returns null when nothing matches, so its result can be passed on unchecked,
    // and nothing is crafted or taken.
    runtimeInventory->PerformCrafting(nullptr, false);
    EXPECT_EQ(area.GetCount(0), 3);
    EXPECT_TRUE(runtimeInventory->IsCarryingItem(1));
    // What is left in the crafting area goes back to the player, and the empty area then matches
    // no recipe.
    runtimeInventory->RemoveRecipes();
    EXPECT_EQ(runtimeInventory->GetCount(0), 3);
    EXPECT_EQ(runtimeInventory->CalculateRecipe(), nullptr);
}

TEST_F(InventoryTest, TheSelectionIsSavedAndAStackSelectionGrowsByOne) {
    InvItem& coin = AddItem(0, "Coin", true);
    coin.itemStackingMode = ItemStackingMode::Stack;
    runtimeInventory->Add(0, 5);
    auto stack = runtimeInventory->GetInstance(0);
    runtimeInventory->SelectItem(stack);
    // In this stacking mode, selecting the selected stack again doesn't start over but marks one
    // more unit, 1 and then 2.
    runtimeInventory->SelectItem(stack);
    EXPECT_EQ(stack->TransferCount(), 2);
    MainData main;
    runtimeInventory->SaveMainData(main);
    EXPECT_EQ(main.selectedInventoryID, 0);
    runtimeInventory->SetNull();
    // Only the item's ID was saved. Loading finds the carried instance again by that ID, and the
    // result is the same object, not a copy.
    runtimeInventory->LoadMainData(main);
    EXPECT_EQ(runtimeInventory->SelectedInstance(), stack);
}

} // namespace

namespace {

// Adds nothing to InventoryTest; it only groups the tests on combining and interactions under a
// suite name of their own.
class InteractionsTest : public InventoryTest {};

TEST_F(InteractionsTest, DroppingAStackOnAnotherMovesWhatFits) {
    AddItem(0, "Coin", true, 10);
    settings.canReorderItems = true;
    Player().AddToEnd(InvInstance::Make(0, 5));
    Player().AddToEnd(InvInstance::Make(0, 8));
    auto dragged = Player().GetInstanceAtIndex(0);
    // The target has room for 10 - 8 = 2 coins, so 3 stay with the dragged stack instead of being
    // lost.
    dragged->Combine(Player().GetInstanceAtIndex(1));
    EXPECT_EQ(dragged->Count(), 3);
    EXPECT_EQ(Player().GetInstanceAtIndex(1)->Count(), 10);
}

TEST_F(InteractionsTest, SwitchingInteractionsMovesTheCycleAndIsSaved) {
    settings.interactionMethod = Tovel_InteractionMethod::ChooseHotspotThenInteraction;
    settings.inventoryInteractions = InventoryInteractions::Multiple;
    InvItem& lamp = AddItem(0, "Lamp");
    AddItem(1, "Oil");
    lamp.interactions.resize(3);
    for (int i = 0; i < 3; ++i) {
        lamp.interactions[static_cast<size_t>(i)].SetID(i);
        // Icon IDs start at 10 to keep them apart from the interaction IDs 0 to 2, since the calls
        // below take either kind.
        lamp.interactions[static_cast<size_t>(i)].icon.id = 10 + i;
    }
    lamp.combineInteractions.resize(1);
    lamp.combineInteractions[0].combineID = 1;
    lamp.combineInteractions[0].SetID(0);
    runtimeInventory->Add(0, 1);
    // The oil has to be carried, because a combination counts in the cycle only if its other item
    // is at hand.
    runtimeInventory->Add(1, 1);
    auto instance = runtimeInventory->GetInstance(0);
    instance->SetLastInteractionIndex(2);
    // With the last argument true, 10 is an icon ID and means use 0. Taking it out of the list
    // moves the rest down, so the remembered index goes from 2 to 1 and still points to the same
    // use.
    instance->SetInteractionState(10, false, true);
    EXPECT_EQ(instance->LastInteractionIndex(), 1);
    EXPECT_EQ(instance->GetFirstStandardIcon(), 11);
    EXPECT_EQ(instance->GetNextInteraction(2), 0) << "two uses and one carried combination";
    EXPECT_EQ(instance->GetPreviousInteraction(0), 2);
    // Here 1 is the ID of the other item, the oil. The save string below lists the combination by
    // its own ID, 0. Only the two uses are left, so the step after index 1 wraps to 0.
    instance->SetCombineInteractionState(1, false, true);
    EXPECT_EQ(instance->GetNextInteraction(1), 0);
    EXPECT_EQ(Player().GetSaveData(), "0:1:#:0:0|1:1:#:#:#");

    std::vector<std::string> combined;
    EventManager::OnInventoryCombine->Subscribe(
        [&](InvItem* a, InvItem* b) { combined.push_back(a->label + "+" + b->label); });
    // No combination exists for this item ID, so the call raises no event, and only the oil
    // appears in the list.
    inventory.items[0]->CombineWithItem(99);
    inventory.items[0]->CombineWithItem(1);
    EXPECT_EQ(combined, (std::vector<std::string>{"Lamp+Oil"}));
}

} // namespace

namespace {

TEST_F(InventoryTest, ANewSceneForgetsTheSelectionAndUnknownLabelsRemoveNothing) {
    AddItem(0, "Key");
    runtimeInventory->Add(0, 1, true);
    ASSERT_TRUE(runtimeInventory->SelectedInstance());
    // Both the selection and the memory of the last one are dropped when a scene is initialised,
    // while the item itself stays carried.
    KickStarter::eventManager()->Call_OnInitialiseScene();
    EXPECT_EQ(runtimeInventory->SelectedInstance(), nullptr);
    EXPECT_EQ(runtimeInventory->LastSelectedInstance(), nullptr);
    runtimeInventory->Remove("Nothing", 1);
    EXPECT_TRUE(runtimeInventory->IsCarryingItem(0));
}

} // namespace

namespace {

TEST_F(InventoryTest, AnotherPlayersItemsLiveInThatPlayersRecord) {
    AddItem(0, "Map");
    auto record = saves->GetOrCreatePlayerData(3);
    // Player 3 isn't the active one, so the item is written into the save text of that player's
    // record, and the active player's collection isn't touched.
    runtimeInventory->Add(0, 1, false, 3);
    EXPECT_EQ(record->inventoryData, "0:1:#:#:#");
    EXPECT_FALSE(runtimeInventory->IsCarryingItem(0));
    EXPECT_EQ(runtimeInventory->GetCount(0, 3), 1);
    runtimeInventory->Add(0, 1);
    settings.players.resize(2);
    settings.players[0].ID = 0;
    // The player's ID differs from its place in the list. Totals over all players have to go by
    // ID, or the record of player 3 would be missed.
    settings.players[1].ID = 3;
    EXPECT_EQ(runtimeInventory->GetCountFromAllPlayers(0), 2) << "the active player's and player 3's";
    EXPECT_EQ(runtimeInventory->GetNumberOfItemsCarried(3, false), 1);
    EXPECT_EQ(runtimeInventory->GetNumberOfItemsCarriedByAllPlayers(false), 2);
    runtimeInventory->RemoveFromOtherPlayer(0, 3);
    EXPECT_EQ(record->inventoryData, "");
}

TEST_F(InventoryTest, AHighlightPulsesUntilItEnds) {
    InvItem& lamp = AddItem(0, "Lamp");
    lamp.activeTex = &speech;
    runtimeInventory->Add(0, 1);
    runtimeInventory->HighlightItem(0, HighlightType::PulseOnce);
    std::vector<float> once;
    for (int frame = 0; frame < 6; ++frame) {
        once.push_back(runtimeInventory->StepHighlight(0.5f));
    }
    // At 0.5 a step the pulse rises in two steps, spends one step turning round at the top and
    // falls in two. After that -1 says that nothing is highlighted any more.
    EXPECT_EQ(once, (std::vector<float>{0.5f, 1.0f, 1.0f, 0.5f, 0.0f, -1.0f}));
    EXPECT_EQ(runtimeInventory->HighlightInstance(), nullptr);

    runtimeInventory->HighlightItem(0, HighlightType::PulseContinually);
    // Twenty steps go well past the six that end a single pulse, so a highlight that is still
    // there really does repeat.
    for (int frame = 0; frame < 20; ++frame) {
        runtimeInventory->StepHighlight(0.5f);
    }
    EXPECT_EQ(runtimeInventory->GetHighlightState(), HighlightState::Pulse);
    EXPECT_TRUE(runtimeInventory->HighlightInstance());
}

} // namespace

namespace {

TEST_F(InventoryTest, SlotListsLoseTheirEmptyEntriesAsReorderingSays) {
    AddItem(0, "Key");
    auto key = InvInstance::Make(0, 1);
    // The list mixes two null slots with an instance whose item ID isn't defined, which is neither
    // null nor usable.
    std::vector<InvCollection::InstancePtr> slots{nullptr, key, InvInstance::Make(9, 1), nullptr};
    // Only the nulls are dropped here. With reordering off, ReorderItems goes further and also
    // drops the instance without an item; with it on, all four places are kept.
    EXPECT_EQ(RuntimeInventory::RemoveEmptySlots(slots).size(), 2u);
    EXPECT_EQ(RuntimeInventory::ReorderItems(slots), (std::vector<InvCollection::InstancePtr>{key}));
    settings.canReorderItems = true;
    EXPECT_EQ(RuntimeInventory::ReorderItems(slots).size(), 4u);
    EXPECT_EQ(runtimeInventory->LastSelectedItem(), nullptr);
    runtimeInventory->SelectItem(key);
    runtimeInventory->SetNull();
    // Clearing the selection keeps a record of what was held last, unlike the start of a new
    // scene.
    EXPECT_EQ(runtimeInventory->LastSelectedItem(), key->GetInvItem());
}

TEST_F(InventoryTest, AnItemShowsTheInteractionsOfAFreshInstance) {
    InvItem& key = AddItem(0, "Key");
    // The item isn't carried, so the menu needs an instance made for the occasion, which then
    // becomes the hovered one.
    key.ShowInteractionMenu();
    ASSERT_TRUE(InvInstance::IsValid(runtimeInventory->HoverInstance()));
    EXPECT_EQ(runtimeInventory->HoverInstance()->GetInvItem(), &key);
    EXPECT_FALSE(Player().Contains(0)) << "the instance belongs to no collection";
    key.ShowInteractionMenus();
}

TEST_F(InventoryTest, AnItemsLabelShowsTheTokensItHolds) {
    // The alternative label takes the place of "key", and its token is filled in when the label is
    // read. The value comes from the runtime variable, so the number follows the game.
    AddItem(0, "key").altLabel = "[var:1]番の鍵";
    auto number = std::make_shared<GVar>();
    number->id = 1;
    number->type = VariableType::Integer;
    number->val = 3;
    runtimeVariables->globalVars.push_back(number);
    EXPECT_EQ(inventory.items[0]->GetLabel(0), "3番の鍵");
}

TEST_F(InteractionsTest, AHeldItemsWordsFollowItsModeItsOwnSyntaxAndTheReadingOrder) {
    CursorManager cursors;
    // The manager is a local variable registered by address. It has to be taken out again at the
    // end of the test, or KickStarter would keep a pointer to a destroyed object.
    KickStarter::SetCursorManager(&cursors);
    settings.interactionMethod = Tovel_InteractionMethod::ChooseHotspotThenInteraction;
    speech.languages = {"English", "עברית"};
    speech.languageIsRightToLeft = {false, true};
    // The languages are set up before this call, so the runtime side starts with both of them and
    // their reading directions.
    languages->OnInitPersistentEngine();
    InvItem& key = AddItem(0, "Key");
    key.canBeLowerCase = true;
    runtimeInventory->Add(0, 1);
    auto held = runtimeInventory->GetInstance(0);
    EXPECT_EQ(held->GetHotspotPrefixLabel(0, true), "Use key on");
    // The order of the parts is reversed as a whole: second word, name, first word. The name also
    // keeps its capital here, although the item allows lower case.
    EXPECT_EQ(held->GetHotspotPrefixLabel(1, true), "on Key Use") << "right to left";
    held->SetSelectItemMode(SelectItemMode::Give);
    EXPECT_EQ(held->GetHotspotPrefixLabel(0, true), "Give key to");
    // With the last argument false the Give mode is ignored, and the words for using the item are
    // returned.
    EXPECT_EQ(held->GetHotspotPrefixLabel(0, false), "Use key on");
    key.overrideUseSyntax = true;
    key.hotspotPrefix1.label = "Turn";
    key.hotspotPrefix2.label = "";
    EXPECT_EQ(held->GetHotspotPrefixLabel(0, false), "Turn key") << "only a first word";

    cursors.inventoryHandling = InventoryHandling::ChangeHotspotLabel;
    // The item is selected first because the label prefix comes from whatever is held at that
    // moment.
    runtimeInventory->SelectItem(held);
    EXPECT_EQ(held->GetLabelPrefix(0, -1), "Turn key");
    EXPECT_EQ(held->GetFullLabel(0), "Key") << "the held item's own label is its name";
    cursors.inventoryHandling = InventoryHandling::ChangeCursor;
    EXPECT_EQ(held->GetActiveInvButtonID(), -1) << "no interaction cycle";
    KickStarter::SetCursorManager(nullptr);
}

} // namespace
