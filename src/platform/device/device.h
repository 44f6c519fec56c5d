#pragma once
/// The device's services, each behind its own narrow interface, as the runtime is handed them.

#include "platform/device/data_folder.h"
#include "platform/device/local_clock.h"
#include "platform/device/locale.h"
#include "platform/device/push_client.h"
#include "platform/device/safe_area.h"
#include "platform/device/share_sheet.h"
#include "platform/device/url_opener.h"

#include <string_view>

namespace Platform {

/// Borrowed services; whoever fills it keeps them alive for as long as the runtime runs.
struct Device {
    Locale* locale = nullptr;
    LocalClock* clock = nullptr;
    SafeArea* safeArea = nullptr;
    UrlOpener* urlOpener = nullptr;
    ShareSheet* shareSheet = nullptr;
    PushClient* pushClient = nullptr;
    DataFolder* dataFolder = nullptr;
};

/// Every service of a desktop computer.
class DesktopDevice {
public:
    DesktopDevice(std::string_view organisation, std::string_view application, std::string_view dataDir = {});
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    Device Services();

    DesktopLocale locale;
    DesktopLocalClock clock;
    DesktopSafeArea safeArea;
    DesktopUrlOpener urlOpener;
    DesktopShareSheet shareSheet{urlOpener};
    DesktopPushClient pushClient;
    DesktopDataFolder dataFolder;
};

/// Every service faked, for tests to set and read.
class FakeDevice {
public:
    FakeDevice() = default;
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    Device Services();

    FakeLocale locale;
    FakeLocalClock clock;
    FakeSafeArea safeArea;
    FakeUrlOpener urlOpener;
    FakeShareSheet shareSheet;
    FakePushClient pushClient;
    FakeDataFolder dataFolder;
};

} // namespace Platform
