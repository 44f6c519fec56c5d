/*
 * Checks how lists in menus derive their slots from what the game currently offers: save files for
 * the saves list, use buttons for interaction icons. Each test changes the source data first, then
 * calls RecalculateSize or MatchInteractions, and only then reads slots, labels or visibility. The
 * elements are used directly, without a menu around them.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_interaction.h"
#include "interface/menus/menu_saves_list.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"
#include "save/save_file.h"
#include "save/save_system.h"

namespace {

using Tovel::KickStarter;
using Tovel::MenuSavesList;

class MenuListsTest : public Tovel::Testing::CoreTest {
protected:
    MenuListsTest() {
        AddScene("Room");
        Start("Room");
    }

    // Replaces the save system's found files in memory with ids 1 to count, so no file has to be
    // written. A count of 0 leaves the list empty.
    void HaveSaves(int count) {
        std::vector<Tovel::SaveFile>& found = KickStarter::saveSystem()->foundSaveFiles;
        found.clear();
        for (int id = 1; id <= count; id++) {
            found.emplace_back(id, 0, "Save " + std::to_string(id), "save_" + std::to_string(id) + ".save",
                               "");
        }
    }
};

TEST_F(MenuListsTest, ASaveListOffersANewSaveOnlyWhileThereIsRoom) {
    settings->maxSaves = 5;
    MenuSavesList list;
    struct Case {
        int saves;
        int slots;
        bool lastIsNew;
    };
    // A new-save slot is added at the end while the saves are below the limit of 5. Three saves
    // give 3 + 1 = 4 slots, five saves fill the limit and get no extra slot, and no saves leave
    // the new-save slot alone.
    for (Case c : {Case{3, 4, true}, Case{5, 5, false}, Case{0, 1, true}}) {
        HaveSaves(c.saves);
        list.RecalculateSize(Tovel::MenuSource::CanvasInScene);
        EXPECT_EQ(list.GetNumSlots(), c.slots) << c.saves;
        EXPECT_EQ(list.IsNewSaveSlot(c.slots - 1), c.lastIsNew) << c.saves;
    }
    HaveSaves(3);
    list.RecalculateSize(Tovel::MenuSource::CanvasInScene);
    EXPECT_EQ(list.GetLabel(1, 0), "Save 2");
    EXPECT_EQ(list.GetLabel(3, 0), "New save");

    list.fixedOption = true;
    // A fixed list has one slot bound to this save id, whatever the other saves are. Ids 1 to 3
    // exist, so slot 0 stands for a save still to be made.
    list.optionToShow = 7;
    list.RecalculateSize(Tovel::MenuSource::CanvasInScene);
    EXPECT_EQ(list.GetNumSlots(), 1);
    EXPECT_TRUE(list.IsNewSaveSlot(0)) << "save 7 does not exist yet";
}

TEST_F(MenuListsTest, LoadAndImportListsOfferOnlyWhatThereIsToOpen) {
    HaveSaves(3);
    MenuSavesList load;
    load.saveListType = Tovel::Tovel_SaveListType::Load;
    load.showNewSaveOption = true;
    load.RecalculateSize(Tovel::MenuSource::CanvasInScene);
    EXPECT_EQ(load.GetNumSlots(), 3) << "a load list never offers a new save";

    load.fixedOption = true;
    // With this set, a fixed slot disappears when its save is missing: id 2 exists and gives one
    // slot, id 9 gives none.
    load.hideIfNotValid = true;
    load.optionToShow = 2;
    load.RecalculateSize(Tovel::MenuSource::CanvasInScene);
    EXPECT_EQ(load.GetNumSlots(), 1);
    load.optionToShow = 9;
    load.RecalculateSize(Tovel::MenuSource::CanvasInScene);
    EXPECT_EQ(load.GetNumSlots(), 0) << "no slot for a save that is not there";

    // The phone holds no other product's saves: gathering them finds none, and says why.
    fixture.log.Expect(
        Platform::LogLevel::Warning,
        "Cannot import save files unless running on Windows, Mac or Linux standalone platforms.");
    // Three own saves are still in the save system here, so a count of 0 shows that an import list
    // does not fall back on them.
    MenuSavesList import;
    import.saveListType = Tovel::Tovel_SaveListType::Import;
    import.importProductName = "Elsewhere";
    import.RecalculateSize(Tovel::MenuSource::CanvasInScene);
    EXPECT_EQ(import.GetNumSlots(), 0) << "the own saves are not offered for import";
}

TEST_F(MenuListsTest, AFixedInteractionIconShowsOnlyWhenTheHotspotOffersIt) {
    Tovel::MenuInteraction icon;
    icon.iconID = 2;
    Platform::SceneObject& object = Platform::SceneObject::Create("Radio");
    auto& hotspot = object.AddComponent<Tovel::Hotspot>();
    hotspot.useButtons.emplace_back();
    hotspot.useButtons.back().iconID = 1;
    // The icon has id 2 and the hotspot's one button has id 1, so matching hides it. Once the
    // button's id is changed, matching must run again for the icon to return.
    icon.MatchInteractions(&hotspot);
    EXPECT_FALSE(icon.IsVisible());
    hotspot.useButtons.back().iconID = 2;
    icon.MatchInteractions(&hotspot);
    EXPECT_TRUE(icon.IsVisible());
    EXPECT_EQ(icon.GetIconIDAtSlot(0), 2);

    Tovel::MenuInteraction offered;
    // Without a fixed icon, the slots are filled from the hotspot's buttons, here the ids 2 and 4.
    offered.fixedIcon = false;
    offered.maxSlots = 1;
    hotspot.useButtons.emplace_back();
    hotspot.useButtons.back().iconID = 4;
    // Matching comes first because sizing counts the icons that were matched. Two icons in one
    // slot leave one step to scroll.
    offered.MatchInteractions(&hotspot);
    offered.RecalculateSize(Tovel::MenuSource::CanvasInScene);
    EXPECT_EQ(offered.GetNumSlots(), 1);
    EXPECT_TRUE(offered.CanBeShifted(Tovel::Tovel_ShiftInventory::ShiftNext));
    offered.Shift(Tovel::Tovel_ShiftInventory::ShiftNext, 1);
    EXPECT_EQ(offered.GetIconIDAtSlot(0), 4);
    // Slot 1 at offset 1 asks for the third of two icons, and -1 stands for no icon.
    EXPECT_EQ(offered.GetIconIDAtSlot(1), -1);
}

} // namespace
