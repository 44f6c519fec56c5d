/*
 * Drives the removal of a conversation add-on frame by frame. Removal requests run as tasks on a
 * separate menu component, while the add-on itself allows, cancels or carries them out. SetUp
 * makes one living add-on; the tests then call its removal methods in a given order and step
 * frames in between, since that order decides the outcome. Results are read from a counter in the
 * fixture and from a Ref to the add-on, because both outlive the object under test.
 */
#include "game/features/conversation_event.h"
#include "game/features/feature_fixture.h"

#include "platform/scene/scene_object.h"

namespace Quorrin::Testing {
namespace {

using namespace Platform;

/// Counts its closings, which take `closeSeconds`.
class CountingEvent : public ConversationEvent {
    DESCRIBED(CountingEvent, ConversationEvent)

public:
    /// Kept by the test, since the add-on goes with its closing.
    int* closings = nullptr;
    float closeSeconds = 0.0f;

protected:
    Task<> OnRemove() override {
        (*closings)++;
        // At the default of zero the closing ends without suspending; a positive value holds the
        // add-on in its closing state across frames.
        if (closeSeconds > 0.0f) {
            co_await Seconds(closeSeconds);
        }
    }
};
void CountingEvent::Describe(Type<CountingEvent>&) {}
DEFINE_TYPE(CountingEvent)

/// Starts the removals, as the conversation menu does.
class ClosingMenu : public Component {
    DESCRIBED(ClosingMenu, Component)
};
void ClosingMenu::Describe(Type<ClosingMenu>&) {}
DEFINE_TYPE(ClosingMenu)

class ConversationEventTest : public FeatureTest {
protected:
    void SetUp() override {
        StartMain();
        menu = &SceneObject::Create("Menu").AddComponent<ClosingMenu>();
        addOn = &SceneObject::Create("AddOn").AddComponent<CountingEvent>();
        addOn->closings = &closings;
        handle = addOn;
    }
    // The Ref is tested first because it empties once the add-on is destroyed. A destruction that
    // is only requested already counts as gone.
    bool Alive() const { return handle && !handle->Owner().DestroyRequested(); }

    ClosingMenu* menu = nullptr;
    int closings = 0;
    CountingEvent* addOn = nullptr;
    Ref<CountingEvent> handle;
};

TEST_F(ConversationEventTest, ARemovableAddOnGoesOnTheNextFrameUnlessTheMenuReopensFirst) {
    addOn->Removable();
    menu->StartTask(addOn->Remove());
    // The cancel comes after the removal has started but before a frame passes, and it outweighs
    // the permission given earlier.
    addOn->CancelRemove();
    Step(2);
    EXPECT_TRUE(Alive()) << "a reopening in the closing frame keeps the add-on";
    EXPECT_EQ(closings, 0);

    menu->StartTask(addOn->Remove());
    EXPECT_TRUE(Alive()) << "the removal waits a frame even for a removable add-on";
    Step();
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(handle.Empty());
}

TEST_F(ConversationEventTest, ARemovalWaitsForTheAddOnToAllowIt) {
    menu->StartTask(addOn->Remove());
    Step(5);
    EXPECT_TRUE(Alive());
    addOn->Removable();
    Step(2);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(handle.Empty());
}

TEST_F(ConversationEventTest, ACancelledRemovalEndsAndALaterAllowanceRemovesNothing) {
    menu->StartTask(addOn->Remove());
    Step();
    addOn->CancelRemove();
    Step();
    addOn->Removable();
    Step(3);
    EXPECT_TRUE(Alive());
    EXPECT_EQ(closings, 0);
}

TEST_F(ConversationEventTest, OnlyThePlainRemovalClearsAnEarlierCancel) {
    addOn->Removable();
    addOn->CancelRemove();
    menu->StartTask(addOn->RemoveUnlessCancelled());
    Step(3);
    EXPECT_TRUE(Alive()) << "the closing pass keeps a cancel that came in since it began";

    menu->StartTask(addOn->Remove());
    Step(2);
    EXPECT_TRUE(handle.Empty());
}

TEST_F(ConversationEventTest, ASecondClosingDoesNotCloseAgain) {
    addOn->closeSeconds = 1.0f;
    addOn->Removable();
    menu->StartTask(addOn->Remove());
    // Two frames carry the removal past its one-frame wait and into the one-second closing, so the
    // next request arrives in the middle of it.
    Step(2);
    ASSERT_TRUE(addOn->IsClosing());
    menu->StartTask(addOn->Remove());
    StepSeconds(1.5);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(handle.Empty());
}

TEST_F(ConversationEventTest, AnAddOnDestroyedWhileItsRemovalWaitsEndsTheRemovalQuietly) {
    menu->StartTask(addOn->Remove());
    // The waiting task runs on the menu, so it outlives the add-on and resumes with its target
    // gone.
    addOn->Owner().Destroy();
    Step(3);
    EXPECT_TRUE(handle.Empty());
}

} // namespace
} // namespace Quorrin::Testing
