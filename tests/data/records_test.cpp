/*
 * Exercises the records a game keeps while it runs and in its saves: objectives, documents,
 * translated text and lines spoken once. Many tests fill the fixture's inventory or speech lists,
 * act through a runtime manager, and compare the events raised or the string written to MainData
 * or PlayerData. Several then append damaged entries to such a string and load it again, so that
 * good entries must survive beside bad ones. Where speech lines are needed, they are added before
 * a bundle load builds the manager's line map.
 */
#include "core/event_manager.h"
#include "data/translations/csv_reader.h"
#include "data_fixture.h"
#include "save/main_data.h"
#include "save/player_data.h"

using namespace Tovel;

namespace {

class RecordsTest : public Testing::DataFixture {
protected:
    // The inventory's shared pointer keeps the objective alive, so the returned reference stays
    // valid after the function ends and while the vector grows.
    Objective& AddObjective(int id) {
        auto objective = std::make_shared<Objective>();
        objective->ID = id;
        objective->title = "目標";
        inventory.objectives.push_back(objective);
        return *objective;
    }
    Document& AddDocument(int id, bool remember = false) {
        auto document = std::make_shared<Document>(id);
        document->rememberLastOpenPage = remember;
        inventory.documents.push_back(document);
        return *document;
    }
};

TEST_F(RecordsTest, ObjectivesAnnounceRealChangesAndLockWhenComplete) {
    AddObjective(3);
    AddObjective(7);
    std::vector<std::pair<int, int>> updates;
    EventManager::OnObjectiveUpdate->Subscribe([&](Objective* objective, ObjectiveState* state) {
        updates.emplace_back(objective->ID, state ? state->ID : -1);
    });
    objectives->SetObjectiveState(3, 0);
    // The same state again is no change and raises no event. After Complete, the return to state 0
    // is refused too, which leaves {3, 0} and {3, 1} for this objective.
    objectives->SetObjectiveState(3, 0);
    objectives->SetObjectiveState(3, ObjectiveStateType::Complete);
    objectives->SetObjectiveState(3, 0);
    // Objective 7 has no state 5, so subscribers get a null state, noted here as -1. The number is
    // still stored and saved as 7:5.
    objectives->SetObjectiveState(7, 5);
    game.log.Expect(Platform::LogLevel::Warning,
                    "Cannot set the state of objective 8 because that ID does not exist!");
    objectives->SetObjectiveState(8, 0);
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {7, -1}}));
    EXPECT_EQ(objectives->GetObjectiveState(3)->ID, 1);

    MainData main;
    objectives->SaveGlobalObjectives(main);
    EXPECT_EQ(main.globalObjectivesData, "3:1|7:5");
    // None of the added entries is usable: 7 has no state, 1:2:3 has too many parts, 99 names no
    // objective, and x:y has no numbers.
    main.globalObjectivesData += "|7|1:2:3|99:0|x:y";
    objectives->AssignGlobalObjectives(main);
    EXPECT_EQ(RuntimeObjectives::RecordObjectiveData(objectives->globalObjectiveInstances), "3:1|7:5");
}

TEST_F(RecordsTest, DocumentsOpenCloseAndRoundTripTheirPlayerRecord) {
    Document& memo = AddDocument(4, true);
    AddDocument(9);
    std::vector<std::string> events;
    EventManager::OnOpenDocument->Subscribe(
        [&](Document* d) { events.push_back("open " + std::to_string(d->ID)); });
    EventManager::OnCloseDocument->Subscribe(
        [&](Document* d) { events.push_back("close " + std::to_string(d->ID)); });
    documents->OpenDocument(4);
    // Opening the document that is already open does nothing, and opening 9 closes 4 first, since
    // one document is active at a time.
    documents->OpenDocument(4);
    documents->OpenDocument(9);
    EXPECT_EQ(events, (std::vector<std::string>{"open 4", "close 4", "open 9"}));

    documents->AddToCollection(memo);
    documents->AddToCollection(memo);
    documents->AddToCollection(*inventory.GetDocument(9));
    documents->SetLastOpenPage(memo, 3);
    PlayerData record;
    documents->SavePlayerDocuments(record);
    EXPECT_EQ(record.collectedDocumentData, "4|9");
    EXPECT_EQ(record.lastOpenDocumentPagesData, "4:3");
    EXPECT_EQ(record.activeDocumentID, 9);

    documents->ClearCollection();
    // A repeated ID keeps its later page, so document 4 ends on 5. The rest is dropped: nonsense
    // has no separator, 2 is not in the inventory, and -1 is no document's ID.
    record.lastOpenDocumentPagesData = "4:3|4:5|nonsense|2:1|-1:4";
    record.collectedDocumentData += "|x|-3";
    documents->AssignPlayerDocuments(record);
    EXPECT_EQ(documents->collectedDocuments, (std::vector<int>{4, 9}));
    EXPECT_EQ(documents->GetLastOpenPage(memo), 5);
    EXPECT_EQ(documents->lastOpenPages.size(), 1u);
    // A pointer to an empty list lets nothing through, although two documents are collected.
    std::vector<int> none;
    EXPECT_TRUE(documents->GetCollectedDocumentIDs(&none).empty());
}

TEST_F(RecordsTest, TranslatableIndexesOutsideTheTextsGiveNothing) {
    Document& memo = AddDocument(4);
    memo.pages.emplace_back(12, "Page one");
    InvItem item;
    item.label = "Disk";
    auto property = std::make_shared<InvVar>();
    property->textVal = "Blue";
    property->textValLineID = 30;
    item.vars.push_back(property);
    std::vector<ITranslatable*> records{&memo, &item};
    for (ITranslatable* record : records) {
        // Index 1 is the document's first page and the item's first property, with line IDs 12 and
        // 30. Index 2 is therefore already past the end of both.
        EXPECT_EQ(record->GetTranslationID(1), record == &memo ? 12 : 30);
        for (int index : {-1, -2, 2, 9}) {
            EXPECT_EQ(record->GetTranslatableString(index), "") << index;
            EXPECT_EQ(record->GetTranslationID(index), -1) << index;
        }
    }
}

TEST_F(RecordsTest, ATranslationGridReplacesOrAddsALanguage) {
    speech.lines.emplace_back(5, "", "", "Hello", 1, Tovel_TextType::Speech, false);
    speech.lines.emplace_back(6, "", "", "Bye", 1, Tovel_TextType::Speech, false);
    speech.languages = {"English", "Japanese"};
    languages->OnInitPersistentEngine();
    languages->LoadAssetBundle(0);
    game.log.Expect(Platform::LogLevel::Warning, "Error importing translation (ID:abc) on row #2.");
    // Row 0 is the header, so abc stands on row 2. Bars part the cells, which lets the comma stay
    // in the text, and [break] turns into a newline.
    std::string grid = "ID|Text\r\n5|こんにちは, 世界[break]!\nabc|x\n\n6|";
    languages->ImportRuntimeTranslation(grid, "file", "Japanese", 1, true, false);
    EXPECT_EQ(languages->GetTranslation("Hello", 5, 1), "こんにちは, 世界\n!");
    EXPECT_EQ(languages->GetTranslation("Bye", 6, 1), "Bye") << "an empty cell is ignored when asked";

    game.log.Expect(Platform::LogLevel::Warning, "Error importing translation (ID:abc) on row #2.");
    languages->ImportRuntimeTranslation(grid, "file", "Français", 1, false, false);
    EXPECT_EQ(languages->Languages().size(), 3u);
    EXPECT_EQ(languages->GetTranslation("Bye", 6, 2), "");

    game.log.Expect(Platform::LogLevel::Warning,
                    "does not have enough columns - searching for column index 2");
    // The grid has text in columns 0 and 1, so asking for column 2 leaves the earlier Japanese
    // text as it was.
    languages->ImportRuntimeTranslation(grid, "file", "Japanese", 2, false, false);
    EXPECT_EQ(languages->GetTranslation("Hello", 5, 1), "こんにちは, 世界\n!");

    // A rebuild of the line map keeps what was imported.
    speech.referenceSpeechFiles = ReferenceSpeechFiles::ByDirectReference;
    languages->LoadAssetBundle(2);
    EXPECT_EQ(languages->GetTranslation("Hello", 5, 1), "こんにちは, 世界\n!");
    EXPECT_EQ(languages->GetTranslation("Hello", 5, 2), "こんにちは, 世界\n!");
}

TEST_F(RecordsTest, DamagedGridsAreReadAsFarAsTheyGo) {
    game.log.Expect(Platform::LogLevel::Warning, "Error importing translation (ID:2147483648) on row #1.");
    game.log.Expect(Platform::LogLevel::Warning, "Error importing translation (ID:ID) on row #1.");
    // The length 4 keeps the zero byte and the x after it, which a plain C string would cut off.
    // 2147483648 is one above the largest 32-bit int, so it cannot be read as an ID.
    for (std::string damaged : std::vector<std::string>{"", "|||", "\n\n\r", "ID", "1|", "|a\n",
                                                        std::string("9|\0x", 4), "2147483648|x"}) {
        CsvGrid grid = CSVReader::SplitCsvGrid(damaged);
        EXPECT_GE(grid.Columns(), 1);
        languages->ProcessTranslationFile(1, "ID|Text\n" + damaged, 0, false);
    }
}

TEST(TranslationGrid, OneWideRecordAmongManyShortOnesCostsOnlyItsOwnCells) {
    // As a full rectangle this grid would be 20,001 by 20,002 cells, gigabytes from 40 kilobytes of text.
    std::string text = std::string(20000, '|') + "x" + std::string(20000, '\n') + "last|cell";
    CsvGrid grid = CSVReader::SplitCsvGrid(text);
    // 20,000 bars make 20,001 cells and 20,000 newlines make 20,001 lines; both counts come out
    // one higher. At takes the column first, then the row.
    EXPECT_EQ(grid.Columns(), 20002);
    EXPECT_EQ(grid.Rows(), 20002);
    ASSERT_NE(grid.At(20000, 0), nullptr);
    EXPECT_EQ(*grid.At(20000, 0), "x");
    // A cell beyond the end of its own row is null even when another row reaches that column, so
    // callers must check before reading. An empty line still has one empty cell, as row 5 shows.
    EXPECT_EQ(grid.At(20000, 1), nullptr);
    ASSERT_NE(grid.At(1, 20000), nullptr);
    EXPECT_EQ(*grid.At(1, 20000), "cell");
    EXPECT_EQ(grid.At(2, 20000), nullptr);
    ASSERT_NE(grid.At(0, 5), nullptr);
    EXPECT_EQ(*grid.At(0, 5), "");
}

TEST_F(RecordsTest, ALanguageWithoutAFlagReadsLeftToRight) {
    speech.languages = {"العربية", "English", "日本語"};
    speech.languageIsRightToLeft = {true};
    languages->OnInitPersistentEngine();
    EXPECT_TRUE(languages->LanguageReadsRightToLeft(0));
    EXPECT_FALSE(languages->LanguageReadsRightToLeft(2));
    EXPECT_FALSE(languages->LanguageReadsRightToLeft("日本語"));
    EXPECT_TRUE(languages->LanguageReadsRightToLeft(7)) << "past the list, as language 0";
    // A grid with nothing but a header still sets the direction of its language. Setting the flag
    // of language 2 must leave language 1, which had none, reading left to right.
    languages->ImportRuntimeTranslation("ID|Text\n", "file", "日本語", 1, false, true);
    EXPECT_TRUE(languages->LanguageReadsRightToLeft(2));
    EXPECT_FALSE(languages->LanguageReadsRightToLeft(1));
}

TEST_F(RecordsTest, OnceOnlyLinesStaySpokenAcrossASave) {
    speech.lines.emplace_back(12, "", "", "Once", 0, Tovel_TextType::Speech, false);
    speech.lines.back().onlyPlaySpeechOnce = true;
    languages->LoadAssetBundle(0);
    EXPECT_TRUE(languages->MarkLineAsSpoken(12));
    EXPECT_FALSE(languages->MarkLineAsSpoken(12));
    MainData main;
    languages->SaveMainData(main);
    // The saved IDs are parted by colons. Loading drops x and -4, and 12, which the manager still
    // holds, must not be listed twice.
    main.spokenLinesData += ":x:-4";
    languages->LoadMainData(main);
    EXPECT_EQ(languages->spokenOnceSpeechLineIDs, (std::vector<int>{12}));
    EXPECT_FALSE(languages->MarkLineAsSpoken(12));
}

} // namespace

namespace {

TEST_F(RecordsTest, AnotherPlayersObjectivesAreKeptInItsRecord) {
    settings.playerSwitching = PlayerSwitching::Allow;
    AddObjective(3).perPlayer = true;
    AddObjective(7).perPlayer = true;
    auto record = saves->GetOrCreatePlayerData(2);
    record->playerObjectivesData = "3:0";
    objectives->SetObjectiveStateForPlayer(7, 0, 2);
    // Player 2 is not active, so the change goes into that player's saved string: the entry for 3
    // is replaced where it stands, ahead of 7.
    objectives->SetObjectiveStateForPlayer(3, 1, 2);
    EXPECT_EQ(record->playerObjectivesData, "3:1|7:0");
    EXPECT_EQ(objectives->GetObjectiveState(7, 2)->ID, 0);
    EXPECT_EQ(objectives->GetObjective(7), nullptr) << "the active player's list is untouched";
}

} // namespace
