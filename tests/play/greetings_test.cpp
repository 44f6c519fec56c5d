/*
 * Holds the same talk twice in one game and once more in a second game launched on a copy of the
 * first one's data folder, telling the greetings apart by line number. Each person gets a separate
 * file system and pair of games, so no meeting carries over to the next person.
 */
#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "save/save_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Testing::Game;
using Testing::Place;

using namespace Testing::GameIds;

// Each person greets her as someone new at their first talk only, whatever the hour, and with a shorter
// greeting at every talk after; the meeting is kept with her progress, so a game closed and opened again
// still knows it.
TEST(Greetings, EachPersonsFirstGreetingComesOnceAndAShorterOneAfterAlsoAfterARelaunch) {
    const struct {
        const char* scene;
        const char* spot;
        const char* talk;
        // The option that ends the talk; its ID differs between talks, 4 for Pim and 2 for the
        // others.
        int goodbye;
        int met;
        int first;
        int later;
    } people[] = {
        {"Pier", "PimSpot", "PimTalk", 4, MetPim, 3603, 3604},
        {"Greenhouse", "ShionSpot", "ShionTalk", 2, MetShion, 5401, 5402},
        {"Lighthouse", "NoroSpot", "NoroTalk", 2, MetNoro, 6003, 6004},
    };
    for (const auto& person : people) {
        SCOPED_TRACE(person.spot);
        // Declared outside the block below because it must outlive the first game and back the
        // second.
        Platform::MemoryFileSystem saved;
        {
            Game game("en");
            Place place(game);
            ASSERT_TRUE(place.Start());
            place.SetInteger(TimeSlot, 1);
            ASSERT_TRUE(place.Enter(person.scene));
            // For Pim the first pass expects 3603 and the second 3604.
            for (int line : {person.first, person.later}) {
                place.TapHotspot(person.spot);
                ASSERT_TRUE(place.Talk(1));
                EXPECT_EQ(place.heard.back(), line) << "heard " << place.Heard();
                ASSERT_TRUE(place.Choose(person.talk, person.goodbye));
                EXPECT_TRUE(place.Talk(1));
                // The next pass taps the person again, so play must be back first.
                EXPECT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 5));
            }
            EXPECT_TRUE(place.Integer(person.met));
            Tovel::SaveSystem* saves = Tovel::KickStarter::saveSystem();
            // Copying during a write could miss the meeting.
            ASSERT_TRUE(game.WaitFor([&] { return !saves->IsSaving(); }, 5));
            Game::CopyData(game.fixture.files, saved, Game::DataFolder);
        }
        Game game("en", &saved);
        Place place(game);
        ASSERT_TRUE(place.Start());
        EXPECT_TRUE(place.Integer(person.met)) << "the meeting is kept";
        ASSERT_TRUE(place.Enter(person.scene));
        place.TapHotspot(person.spot);
        ASSERT_TRUE(place.Talk(1));
        EXPECT_EQ(place.heard.back(), person.later) << "heard " << place.Heard();
    }
}

} // namespace
