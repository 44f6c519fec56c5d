/*
 * Checks how a service component keeps a single instance, and how a coroutine waits for a tween.
 * The instance tests load scenes that hold two, one or no copies and ask which component survives.
 * The tween test steps time by hand and records the order of the callback and the resumed routine.
 */
#include "game/services/bgm_controller.h"
#include "game/services/push_notification_manager.h"
#include "game/services/services_fixture.h"
#include "game/services/tween_ext.h"

#include "platform/scene/tween.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using Platform::LogLevel;

class SingletonTest : public ServicesTest {
protected:
    // Room holds two copies, with First added before Second, so First's component becomes the
    // instance. Hall is empty, for loading away from Room and for finding no instance.
    SingletonTest() {
        AddScene("Room", [](Platform::Scene& scene) {
            auto first = std::make_unique<Platform::SceneObject>();
            first->name = "First";
            first->AddComponent<PushNotificationManager>();
            scene.AddRoot(std::move(first));
            auto second = std::make_unique<Platform::SceneObject>();
            second->name = "Second";
            second->AddComponent<PushNotificationManager>();
            scene.AddRoot(std::move(second));
        });
        AddScene("Hall");
    }
};

TEST_F(SingletonTest, AMissingInstanceIsLoggedOnEveryCall) {
    Start("Hall");
    // The expectation is set anew before the second call, because a failed lookup logs again and
    // is not remembered.
    fixture.log.Expect(LogLevel::Error, "Quorrin.BGMController is nothing.");
    EXPECT_EQ(BGMController::Instance(), nullptr);
    fixture.log.Expect(LogLevel::Error, "Quorrin.BGMController is nothing.");
    EXPECT_EQ(BGMController::Instance(), nullptr);
}

TEST_F(SingletonTest, TheFirstCreatedStaysAcrossLoadsAndALaterCopyLosesOnlyItsComponent) {
    Start("Room");
    // A Ref can be tested after the object is gone, which the survival check below relies on. The
    // plain pointer to Second is not used again once Hall is loaded.
    Platform::Ref<Platform::SceneObject> first = runtime().Find("First");
    Platform::SceneObject* second = runtime().Find("Second");
    ASSERT_TRUE(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PushNotificationManager::Instance(), first->GetComponent<PushNotificationManager>());
    EXPECT_EQ(second->GetComponent<PushNotificationManager>(), nullptr);
    EXPECT_TRUE(first->GetScene()->IsPersistent());

    runtime().Scenes().LoadScene("Hall");
    Step();
    EXPECT_TRUE(first);
    EXPECT_EQ(runtime().Find("Second"), nullptr);

    // Coming back places a fresh copy, which finds the survivor and removes itself.
    runtime().Scenes().LoadScene("Room");
    Step();
    EXPECT_EQ(runtime().FindComponents<PushNotificationManager>().size(), 1u);
    EXPECT_EQ(PushNotificationManager::Instance()->OwnerPointer(), first.Get());
}

/// A routine that awaits a tween and notes the order of what happens.
class Awaiting : public Platform::Component {
    DESCRIBED(Awaiting, Platform::Component)
public:
    // Takes the tween by value, so the coroutine keeps its own handle while suspended.
    Platform::Task<> Wait(Platform::Tween tween) {
        co_await TweenExt::GetAwaiter(tween);
        order.push_back("resumed");
    }
    std::vector<std::string> order;
};
void Awaiting::Describe(Platform::Type<Awaiting>&) {}
DEFINE_TYPE(Awaiting)

TEST_F(SingletonTest, AnAwaitedTweenResumesAfterItsOwnCompletionCallback) {
    Start("Hall");
    auto& waiter = Object("Waiter").AddComponent<Awaiting>();
    float value = 0.0f;
    Platform::Tween fade =
        Platform::TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    fade.OnComplete([&] { waiter.order.push_back("callback"); });
    waiter.StartTask(waiter.Wait(fade));
    // Ten steps of 0.04 make 0.4 seconds, short of the tween's 0.5. The next ten reach 0.8, so the
    // completion falls within them.
    fixture.Step(10, 0.04);
    EXPECT_TRUE(waiter.order.empty());
    fixture.Step(10, 0.04);
    EXPECT_EQ(waiter.order, (std::vector<std::string>{"callback", "resumed"}));
}

} // namespace
} // namespace Quorrin::Testing
