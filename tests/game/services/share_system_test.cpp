/*
 * Exercises a share from its request to the text that reaches the device's share sheet, stepping
 * frames by hand so that every stage can be checked. The fixture builds what a share reads: a
 * variable, three speech lines, an inventory item, a constant for the maximum and a tagged camera.
 * A request moves the status from Ready to ScreenShotDone and back to Wait, one step for each
 * move. Tests that want a finished share therefore step at least two frames before they look at
 * the sheet.
 */
#include "game/services/services_fixture.h"
#include "game/services/share_system.h"

#include "core/kick_starter.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using Platform::LogLevel;

// Builds a speech line with just an id and a text; the other fields keep their defaults.
Tovel::SpeechLine Line(int id, std::string text) {
    Tovel::SpeechLine line;
    line.lineID = id;
    line.text = std::move(text);
    return line;
}

class ShareSystemTest : public ServicesTest {
protected:
    ShareSystemTest() {
        variablesManager->vars = {Integer(ShareSystem::VARIABLE_ID_VK, 16)};
        // The doubled backslash puts a backslash and an n in the text, not a line break. The tests
        // expect a real break in what is shared, so the conversion is covered too.
        speechManager->lines = {Line(ShareSystem::LINE_ID_SHARE_RESULT, "VK {0}\\nso far"),
                                Line(ShareSystem::LINE_ID_SHARE_RESULT_COMPLETE, "All {0} VK"),
                                Line(ShareSystem::LINE_ID_SHARE_GET_DISK, "Found {0}")};
        auto disk = std::make_shared<Tovel::InvItem>();
        disk->id = 7;
        disk->label = "Foghorn";
        inventoryManager->items = {disk};
        AddScene("Result");
        Start("Result");
        Tovel::KickStarter::runtimeLanguages()->LoadAssetBundle(0);

        Platform::SceneObject& layout = Object("ShareLayout");
        share = &layout.AddComponent<ShareSystem>();
        share->rawImage = &layout.AddComponent<Platform::RawImage>();
        auto& constants = layout.AddComponent<Tovel::Variables>();
        // The maximum is 17 while the variable starts at 16, so an untouched fixture gives the
        // ordinary result line, one short of the complete one.
        constants.vars = {Integer(ShareSystem::CONSTANT_ID_VK_MAX, 17)};
        share->constantVariables = &constants;
        Platform::SceneObject& camera = Object("ShareCamera");
        camera.tag = ShareSystem::ShareCameraTag;
        camera.AddComponent<Platform::Camera>();
    }

    // Copies out just the texts, in the order they were shared, so that a test can compare the
    // whole history at once.
    std::vector<std::string> Shared() {
        std::vector<std::string> texts;
        for (const auto& shared : device.shareSheet.shared) {
            texts.push_back(shared.text);
        }
        return texts;
    }

    // Not owned: the component belongs to the ShareLayout object made in the constructor.
    ShareSystem* share = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ShareSystemTest, AShareCapturesAtTheFramesEndAndGoesOutAfterTheShareCameraHasDrawn) {
    // The before-callback runs inside the call itself, ahead of any frame. The after-callback
    // waits for the second step, when the sheet opens.
    share->ShareResult([this] { calls.push_back("before"); }, [this] { calls.push_back("after"); });
    EXPECT_EQ(calls, std::vector<std::string>{"before"});
    EXPECT_EQ(share->Status(), ShareSystem::ProcessStatus::Ready);
    Step();
    EXPECT_EQ(share->Status(), ShareSystem::ProcessStatus::ScreenShotDone);
    EXPECT_TRUE(share->rawImage->texture) << "the capture is shown in the layout";
    EXPECT_TRUE(device.shareSheet.shared.empty());
    Step();
    EXPECT_EQ(share->Status(), ShareSystem::ProcessStatus::Wait);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
    ASSERT_EQ(Shared(), std::vector<std::string>{"VK 16\nso far"});
    EXPECT_EQ(device.shareSheet.shared.front().subject, "");
}

TEST_F(ShareSystemTest, ASecondShareWhileOneIsUnderWayIsIgnoredWithItsCallbacks) {
    // The share is under way until its sheet opens, its own after-callback included.
    share->Share("first", {}, [this] {
        calls.push_back("first after");
        // This request comes from inside the first share's after-callback, when the status is not
        // yet back to Wait, so it is dropped and its callback never runs.
        share->Share("from after", [this] { calls.push_back("from after before"); }, {});
    });
    Step();
    share->Share(
        "second", [this] { calls.push_back("second before"); }, [this] { calls.push_back("second after"); });
    // Three more steps leave room for a wrongly queued share to finish and show up in the lists.
    Step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"first after"});
    EXPECT_EQ(Shared(), std::vector<std::string>{"first"});
    EXPECT_EQ(share->Status(), ShareSystem::ProcessStatus::Wait);
}

TEST_F(ShareSystemTest, TheResultTextTurnsToTheCompleteLineAtTheMaximum) {
    // One below, at and above the maximum of 17. Two steps finish each share, without which the
    // next request would be ignored as one made too early.
    for (int counter : {16, 17, 18}) {
        Tovel::GlobalVariables::SetIntegerValue(ShareSystem::VARIABLE_ID_VK, counter);
        share->ShareResult({}, {});
        Step(2);
    }
    EXPECT_EQ(Shared(), (std::vector<std::string>{"VK 16\nso far", "All 17 VK", "All 18 VK"}));
}

TEST_F(ShareSystemTest, OnlyTheShareCameraEndsAShare) {
    Platform::SceneObject& other = Object("Other");
    other.AddComponent<Platform::Camera>().depth = 5.0f;
    Platform::SceneObject* shareCamera = runtime().Find("ShareCamera");
    // With the share camera off, the other camera is the one left active. Three steps pass without
    // the share going out, and it ends one step after the share camera returns.
    shareCamera->SetActive(false);
    share->Share("held", {}, {});
    Step(3);
    EXPECT_TRUE(device.shareSheet.shared.empty());
    EXPECT_EQ(share->Status(), ShareSystem::ProcessStatus::ScreenShotDone);
    shareCamera->SetActive(true);
    Step();
    EXPECT_EQ(Shared(), std::vector<std::string>{"held"});
}

TEST_F(ShareSystemTest, TheDiskShareNamesTheSelectedDisk) {
    // The id 7 is that of the Foghorn item in the fixture, whose label fills the {0} of the disk
    // line.
    Tovel::KickStarter::runtimeInventory()->Add(7, 1, true);
    share->ShareGetDisk({}, {});
    Step(2);
    EXPECT_EQ(Shared(), std::vector<std::string>{"Found Foghorn"});
}

TEST_F(ShareSystemTest, AShareWithoutItsDataIsLoggedAndNothingGoesOut) {
    // Nothing was added to the inventory here, so the request fails before its before-callback.
    // The status stays at Wait, which lets the next request be judged on its own missing
    // constants.
    fixture.log.Expect(LogLevel::Error, "no selected disk");
    share->ShareGetDisk([this] { calls.push_back("before"); }, {});
    share->constantVariables = nullptr;
    fixture.log.Expect(LogLevel::Error, "no VK maximum");
    share->ShareResult([this] { calls.push_back("before"); }, {});
    Step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(device.shareSheet.shared.empty());
    EXPECT_EQ(share->Status(), ShareSystem::ProcessStatus::Wait);
}

} // namespace
} // namespace Quorrin::Testing
