/*
 * Delivers tokens and messages through the fake device's push client and reads the log to see what
 * the manager heard. The manager listens from its first frame until it is destroyed.
 */
#include "game/services/push_notification_manager.h"
#include "game/services/services_fixture.h"

#include "platform/device/push_client.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

class PushNotificationTest : public ServicesTest {
protected:
    PushNotificationTest() {
        AddScene("Title");
        Start("Title");
    }
};

TEST_F(PushNotificationTest, DeliveriesAfterTheFirstFrameAreLoggedWithoutTheToken) {
    Object("Push").AddComponent<PushNotificationManager>();
    device.pushClient.DeliverToken("early-token");
    // Adding the component is not enough to start it listening, so this delivery goes unheard.
    EXPECT_TRUE(fixture.log.Messages().empty()) << "nothing is listening before the first frame";
    Step();
    device.pushClient.DeliverToken("device-token-123");
    device.pushClient.DeliverMessage({"abc", {}});
    EXPECT_TRUE(fixture.log.Contains("Received a registration token"));
    EXPECT_TRUE(fixture.log.Contains("Received a new message from: abc"));
    // The log must say that a token came without giving its value, so each message is searched for
    // the whole token.
    for (const Platform::LogMessage& message : fixture.log.Messages()) {
        EXPECT_EQ(message.text.find("device-token-123"), std::string::npos) << "the token stays out of logs";
    }
}

TEST_F(PushNotificationTest, ADestroyedManagerNoLongerListens) {
    Platform::SceneObject& push = Object("Push");
    push.AddComponent<PushNotificationManager>();
    Step();
    Platform::DestroyNow(&push);
    // Emptied so that the last check sees just what is logged after the manager has gone.
    fixture.log.Clear();
    device.pushClient.DeliverMessage({"late", {}});
    // The handler itself must be taken off the client; one left behind would be called for an
    // object that no longer exists.
    EXPECT_FALSE(device.pushClient.messageReceived);
    EXPECT_TRUE(fixture.log.Messages().empty());
}

} // namespace
} // namespace Quorrin::Testing
