/*
 * Hooks two callbacks into the device's push client on the first frame and clears them on
 * destruction; each delivery in between ends as one log line. `subscribed` ties the two ends
 * together, so that teardown touches the client only if this object hooked it.
 */
#include "game/services/push_notification_manager.h"

#include "platform/device/device_service.h"
#include "platform/device/push_client.h"

namespace Quorrin {

void PushNotificationManager::Describe(Platform::Type<PushNotificationManager>&) {}
DEFINE_TYPE(PushNotificationManager)

PushNotificationManager::~PushNotificationManager() = default;

void PushNotificationManager::OnFirstFrame() {
    Platform::PushClient* client = Platform::DeviceService::Current().pushClient;
    // With no push client `subscribed` stays false, and the later `Unsubscribe` returns at once.
    if (!client) {
        return;
    }
    // Both callbacks capture a bare `this`, so they must be cleared before this object goes;
    // `OnDestroy` does that.
    client->tokenReceived = [this](const std::string& token) {
        OnTokenReceived(token);
    };
    client->messageReceived = [this](const Platform::PushMessage& message) {
        OnMessageReceived(message);
    };
    subscribed = true;
}

// The token identifies the device, so only its arrival is written down.
void PushNotificationManager::OnTokenReceived(const std::string&) {
    Platform::Log::Info("Received a registration token");
}

void PushNotificationManager::OnMessageReceived(const Platform::PushMessage& message) {
    Platform::Log::Info("Received a new message from: {}", message.from);
}

void PushNotificationManager::OnDestroy() {
    Unsubscribe();
}

void PushNotificationManager::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    // The client is looked up again, not kept from the first frame; the flag falls even when there
    // is none now.
    if (Platform::PushClient* client = Platform::DeviceService::Current().pushClient) {
        client->tokenReceived = nullptr;
        client->messageReceived = nullptr;
    }
    subscribed = false;
}

} // namespace Quorrin
