/*
 * Checks that the main camera's shake, attached camera, transition and split screen survive a
 * round trip through a PlayerData record. The tests set up a state, save it, usually change or
 * stop it, and load it back. Cameras are recorded by number, so those to be found again are made
 * with Saveable, which gives them a ConstantID.
 */
#include "camera_fixture.h"
#include "core/vund_game.h"
#include "save/constant_id.h"
#include "save/player_data.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class CameraSaveTest : public Testing::CameraFixture {
protected:
    _Camera& Saveable(const std::string& name, Platform::Vector3 position, int id) {
        _Camera& camera = AddCamera(name, position);
        camera.Owner().AddComponent<ConstantID>().constantID = id;
        return camera;
    }
};

TEST_F(CameraSaveTest, ARunningShakeIsSavedDecayedAndRestartsWithItsFullDuration) {
    _Camera& a = Saveable("A", {0, 0, -10}, 11);
    main->SetGameCamera(&a);
    main->Shake(1.0f, 2.0f, CameraShakeEffect::Rotate);
    Frame(0.1);
    Frame(1.0);
    PlayerData record;
    main->SaveData(record);
    // After 1.1 of 2 seconds the intensity has decayed to 1 - 0.55 = 0.45, while the duration is
    // saved whole.
    EXPECT_NEAR(record.shakeIntensity, 1.0f - 1.1f / 2.0f, 1e-3f);
    EXPECT_EQ(record.shakeDuration, 2.0f);
    EXPECT_EQ(record.gameCamera, 11);
    EXPECT_EQ(record.lastNavCamera, 0) << "no gameplay camera was recorded: no camera, not a crash";

    main->StopShaking();
    main->LoadData(record);
    EXPECT_TRUE(main->IsShaking());
    // Only 0.9 seconds of the first shake were left, so still shaking after 1.5 shows that the
    // full 2 seconds began again.
    Frame(1.5);
    EXPECT_TRUE(main->IsShaking());
}

TEST_F(CameraSaveTest, LoadingTheSameCameraWithoutSnappingLetsItsTransitionGoOn) {
    _Camera& a = Saveable("A", {0, 0, -10}, 11);
    _Camera& b = Saveable("B", {10, 0, -10}, 12);
    main->SetGameCamera(&a);
    main->SetGameCamera(&b, 1.0f);
    Frame(0.2);
    PlayerData record;
    main->SaveData(record);
    main->LoadData(record, false);
    EXPECT_TRUE(main->IsInTransition());
    // Snapping ends the transition within the call: the position is read with no frame in between.
    main->LoadData(record, true);
    EXPECT_FALSE(main->IsInTransition());
    EXPECT_FLOAT_EQ(MainPosition().x, 10.0f);
}

TEST_F(CameraSaveTest, ASplitComesBackAndOneWhoseSecondCameraIsGoneStaysWhole) {
    _Camera& a = Saveable("A", {0, 0, -10}, 11);
    _Camera& b = Saveable("B", {10, 0, -10}, 12);
    main->SetSplitScreen(&a, &b, CameraSplitOrientation::Vertical, true, 0.4f, 0.6f);
    PlayerData record;
    main->SaveData(record);
    EXPECT_TRUE(record.splitIsVertical);
    EXPECT_EQ(record.splitCameraID, 12);
    main->RemoveSplitScreen();

    main->LoadData(record);
    EXPECT_TRUE(main->IsSplitScreen());
    EXPECT_NEAR(main->GetSplitScreenRect(true).width, 0.4f, 1e-5f);

    // No camera has the number 99. The split from the load before is still on, so this load also
    // has to end it.
    record.splitCameraID = 99;
    main->LoadData(record);
    EXPECT_FALSE(main->IsSplitScreen());
}

} // namespace
