#pragma once
/// Registers the device with the push-messaging service and writes what it delivers to the log: that a
/// registration token arrived (never the token), and who sent a message. Nothing is shown or stored.

#include "game/services/singleton_component.h"

#include <string>

namespace Platform {
struct PushMessage;
}

namespace Quorrin {

class PushNotificationManager : public SingletonComponent<PushNotificationManager> {
    DESCRIBED(PushNotificationManager, SingletonComponent<PushNotificationManager>)

public:
    ~PushNotificationManager() override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const Platform::PushMessage& message);

protected:
    bool KeepAcrossSceneLoads() const override { return true; }
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool subscribed = false;
};

} // namespace Quorrin
