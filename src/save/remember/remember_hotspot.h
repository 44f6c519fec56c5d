#pragma once
/// Remember kinds of the things the player interacts with: a hotspot, with its buttons and name, and a
/// character, with its hotspot, placement and movement.

#include "save/remember/remember.h"

namespace Tovel {

class Hotspot;

class RememberHotspot : public Remember {
    DESCRIBED(RememberHotspot, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
    /// The hotspot on the same object, or null.
    Hotspot* OwnHotspot();

    Tovel_OnOff startState = Tovel_OnOff::On;

protected:
    void OnCreate() override;

private:
    Platform::Ref<Hotspot> ownHotspot;
};

/// A character's hotspot follows this record only when no `RememberHotspot` sits beside it.
class RememberNPC : public Remember {
    DESCRIBED(RememberNPC, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
    Hotspot* OwnHotspot();

    Tovel_OnOff startState = Tovel_OnOff::On;

protected:
    void OnCreate() override;

private:
    Platform::Ref<Hotspot> ownHotspot;
};

/// The look, use and inventory buttons of a hotspot as one text, and back.
struct HotspotButtonStates {
    static std::string Save(const Hotspot& hotspot);
    static void Load(Hotspot& hotspot, const std::string& states);
};

} // namespace Tovel
