/*
 * Answers the dependency check within the call on a desktop, while the fake can hold the answer
 * back and passes on tokens and messages by hand.
 */
#include "platform/device/push_client.h"

namespace Platform {

void DesktopPushClient::CheckDependencies(std::function<void(PushCheckResult)> done) {
    if (done) {
        done(PushCheckResult::Available);
    }
}

void FakePushClient::CheckDependencies(std::function<void(PushCheckResult)> done) {
    waiting = std::move(done);
    if (!holdCheck) {
        FinishCheck();
    }
}

void FakePushClient::FinishCheck() {
    auto done = std::move(waiting);
    // Cleared before the callback runs, so that a check started inside it is not wiped afterwards.
    waiting = nullptr;
    if (done) {
        done(result);
    }
}

void FakePushClient::DeliverToken(const std::string& token) {
    if (tokenReceived) {
        tokenReceived(token);
    }
}

void FakePushClient::DeliverMessage(const PushMessage& message) {
    if (messageReceived) {
        messageReceived(message);
    }
}

} // namespace Platform
