/*
 * Checks that a menu graphic set to show objectives follows the current selection. Objectives are
 * added to the inventory data, one is selected through the objectives object, and PreDisplay then
 * picks the texture that ShownTexture reports. A change of selection therefore becomes visible
 * after the next PreDisplay.
 */
#include "data/data_fixture.h"
#include "interface/menus/menu_graphic.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"

#include <memory>

using namespace Tovel;

namespace {

class MenuGraphicTest : public Testing::DataFixture {
protected:
    // The inventory shares ownership of the objective, so the returned reference stays valid after
    // this function ends. The picture is a raw pointer, and the caller must keep it alive.
    Objective& AddObjective(int id, Platform::TextureAsset* picture) {
        auto objective = std::make_shared<Objective>();
        objective->ID = id;
        objective->title = "Objective " + std::to_string(id);
        objective->texture = picture;
        inventory.objectives.push_back(objective);
        return *objective;
    }
};

TEST_F(MenuGraphicTest, AnObjectiveGraphicShowsTheSelectedObjectivesPicture) {
    auto map = Platform::TextureAsset::FromImage(Platform::Image(8, 8));
    auto key = Platform::TextureAsset::FromImage(Platform::Image(4, 4));
    AddObjective(1, map.get());
    AddObjective(2, key.get());
    AddObjective(3, nullptr);
    MenuGraphic graphic;
    graphic.graphicType = Tovel_GraphicType::ObjectiveTexture;

    graphic.PreDisplay(0, 0, false);
    EXPECT_EQ(graphic.ShownTexture(), nullptr) << "nothing is selected";

    struct Case {
        int objective;
        Platform::TextureAsset* shown;
    };
    // The objective without a picture comes after one with a picture, so it also shows that the
    // earlier texture is not kept.
    for (Case c : {Case{1, map.get()}, Case{2, key.get()}, Case{3, nullptr}}) {
        objectives->SetObjectiveState(c.objective, 0, true);
        graphic.PreDisplay(0, 0, false);
        EXPECT_EQ(graphic.ShownTexture(), c.shown) << c.objective;
    }

    objectives->DeselectObjective();
    graphic.PreDisplay(0, 0, false);
    EXPECT_EQ(graphic.ShownTexture(), nullptr);
}

} // namespace
