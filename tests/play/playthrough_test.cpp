// The whole game played by touches alone, from the launch to each ending and back to the cleared title:
// the island's six disks found through the Terminal's clock and radio, sent from its transmitter, and the
// Sea Gate walked through. `QUORRIN_SCREEN=540x1170` plays it on another phone; with `QUORRIN_SHOTS=1`
// every screen on the way is pictured.

#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/event_manager.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/flow/auto_save_controller.h"
#include "game/flow/credit_controller.h"
#include "game/flow/result_controller.h"
#include "game/flow/title_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using Testing::Game;
using Testing::Place;

using namespace Testing::GameIds;

enum Hour { Dawn, Day, Dusk, Night };

/// The phone the journey is played on: the fixture's, or `QUORRIN_SCREEN` ("540x1170").
Platform::Vector2Int PhoneScreen() {
    Platform::Vector2Int screen = Game::Screen;
    if (const char* size = std::getenv("QUORRIN_SCREEN")) {
        int width = 0;
        int height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            screen = {width, height};
        }
    }
    return screen;
}

/// One game from its first launch to its end, played in legs. A leg is played in one scene, and the
/// journey walks there first, through the Terminal's gates. When asked, it quits after every autosave that
/// records progress and launches again on the data left behind, which lands in the Terminal, and goes on.
class Journey {
public:
    Journey(std::string language, bool relaunchAfterSaves)
        : language(std::move(language)), relaunching(relaunchAfterSaves) {
        Launch(nullptr);
    }

    Game& game() { return *current; }
    Place& place() { return *visit; }

    /// Plays `leg` in `scene`, walking there first.
    void In(const std::string& scene, const std::function<void(Place&)>& leg) {
        SCOPED_TRACE(fmt::format("leg {} in {}, after {} launches", ++legs, scene, relaunches + 1));
        // Entering a place can record progress too (the dawn fog chills); after a relaunch the walk is
        // made again from the Terminal.
        for (int tries = 0; tries < 3 && game().Scene() != scene; ++tries) {
            BeIn(scene);
            Checkpoint();
        }
        ASSERT_EQ(game().Scene(), scene);
        leg(place());
        Checkpoint();
    }

    /// Relaunches if progress was saved since the last call. Each leg records progress at most once, so the
    /// relaunches come after every such save.
    void Checkpoint() {
        EXPECT_LE(progressSaves, 1) << "a leg saved progress twice in " << game().Scene();
        if (relaunching && progressSaves > 0) {
            Relaunch();
        }
        progressSaves = 0;
    }

    int Relaunches() const { return relaunches; }

    /// Sends every disk held, one at a time. After each the transmitter's plate reads the songs sent of the
    /// six, the goal apart, and its needle points at the count, the last send too.
    void SendAll() {
        for (int disk = FirstDisk; disk < FirstDisk + DiskCount; ++disk) {
            if (Game::GlobalInt(disk) == 1) {
                In("Terminal", [&](Place& place) {
                    ASSERT_TRUE(place.Send());
                    EXPECT_EQ(place.Integer(disk), 2);
                    game().Run(1);
                    int sent = Game::GlobalInt(VKCount);
                    ExpectPlateReads(fmt::format("{} / 6", sent), "VK6");
                    Platform::SceneObject* needle = game().FindObject("Needle");
                    ASSERT_NE(needle, nullptr);
                    float angle = needle->GetTransform().LocalEulerAngles().z;
                    EXPECT_NEAR(angle > 180.0f ? angle - 360.0f : angle, 90.0f - 30.0f * sent, 0.5f)
                        << "the needle stands a tick on for each song sent";
                });
            }
        }
    }

    /// The transmitter's plate shows both texts, as written.
    void ExpectPlateReads(const std::string& sent, const std::string& needed) {
        for (auto [child, reads] : {std::pair{"Goal/Sent", sent}, std::pair{"Goal/Needed", needed}}) {
            Platform::SceneObject* object = game().FindObject(child);
            ASSERT_NE(object, nullptr) << child;
            auto* text = object->GetComponent<Platform::UiText>();
            EXPECT_EQ(text->text, reads);
            EXPECT_GT(text->color.a, 0.5f) << child << " shows";
        }
    }

    /// Sets the great clock and the radio in the Terminal.
    void Set(Hour hour, int channel) {
        if (Game::GlobalInt(TimeSlot) != hour) {
            In("Terminal", [&](Place& place) {
                ASSERT_TRUE(place.SetClock(hour));
                EXPECT_EQ(place.Integer(TimeSlot), hour);
            });
        }
        if (Game::GlobalInt(RadioChannel) != channel) {
            In("Terminal", [&](Place& place) {
                ASSERT_TRUE(place.Tune(channel));
                EXPECT_EQ(place.Integer(RadioChannel), channel);
            });
        }
    }

    /// Up the lit stairs and through the gate; the credits that follow lead to the result, whose end
    /// control restarts through the launch to the title, now cleared; its credits lead back to it.
    void Finish(const std::string& credits) {
        In("Lighthouse", [&](Place& place) {
            place.TapHotspot("Stairs");
            ASSERT_TRUE(place.Talk(2)) << "the gate glows";
            // With songs left, the same choice comes with its question on a card.
            ASSERT_TRUE(place.Choose(place.Integer(2) < 6 ? "GateAnyway" : "GateConfirm", 0));
        });
        Game& game = this->game();
        ASSERT_TRUE(game.WaitForScene("Gate", 10));
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return game.Scene() == credits; }, 120))
            << "the gate leads to " << game.Scene();
        EXPECT_TRUE(Game::Global(GameCleared));
        ASSERT_TRUE(Rolled(game));
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Result"; }, 90));
        auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 30));
        game.Run(2);
        game.Picture("shown");
        ASSERT_TRUE(game.TapObject("Canvas/End"));
        ASSERT_TRUE(game.WaitForScene("Launch", 10));
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        Quorrin::TitleManager* title = game.TitleReady();
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->IsClear()) << "the title shows the game cleared";
        EXPECT_EQ(title->IsAllVkCorrected(), Game::GlobalInt(VKCount) == DiskCount);
        ASSERT_TRUE(game.TapObject("Credits"));
        ASSERT_TRUE(game.WaitForScene(credits, 5)) << "the cleared title's credits are the ending's";
        ASSERT_TRUE(Rolled(game));
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 90));
        EXPECT_NE(game.TitleReady(), nullptr);
    }

private:
    /// Waits for the credits to roll to their end, where they hold until a tap, and pictures them there.
    static bool Rolled(Game& game) {
        auto* credits = game.fixture.runtime().FindComponent<Quorrin::CreditController>();
        bool rolled =
            credits &&
            game.WaitFor(
                [&] { return credits->animator && credits->animator->GetCurrentStateInfo(0).IsName("Stay"); },
                60);
        EXPECT_TRUE(rolled) << "the credits roll to their end";
        game.Run(2);
        game.Picture("rolled");
        return rolled;
    }

    /// Where each place is entered from the Terminal.
    static std::string GateTo(const std::string& scene) {
        static const std::map<std::string, std::string> gates{{"Pier", "ToPier"},
                                                              {"Alley", "ToAlley"},
                                                              {"Greenhouse", "ToGreenhouse"},
                                                              {"Lighthouse", "ToLighthouse"}};
        return gates.at(scene);
    }

    void BeIn(const std::string& scene) {
        if (game().Scene() != "Terminal") {
            ASSERT_TRUE(place().Leave());
        }
        if (scene != "Terminal") {
            ASSERT_TRUE(place().Go(GateTo(scene), scene));
            ASSERT_TRUE(place().Through()) << "the greeting in " << scene << " ends in play";
        }
    }

    void Launch(const Platform::MemoryFileSystem* saved) {
        visit.reset();
        current.reset();
        current = std::make_unique<Game>(language, saved, PhoneScreen());
        // A save records progress when it comes as play resumes after a change, not as a scene starts.
        Tovel::EventManager::OnBeforeSaving->Subscribe([this](int) {
            auto* autoSave = current->fixture.runtime().FindComponent<Quorrin::AutoSaveController>();
            if (autoSave && autoSave->AutoSaveReady()) {
                ++progressSaves;
            }
            ++savesBegun;
        });
        Tovel::EventManager::OnFinishSaving->Subscribe([this](const Tovel::SaveFile*) { ++savesDone; });
        visit = std::make_unique<Place>(*current);
        ASSERT_TRUE(visit->Start());
    }

    void Relaunch() {
        // Saving runs on its own thread: the data is taken once the last save is written.
        ASSERT_TRUE(game().WaitFor([&] { return savesDone == savesBegun; }, 5));
        Platform::MemoryFileSystem saved;
        Game::CopyData(game().fixture.files, saved, Game::DataFolder);
        savesBegun = 0;
        savesDone = 0;
        progressSaves = 0;
        ++relaunches;
        Launch(&saved);
        EXPECT_EQ(game().Scene(), "Terminal");
    }

    std::string language;
    bool relaunching;
    std::unique_ptr<Game> current;
    std::unique_ptr<Place> visit;
    int progressSaves = 0;
    int savesBegun = 0;
    int savesDone = 0;
    int relaunches = 0;
    int legs = 0;
};

/// The road to the lighthouse's lamp that both endings share: Gen's disk sent, the Foghorn Waltz under the
/// pier at dawn, the chill warmed away, the Lantern Song on the night request, Glass Garden at dusk on the
/// string hour, and the captain's password at dawn on channel five.
void FiveSongs(Journey& journey, bool lookAround) {
    journey.In("Terminal", [&](Place& place) {
        EXPECT_TRUE(Game::Global(41)) << "the opening passage is done";
        EXPECT_EQ(place.Integer(FirstDisk), 1) << "Gen gave Harbour Morning";
        EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(0)) << "and his notice";
    });
    journey.In("Terminal", [&](Place& place) {
        ASSERT_TRUE(place.Send());
        EXPECT_EQ(place.Integer(FirstDisk), 2);
    });
    if (lookAround) {
        journey.In("Terminal", [&](Place& place) {
            EXPECT_TRUE(place.Look("MemoButton", "Memo", "Boundary/Close"));
            EXPECT_TRUE(place.Look("StatusButton", "Status", "Dismiss"));
            place.TapHotspot("Bench");
            EXPECT_TRUE(place.Talk(1)) << "the bench she woke on, above the buttons over play";
            ASSERT_TRUE(place.Pick("GenSpot", "GenTalk", 1));
            EXPECT_TRUE(place.Talk(1)) << "his hint for the next disk";
            ASSERT_TRUE(place.Choose("GenTalk", 4));
            EXPECT_TRUE(place.Through());
        });
    }

    journey.Set(Dawn, 1);
    // The post and the sand are right of the deck: a walk there brings them into view.
    if (lookAround) {
        journey.In("Pier", [&](Place& place) {
            ASSERT_TRUE(Testing::WalkTo(journey.game(), {5.2f, -17.5f}));
            place.TapHotspot("TidePost");
            EXPECT_TRUE(place.Through());
            EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(1))
                << "the tide table";
        });
    }
    journey.In("Pier", [&](Place& place) {
        EXPECT_EQ(place.Integer(Sickness), 2) << "the dawn fog chills";
        ASSERT_TRUE(Testing::WalkTo(journey.game(), {5.2f, -17.5f}));
        place.TapHotspot("Sand");
        ASSERT_TRUE(place.Through());
        EXPECT_EQ(place.Integer(FirstDisk + 1), 1) << "Foghorn Waltz is found";
    });
    if (lookAround) {
        journey.In("Pier", [&](Place& place) {
            place.TapHotspot("PimSpot");
            ASSERT_TRUE(place.Talk(1));
            ASSERT_TRUE(place.Choose("PimTalk", 3));
            EXPECT_TRUE(place.Talk(2)) << "the praise earns his drawing, named as a memo";
            EXPECT_TRUE(Testing::ClosePicture(journey.game())) << "the drawing itself";
            EXPECT_TRUE(place.Talk(1)) << "what she makes of it, once seen";
            EXPECT_TRUE(place.Through());
            EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(5));
        });
    }

    journey.In("Alley", [&](Place& place) {
        place.TapHotspot("SawaSpot");
        ASSERT_TRUE(place.Talk(1)) << "she sees the chill";
        ASSERT_TRUE(place.Choose("SawaTalk", 2));
        EXPECT_TRUE(place.Talk(2));
        EXPECT_EQ(place.Integer(Sickness), 1) << "the soup warms";
        ASSERT_TRUE(place.Choose("SawaTalk", 3));
        EXPECT_TRUE(place.Through());
    });
    // Her word on the request records progress of its own, so it is a leg of its own.
    if (lookAround) {
        journey.In("Alley", [&](Place& place) {
            place.TapHotspot("SawaSpot");
            ASSERT_TRUE(place.Talk(1));
            ASSERT_TRUE(place.Choose("SawaTalk", 1));
            EXPECT_TRUE(place.Talk(2)) << "her husband's weekly request";
            ASSERT_TRUE(place.Choose("SawaTalk", 3));
            EXPECT_TRUE(place.Through());
        });
    }

    journey.Set(Night, 3);
    journey.In("Alley", [&](Place& place) {
        place.TapHotspot("StallRadio");
        ASSERT_TRUE(place.Through());
        EXPECT_EQ(place.Integer(FirstDisk + 2), 1) << "the Lantern Song is given";
        EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(3)) << "and the postcard";
        EXPECT_TRUE(Testing::ClosePicture(journey.game())) << "whose picture side shows";
    });

    journey.Set(Dusk, 2);
    if (lookAround) {
        journey.In("Greenhouse", [&](Place& place) {
            place.TapHotspot("Bench");
            EXPECT_TRUE(place.Through());
            EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(2)) << "the diary";
        });
    }
    journey.In("Greenhouse", [&](Place& place) {
        place.TapHotspot("Primrose");
        ASSERT_TRUE(place.Through());
        EXPECT_EQ(place.Integer(FirstDisk + 3), 1) << "Glass Garden is found";
    });

    journey.Set(Dawn, 5);
    EXPECT_TRUE(Game::Global(122)) << "the captain's call gives the password";
    if (lookAround) {
        journey.In("Lighthouse", [&](Place& place) {
            place.TapHotspot("Desk");
            EXPECT_TRUE(place.Through());
            EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(4)) << "the log";
        });
    }
    journey.In("Lighthouse", [&](Place& place) {
        place.TapHotspot("NoroSpot");
        ASSERT_TRUE(place.Talk(1));
        ASSERT_TRUE(place.Choose("NoroTalk", 0));
        ASSERT_TRUE(place.Talk(1));
        ASSERT_TRUE(place.Choose("Password", 1));
        ASSERT_TRUE(place.Through());
        EXPECT_TRUE(Game::Global(132)) << "the lamp is lit";
        EXPECT_EQ(place.Integer(FirstDisk + 4), 1) << "Keeper's Shanty is given";
    });
}

/// Browses the open bag by dragging its list up a row at a time, as a finger would, to its last row:
/// each drag brings a later row to rest on the centre mark, and that row plays its own song.
void BrowseBag(Game& game) {
    auto* list = game.fixture.runtime().FindComponent<Quorrin::DiskList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Nodes().size(), static_cast<size_t>(DiskCount));
    auto* song = list->Owner().GetComponent<Platform::AudioSource>();
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->IsPlaying()) << "the top row's song";
    auto row = [&](int index) {
        return Game::RectOnScreen(*list->Nodes()[index]->GetComponent<Platform::RectTransform>());
    };
    float step = row(0).y - row(1).y;
    Platform::Vector2 middle = Game::RectOnScreen(*list->canvasRectTr);
    for (int drag = 0; drag < DiskCount && list->SelectedIndex() < DiskCount - 1; ++drag) {
        int before = list->SelectedIndex();
        const Platform::AudioClipAsset* playing = song->clip.Get();
        game.Drag(middle, {middle.x, middle.y + step}, 30);
        game.Run(2);
        ASSERT_GT(list->SelectedIndex(), before) << "a drag of a row moves the selection on";
        EXPECT_TRUE(song->IsPlaying() && song->clip.Get() != playing)
            << "row " << list->SelectedIndex() << " plays its song";
        game.Picture(fmt::format("row{}", list->SelectedIndex()));
    }
    EXPECT_EQ(list->SelectedIndex(), DiskCount - 1) << "the drags reach the last row";
}

/// The sixth song: the postcard's question for Gen, then the locker at night on channel four.
void Lullaby(Journey& journey) {
    journey.In("Terminal", [&](Place& place) {
        ASSERT_TRUE(place.Pick("GenSpot", "GenTalk", 2));
        EXPECT_TRUE(place.Talk(2)) << "between the stations, at night";
        ASSERT_TRUE(place.Choose("GenTalk", 4));
        EXPECT_TRUE(place.Through());
    });
    journey.Set(Night, 4);
    journey.In("Terminal", [&](Place& place) {
        place.TapHotspot("Locker");
        ASSERT_TRUE(place.Through());
        EXPECT_EQ(place.Integer(FirstDisk + 5), 1) << "Lullaby for the Far Shore is found";
        EXPECT_TRUE(place.Look("BagButton", "DiskBag", "Panel/Close", [&] { BrowseBag(journey.game()); }));
    });
}

// In Japanese, through five songs: four sent with Gen's, the lullaby left in the locker, and the gate
// sings in pieces before the ordinary credits.
TEST(Playthrough, InJapaneseFiveSongsSentLeadToTheOrdinaryCreditsAndTheClearedTitle) {
    Journey journey("ja", /*relaunchAfterSaves=*/false);
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0);
    FiveSongs(journey, /*lookAround=*/false);
    journey.SendAll();
    EXPECT_EQ(Game::GlobalInt(VKCount), 5);
    journey.Finish("Credit_Normal");
}

// In English, every song sent, every memo read and every screen opened: the gate sings the whole lullaby
// before the complete credits.
TEST(Playthrough, InEnglishEverySongSentLeadsToTheCompleteCreditsAndTheClearedTitle) {
    Journey journey("en", /*relaunchAfterSaves=*/false);
    EXPECT_EQ(Tovel::Options::GetLanguage(), 1);
    FiveSongs(journey, /*lookAround=*/true);
    Lullaby(journey);
    journey.SendAll();
    EXPECT_EQ(Game::GlobalInt(VKCount), DiskCount);
    journey.Finish("Credit_Complete");
}

// Quitting after every save that records progress loses nothing: each launch lands in the Terminal with
// the game as it was, and the journey goes on to the end.
TEST(Playthrough, QuittingAfterEverySaveOfProgressAndLaunchingAgainStillFinishes) {
    Journey journey("en", /*relaunchAfterSaves=*/true);
    FiveSongs(journey, /*lookAround=*/false);
    Lullaby(journey);
    journey.SendAll();
    EXPECT_EQ(Game::GlobalInt(VKCount), DiskCount);
    EXPECT_GE(journey.Relaunches(), 15) << "a launch after each find, send, hour and channel";
    journey.Finish("Credit_Complete");
}

} // namespace
