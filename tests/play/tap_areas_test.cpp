#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using Testing::Game;

namespace {

/// A point of a place's painting, in world units, and whether a tap there is a tap on the thing.
struct Spot {
    const char* where;
    Platform::Vector2 point;
    bool onIt;
};

struct Thing {
    const char* scene;
    const char* hotspot;
    std::vector<Spot> spots;
};

} // namespace

// A thing takes the taps on it as drawn, and not those on the wall or sky beside it that its picture's
// square, or a box drawn loosely round it, would reach: the great clock's round face, the lamp room under
// its cap and the foghorn on its post.
TEST(TapAreas, AThingTakesTheTapsOnItAsDrawnAndNoneBesideIt) {
    const Thing things[] = {
        {"Terminal",
         "Clock",
         {{"the face's middle", {0.0f, 18.44f}, true},
          {"just inside the rim at its foot", {0.0f, 15.0f}, true},
          {"the wall just under the rim", {0.0f, 14.8f}, false},
          {"the square's lower left corner", {-3.4f, 15.0f}, false},
          {"the square's upper right corner", {3.4f, 21.9f}, false}}},
        {"Lighthouse",
         "Lens",
         {{"the lamp room", {4.2f, 20.5f}, true},
          {"the cap", {4.2f, 22.4f}, true},
          {"the dark sky at the room's right", {7.2f, 20.5f}, false},
          {"the sky over the cap", {4.2f, 23.4f}, false}}},
        {"Pier",
         "Foghorn",
         {{"the horn", {-8.8f, -8.0f}, true},
          {"the post under it", {-8.6f, -12.0f}, true},
          {"the boathouse wall over the horn", {-8.8f, -5.5f}, false}}},
    };
    for (const Thing& thing : things) {
        SCOPED_TRACE(thing.hotspot);
        Game game("en", nullptr, {540, 1170});
        Testing::Place place(game);
        // The story starts in the hall; the other places are entered as their gates enter them.
        ASSERT_TRUE(std::string(thing.scene) == "Terminal" ? place.Start() : place.Enter(thing.scene));
        Platform::SceneObject* object = game.fixture.runtime().Find(thing.hotspot);
        ASSERT_NE(object, nullptr);
        auto* hotspot = object->GetComponent<Tovel::Hotspot>();
        ASSERT_NE(hotspot, nullptr);
        for (const Spot& spot : thing.spots) {
            EXPECT_EQ(hotspot->ContainsPoint(spot.point), spot.onIt) << spot.where;
        }
    }
}

// Once a talk with Gen has ended, a tap on the hall's wall just under the great clock's rim, where the
// speech box stood, walks her there and does not ask the hour; a tap on the face does.
TEST(TapAreas, ATapJustUnderTheClocksRimDoesNotAskTheHour) {
    constexpr int WhichHour = 2801;
    Game game("en", nullptr, {540, 1170});
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    ASSERT_NE(camera, nullptr);
    auto onScreen = [&](Platform::Vector2 world) {
        Platform::Vector3 seen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return Platform::Vector2(seen.x, seen.y);
    };
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    game.Tap(onScreen({0.0f, 14.8f}));
    game.Run(2);
    EXPECT_FALSE(dialog->LineIsPlaying(WhichHour)) << "a tap under the rim asked the hour";
    ASSERT_TRUE(place.Through());
    game.Tap(onScreen({0.0f, 18.44f}));
    EXPECT_TRUE(game.WaitFor([&] { return dialog->LineIsPlaying(WhichHour); }, 5))
        << "a tap on the face does not ask the hour";
}
