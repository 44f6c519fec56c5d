// What a talk gives is kept through a kill once its line has ended, though the talk has gone back to its
// choices and play is not yet back, and what a place gives is kept once play is back: the game is killed
// there, launched again on the data folder it left, and continued from the title.

#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/hotspot_sprite_changer.h"
#include "interface/conversation.h"
#include "save/save_system.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

using Testing::Game;
using Testing::Place;

using namespace Testing::GameIds;

struct Gift {
    const char* what;
    const char* gate;
    const char* scene;
    const char* hotspot;
    const char* conversation;
    int optionID;
    /// The option's lines, read through before its talk is back on its choices.
    int lines;
    std::function<void(Place&)> before;
    std::function<bool()> kept;
    /// What the place shows of the gift once back there, if anything.
    std::function<bool(Place&)> shown = {};
};

void PrintTo(const Gift& gift, std::ostream* out) {
    *out << gift.what;
}

/// Kills the game once no write is under way, launches it again on the data folder it left (copied into
/// `left`, which outlives the new game) and continues from the title, which goes on in the Terminal, where
/// `then` plays on if given.
void KillAndContinue(std::unique_ptr<Game>& game, Platform::MemoryFileSystem& left,
                     const std::function<void(Place&)>& then = {}) {
    Tovel::SaveSystem* saves = Tovel::KickStarter::saveSystem();
    ASSERT_TRUE(game->WaitFor([&] { return !saves->IsSaving(); }, 5)) << "a write that a kill would outlast";
    Game::CopyData(game->fixture.files, left, Game::DataFolder);
    game.reset();
    game = std::make_unique<Game>("en", &left);
    Place place(*game);
    ASSERT_TRUE(place.Start());
    EXPECT_EQ(game->Scene(), "Terminal");
    if (then) {
        then(place);
    }
}

class KillInTalk : public ::testing::TestWithParam<Gift> {};

TEST_P(KillInTalk, WhatTheTalkGaveIsThereOnTheNextLaunch) {
    const Gift& gift = GetParam();
    auto first = std::make_unique<Game>("en");
    {
        Place place(*first);
        ASSERT_TRUE(place.Start());
        gift.before(place);
        ASSERT_TRUE(place.Go(gift.gate, gift.scene));
        ASSERT_TRUE(place.Through());
        place.TapHotspot(gift.hotspot);
        ASSERT_TRUE(Testing::Advance(
            *first, [&] { return place.InOptions(); }, 20));
        ASSERT_TRUE(place.Choose(gift.conversation, gift.optionID));
        ASSERT_TRUE(place.Talk(gift.lines));
        ASSERT_TRUE(first->WaitFor([&] { return place.InOptions(); }, 5))
            << "the talk is back on its choices";
        ASSERT_TRUE(gift.kept()) << "given in the talk";
        // The player looks at the choices a while, and the game is killed: the data folder as it stands.
        first->Run(2);
        ASSERT_TRUE(place.InOptions());
    }
    Platform::MemoryFileSystem left;
    ASSERT_NO_FATAL_FAILURE(KillAndContinue(first, left, [&](Place& place) {
        EXPECT_TRUE(gift.kept()) << gift.what << " is lost";
        // What was asked is kept with the rest: back in the place, the option reads as chosen.
        ASSERT_TRUE(place.Go(gift.gate, gift.scene));
        ASSERT_TRUE(place.Through());
        auto* talk = place.Find(gift.conversation).GetComponent<Tovel::Conversation>();
        EXPECT_TRUE(talk->OptionWithIDHasBeenChosen(gift.optionID)) << "the option asked is no longer marked";
        if (gift.shown) {
            first->Run(0.5);
            EXPECT_TRUE(gift.shown(place)) << "the place shows " << gift.what << " as not yet given";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Gifts, KillInTalk,
    ::testing::Values(
        Gift{"Sawa's soup", "ToAlley", "Alley", "SawaSpot", "SawaTalk", 2, 2,
             [](Place& place) { place.SetInteger(Sickness, 2); },
             [] {
                 return Tovel::GlobalVariables::GetIntegerValue(Sickness) == 1;
             }},
        Gift{"Sawa's soup for the ticket", "ToAlley", "Alley", "SawaSpot", "SawaTalk", 2, 1,
             [](Place&) { ASSERT_TRUE(Tovel::KickStarter::runtimeInventory()->IsCarryingItem(SoupTicket)); },
             [] {
                 return !Tovel::KickStarter::runtimeInventory()->IsCarryingItem(SoupTicket);
             }},
        // His "!" stands for the news he has still to tell: with his drawing given, the disk's alone.
        Gift{"Pim's word of the disk", "ToPier", "Pier", "PimSpot", "PimTalk", 1, 1,
             [](Place& place) { place.SetBoolean(GotPimDrawing, true); },
             [] { return Tovel::GlobalVariables::GetBooleanValue(HeardPimDisk); },
             [](Place& place) {
                 Platform::SceneObject* marker = place.Find("Icons").FindChild("Pim");
                 return !marker->GetComponent<Quorrin::HotSpotSpriteChanger>()->GetIsAttention();
             }}),
    [](const ::testing::TestParamInfo<Gift>& info) {
        return std::string(info.param.scene) + std::to_string(info.index);
    });

/// Pim's drawing ends his talk on its picture, open over play; a kill then keeps it.
TEST(KillInPlace, PimsDrawingIsThereOnTheNextLaunch) {
    auto first = std::make_unique<Game>("en");
    auto kept = [] {
        return Tovel::GlobalVariables::GetBooleanValue(GotPimDrawing) &&
               Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(PimsDrawing);
    };
    {
        Place place(*first);
        ASSERT_TRUE(place.Start());
        ASSERT_TRUE(place.Go("ToPier", "Pier"));
        ASSERT_TRUE(place.Through());
        place.TapHotspot("PimSpot");
        ASSERT_TRUE(Testing::Advance(
            *first, [&] { return place.InOptions(); }, 20));
        ASSERT_TRUE(place.Choose("PimTalk", 3));
        ASSERT_TRUE(Testing::Advance(
            *first, [&] { return first->MenuIsOn("ImageView"); }, 40))
            << "the drawing's picture";
        ASSERT_TRUE(kept()) << "given on the pier";
        first->Run(2);
    }
    Platform::MemoryFileSystem left;
    ASSERT_NO_FATAL_FAILURE(KillAndContinue(first, left));
    EXPECT_TRUE(kept()) << "the drawing is lost";
}

/// The Alley's night request gives the Lantern Song and the postcard; a kill once play is back, the
/// postcard's picture still open over it, keeps both.
TEST(KillInPlace, WhatTheAlleyGaveIsThereOnTheNextLaunch) {
    auto first = std::make_unique<Game>("en");
    auto kept = [] {
        return Tovel::GlobalVariables::GetIntegerValue(DiskLantern) == 1 &&
               Tovel::KickStarter::runtimeInventory()->IsCarryingItem(LanternSong) &&
               Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(Postcard);
    };
    {
        Place place(*first);
        ASSERT_TRUE(place.Start());
        place.SetInteger(TimeSlot, 3);
        place.SetInteger(RadioChannel, 3);
        ASSERT_TRUE(place.Go("ToAlley", "Alley"));
        ASSERT_TRUE(place.Through());
        place.TapHotspot("StallRadio");
        ASSERT_TRUE(Testing::Advance(
            *first, [&] { return first->MenuIsOn("ImageView"); }, 40))
            << "the postcard's picture";
        ASSERT_TRUE(kept()) << "given at the stall";
        first->Run(2);
    }
    Platform::MemoryFileSystem left;
    ASSERT_NO_FATAL_FAILURE(KillAndContinue(first, left));
    EXPECT_TRUE(kept()) << "the Lantern Song or the postcard is lost";
}

/// A memo found by looking, the keeper's log after the lamp is lit or the glasshouse diary, is announced as
/// it is found and kept by a kill once play is back, though the memos' button it shows was earned long
/// before.
TEST(KillInPlace, AMemoFoundByLookingIsThereOnTheNextLaunch) {
    struct Find {
        const char* gate;
        const char* scene;
        const char* hotspot;
        int memo;
        int announced;
    };
    for (const Find& find : {Find{"ToLighthouse", "Lighthouse", "Desk", LogMemo, 643},
                             Find{"ToGreenhouse", "Greenhouse", "Bench", DiaryMemo, 623}}) {
        SCOPED_TRACE(find.scene);
        auto kept = [&] {
            return Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(find.memo);
        };
        auto first = std::make_unique<Game>("en");
        {
            Place place(*first);
            ASSERT_TRUE(place.Start());
            ASSERT_TRUE(first->Global(22)) << "the memos' button is earned at the first talk";
            place.SetBoolean(LampLit, true);
            ASSERT_TRUE(place.Go(find.gate, find.scene));
            ASSERT_TRUE(place.Through());
            place.heard.clear();
            place.TapHotspot(find.hotspot);
            ASSERT_TRUE(place.Talk(3)) << "what she sees, its keeper's word and the memo";
            ASSERT_TRUE(place.Through());
            EXPECT_EQ(place.heard.back(), find.announced) << "heard " << place.Heard();
            ASSERT_TRUE(kept()) << "found";
            first->Run(2);
        }
        Platform::MemoryFileSystem left;
        ASSERT_NO_FATAL_FAILURE(KillAndContinue(first, left));
        EXPECT_TRUE(kept()) << "the memo is lost";
    }
}

} // namespace
