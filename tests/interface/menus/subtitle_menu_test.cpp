/*
 * Starts speech lines through the dialog in a running scene and checks which menus turn on and
 * what their labels hold. One fixture uses menus drawn by the framework: a shared subtitle menu
 * and one that gives a line its own copy. The other uses a menu bound to a canvas in the scene,
 * with the speaker's name beside the line. Both fill the speech and menu managers before the scene
 * starts. The tests then start a line, step the frames and look the menus up by title.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_label.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "world/characters/npc.h"

#include <fstream>
#include <sstream>

namespace {

using Tovel::KickStarter;
using Tovel::Menu;
using Tovel::MenuLabel;

class SubtitleMenuTest : public Tovel::Testing::CoreTest {
protected:
    SubtitleMenuTest() {
        // Framework-drawn menus measure their texts in the pass's font.
        std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
        // The font is copied from the machine's installed fonts into the fixture's own files,
        // since the game looks under content/fonts.
        std::stringstream bytes;
        bytes << font.rdbuf();
        fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
        // The lines in these tests have no speaker. With scrolling off, the full text can be
        // compared after two frames instead of a part of it.
        speechManager->scrollNarration = false;
        speechManager->minimumDisplayTime = 0.0f;
        speechManager->screenTimeFactor = 0.1f;
        // The menus go into the manager before Start, and the tests later find them by these
        // titles. They differ only in title and in whether a line gets a menu of its own.
        menuManager->menus.push_back(Subtitles("Subtitles", false));
        menuManager->menus.push_back(Subtitles("Bubbles", true));
        AddScene("Room");
        Start("Room");
    }

    // Builds a one-label menu and hands its ownership to the caller, which moves it into the
    // manager. Subtitles are forced, so the menu shows whatever the player's subtitle option says
    // until a test clears the flag.
    static std::unique_ptr<Menu> Subtitles(const std::string& title, bool perLine) {
        auto menu = std::make_unique<Menu>();
        menu->title = title;
        menu->appearType = Tovel::AppearType::WhenSpeechPlays;
        menu->forceSubtitles = true;
        menu->oneMenuPerSpeech = perLine;
        auto line = std::make_unique<MenuLabel>();
        line->labelType = Tovel::Tovel_LabelType::DialogueLine;
        // The dialogue label has to stay the first element, because Shown reads element 0 without
        // looking at its type.
        menu->elements.push_back(std::move(line));
        return menu;
    }

    // The cast is unchecked, so this works only on menus whose first element is a MenuLabel, as in
    // those built by Subtitles and their copies.
    static std::string Shown(const Menu& menu) { return static_cast<MenuLabel&>(*menu.elements[0]).Text(); }
    Tovel::Dialog& dialog() { return *KickStarter::dialog(); }
};

TEST_F(SubtitleMenuTest, ALineShowsInTheSubtitleMenuAndInACopyOfItsOwnUntilItEnds) {
    // The null speaker makes this a narration, which is why the fixture sets scrollNarration and
    // not the option for spoken subtitles.
    std::shared_ptr<Tovel::Speech> line = dialog().StartDialog(nullptr, "The tide is coming in.");
    ASSERT_TRUE(line);
    Step(2);
    Menu* shared = Tovel::PlayerMenus::GetMenuWithName("Subtitles");
    EXPECT_TRUE(shared->IsOn());
    EXPECT_EQ(Shown(*shared), "The tide is coming in.");

    // Both menus show the line, yet only the copy of "Bubbles" is counted as assigned to it.
    std::vector<Menu*> copies = KickStarter::playerMenus()->GetMenusAssignedToSpeech(line);
    ASSERT_EQ(copies.size(), 1u) << "the line's own copy; the shared menu follows the latest line";
    Menu* copy = copies[0];
    EXPECT_TRUE(copy->IsDuplicate());
    EXPECT_TRUE(copy->IsOn());
    EXPECT_EQ(Shown(*copy), "The tide is coming in.");
    EXPECT_TRUE(Tovel::PlayerMenus::GetMenuWithName("Bubbles")->IsOff())
        << "the listed menu never shows itself";

    // The line is ended by hand so that the test does not depend on its display time. Two frames
    // are then given for the menus to turn off and the copy to be removed.
    dialog().KillDialog(line);
    Step(2);
    EXPECT_TRUE(shared->IsOff());
    EXPECT_TRUE(KickStarter::playerMenus()->GetMenusAssignedToSpeech(line).empty())
        << "the copy is gone once it has turned off";
}

TEST_F(SubtitleMenuTest, WithSubtitlesOffOnlyAMenuThatForcesThemShows) {
    // Clearing the flag hands the shared menu over to the player's subtitle option. The test sets
    // no such option, so it relies on subtitles being off by default. "Bubbles" keeps its flag.
    Tovel::PlayerMenus::GetMenuWithName("Subtitles")->forceSubtitles = false;
    dialog().StartDialog(nullptr, "Quiet now.");
    Step();
    EXPECT_TRUE(Tovel::PlayerMenus::GetMenuWithName("Subtitles")->IsOff());
    EXPECT_EQ(KickStarter::playerMenus()->GetMenusAssignedToSpeech(dialog().GetLatestSpeech()).size(), 1u)
        << "the copy, whose menu forces subtitles";
}

} // namespace

namespace {

/// A subtitle panel on a canvas in the room, with the speaker's name and the line.
class CanvasSubtitleTest : public Tovel::Testing::CoreTest {
protected:
    CanvasSubtitleTest() {
        speechManager->scrollSubtitles = true;
        // The scroll speed is low enough that a ten-character line is still being revealed after
        // two frames, which the first assertions need.
        speechManager->textScrollSpeed = 10.0f;
        auto menu = std::make_unique<Menu>();
        menu->title = "Subtitles";
        menu->menuSource = Tovel::MenuSource::CanvasInScene;
        // The number must equal the ConstantID given to the canvas object in the scene below. In
        // the same way linkedUiID 1 and 2 lead the labels to the "Speaker" and "Line" texts.
        menu->canvasID = 700;
        menu->appearType = Tovel::AppearType::WhenSpeechPlays;
        menu->forceSubtitles = true;
        auto speaker = std::make_unique<MenuLabel>();
        speaker->labelType = Tovel::Tovel_LabelType::DialogueSpeaker;
        speaker->useCharacterColour = true;
        speaker->linkedUiID = 1;
        menu->elements.push_back(std::move(speaker));
        auto line = std::make_unique<MenuLabel>();
        line->labelType = Tovel::Tovel_LabelType::DialogueLine;
        // With this set, the label hands over the full text and limits the visible characters,
        // instead of passing a growing piece of the line.
        line->hideScrollingCharacters = true;
        line->linkedUiID = 2;
        menu->elements.push_back(std::move(line));
        menuManager->menus.push_back(std::move(menu));
        // Language 0 is the original text, so the translations start at language 1: the first
        // entry of translationText belongs to "English".
        speechManager->languages = {"日本語", "English"};
        // The id 7 is what ties this entry to the speaker, whose lineID is 7 too. Without the
        // match the name could not follow a change of language.
        Tovel::SpeechLine name(7, "Room", "Captain", "船長", 2, Tovel::Tovel_TextType::Character, false);
        name.translationText = {"Captain"};
        speechManager->lines.push_back(name);
        // The callback fills the fixture's three pointers as the scene is built, so they are null
        // until then and the tests may use them only after Start.
        AddScene("Room", [this](Platform::Scene&) {
            auto& canvas = Platform::SceneObject::Create("SubtitlesCanvas");
            canvas.AddComponent<Platform::RectTransform>();
            canvas.AddComponent<Platform::Canvas>();
            canvas.AddComponent<Tovel::ConstantID>().constantID = 700;
            speakerText = &AddText(canvas, "Speaker", 1);
            lineText = &AddText(canvas, "Line", 2);
            auto& captain = Platform::SceneObject::Create("Captain");
            talker = &captain.AddComponent<Tovel::NPC>();
            talker->speechColor = {1.0f, 0.5f, 0.0f, 1.0f};
            talker->speechLabel = "船長";
            talker->lineID = 7;
        });
        Start("Room");
    }

    // Makes a text under the canvas whose ConstantID is the number a menu label links to. The
    // returned component belongs to its scene object, not to the fixture.
    static Platform::UiText& AddText(Platform::SceneObject& canvas, const std::string& name, int id) {
        auto& child = Platform::SceneObject::Create(name);
        child.AddComponent<Platform::RectTransform>();
        child.SetParent(&canvas, false);
        child.AddComponent<Tovel::ConstantID>().constantID = id;
        return child.AddComponent<Platform::UiText>();
    }

    Platform::UiText* speakerText = nullptr;
    Platform::UiText* lineText = nullptr;
    Tovel::NPC* talker = nullptr;
};

TEST_F(CanvasSubtitleTest, TheWholeLineIsLaidOutWhileItRevealsAndTheNameTakesTheSpeakersColour) {
    KickStarter::dialog()->StartDialog(talker, "Hold fast.");
    Step(2);
    ASSERT_TRUE(Tovel::PlayerMenus::GetMenuWithName("Subtitles")->IsOn());
    EXPECT_EQ(lineText->text, "Hold fast.") << "the whole line, so that its words stay put";
    EXPECT_GE(lineText->visibleCharacters, 0);
    // "Hold fast." has ten characters, so a count from 0 to 9 means that the reveal is still under
    // way.
    EXPECT_LT(lineText->visibleCharacters, 10) << "only what has scrolled in shows";
    EXPECT_EQ(speakerText->color, talker->speechColor);
    EXPECT_EQ(speakerText->text, "船長");

    // The language changes while the line is still up, so the name has to be looked up again in a
    // menu that is already on.
    Tovel::Options::SetLanguage(1);
    Step();
    EXPECT_EQ(speakerText->text, "Captain") << "the name follows the language by its own line";
}

} // namespace
