#pragma once
/// The device's push-messaging client: a check that its service can run here, then a registration token
/// and messages as the service delivers them.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class PushCheckResult { Available, Missing, Disabled, NeedsUpdate, Failed };

struct PushMessage {
    /// Who sent it, as the service names them.
    std::string from;
    std::vector<std::pair<std::string, std::string>> data;
};

class PushClient {
public:
    virtual ~PushClient() = default;

    /// Checks that the service can work on this device. `done` gets the answer once it is known, which
    /// may be later and on another thread.
    virtual void CheckDependencies(std::function<void(PushCheckResult)> done) = 0;

    /// Called as the service delivers a registration token. The token identifies the device: keep it out
    /// of logs.
    std::function<void(const std::string& token)> tokenReceived;
    std::function<void(const PushMessage& message)> messageReceived;
};

/// A desktop has no push service: the check passes and nothing is ever delivered.
class DesktopPushClient final : public PushClient {
public:
    void CheckDependencies(std::function<void(PushCheckResult)> done) override;
};

/// Answers the check as told, at once or when the test says, and delivers what the test hands it.
class FakePushClient final : public PushClient {
public:
    void CheckDependencies(std::function<void(PushCheckResult)> done) override;
    /// Answers a check held back by `holdCheck`.
    void FinishCheck();
    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);

    PushCheckResult result = PushCheckResult::Available;
    bool holdCheck = false;

private:
    std::function<void(PushCheckResult)> waiting;
};

} // namespace Platform
