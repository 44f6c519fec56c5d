#include "play/game_fixture.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "interface/dialog.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

namespace {

using Testing::Game;

constexpr int TimeSlot = 35;
constexpr int Sickness = 34;
constexpr int DiskFoghorn = 102;
constexpr int GotTideTable = 140;
constexpr int TideTable = 1;

/// The Pier entered straight from the Terminal's gate, with the hour the great clock would have set.
class PierScene : public ::testing::Test {
protected:
    void Enter(int timeSlot) {
        game.ExpectSceneStarts(1);
        ASSERT_TRUE(game.fixture.runtime().Scenes().LoadScene("Pier"));
        // Before the opening list's first wait is over, as the clock in the Terminal would have left it.
        game.fixture.Step();
        Tovel::GlobalVariables::SetIntegerValue(TimeSlot, timeSlot);
        game.Run(1);
    }

    bool WaitForPlay() {
        return game.WaitFor([&] { return Playing(); }, 10);
    }

    bool Playing() const {
        Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
        return state && state->IsInGameplay();
    }

    /// Taps the middle of a scene object, through the camera the player sees.
    void TapObject(const std::string& name) {
        Platform::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        Platform::Vector3 at =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint(object->GetTransform().Position());
        game.Tap({at.x, at.y});
    }

    bool LineShows(int lineID) const { return Tovel::KickStarter::dialog()->LineIsPlaying(lineID); }

    /// Waits for a line, then taps it away.
    bool Hear(int lineID) {
        if (!game.WaitFor([&] { return LineShows(lineID); }, 10)) {
            return false;
        }
        game.Run(0.5);
        game.Tap();
        game.Run(0.2);
        return true;
    }

    /// A scene object by its path from a root, "Sky/Dawn".
    Platform::SceneObject* Find(const std::string& path) {
        size_t slash = path.find('/');
        Platform::SceneObject* object = game.fixture.runtime().Find(path.substr(0, slash));
        while (object && slash != std::string::npos) {
            size_t next = path.find('/', slash + 1);
            object = object->FindChild(path.substr(slash + 1, next - slash - 1));
            slash = next;
        }
        return object;
    }

    bool Shown(const std::string& path) {
        Platform::SceneObject* object = Find(path);
        auto* renderer = object ? object->GetComponent<Platform::SpriteRenderer>() : nullptr;
        return renderer && renderer->Enabled();
    }

    int Global(int id) const { return Tovel::GlobalVariables::GetIntegerValue(id); }

    Game game{"ja"};
};

TEST_F(PierScene, ByDayTheTideTableGivesItsMemoAndTheSandIsUnderWater) {
    Enter(1);
    ASSERT_TRUE(WaitForPlay()) << "the opening list hands over to play";
    EXPECT_TRUE(Shown("Sky/Day"));
    EXPECT_FALSE(Shown("Sky/Dawn"));
    EXPECT_FALSE(Shown("LowTide"));
    EXPECT_FALSE(Shown("Glint"));
    EXPECT_NEAR(game.fixture.runtime().Find("Koma")->GetTransform().Position().x, -2.2f, 0.01f)
        << "Koma comes down to the pier by day";

    TapObject("TidePost");
    EXPECT_TRUE(Hear(3201));
    EXPECT_TRUE(Hear(429));
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(TideTable));
    EXPECT_EQ(Global(GotTideTable), 1);
    ASSERT_TRUE(WaitForPlay());
    TapObject("TidePost");
    EXPECT_TRUE(Hear(3202)) << "the memo is given once";

    ASSERT_TRUE(WaitForPlay());
    TapObject("Sand");
    EXPECT_TRUE(Hear(3104));
    EXPECT_EQ(Global(DiskFoghorn), 0);
    EXPECT_EQ(Global(Sickness), 0) << "only the dawn fog chills";
}

TEST_F(PierScene, AtDawnTheFogChillsAndTheDiskLiesInTheSand) {
    Enter(0);
    EXPECT_TRUE(Hear(3001));
    EXPECT_TRUE(Hear(3002));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(Global(Sickness), 2);
    EXPECT_TRUE(Shown("Sky/Dawn"));
    EXPECT_TRUE(Shown("LowTide"));
    EXPECT_TRUE(Shown("Glint"));
    EXPECT_LT(game.fixture.runtime().Find("Koma")->GetTransform().Position().x, -20.0f) << "no cat at dawn";
}

} // namespace
