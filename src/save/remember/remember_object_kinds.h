#pragma once
/// Remember kinds that keep a plain part of an object: its name, its collider or trigger, its particles,
/// and whether it is seen.

#include "save/remember/remember.h"

namespace Tovel {

class LimitVisibility;

class RememberName : public Remember {
    DESCRIBED(RememberName, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

/// The 3D collider's enabled state, or the 2D one's when there is no 3D collider.
class RememberCollider : public Remember {
    DESCRIBED(RememberCollider, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Tovel_OnOff startState = Tovel_OnOff::On;

protected:
    void OnCreate() override;
};

/// A trigger's collider; its start state turns the trigger itself on or off.
class RememberTrigger : public Remember {
    DESCRIBED(RememberTrigger, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Tovel_OnOff startState = Tovel_OnOff::On;

protected:
    void OnCreate() override;
};

class RememberParticleSystem : public Remember {
    DESCRIBED(RememberParticleSystem, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

/// The content materials of the object's renderer, by asset name in slot order. A name that no asset has
/// leaves its slot as it is.
class RememberMaterial : public Remember {
    DESCRIBED(RememberMaterial, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

/// Whether the object is seen: through its visibility limiter, else its renderer, else its canvas; with a
/// sprite fader, its fade and alpha.
class RememberVisibility : public Remember {
    DESCRIBED(RememberVisibility, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Tovel_OnOff startState = Tovel_OnOff::On;
    /// Every renderer under the object follows too.
    bool affectChildren = false;
    /// The sprite's colour is kept too, when there is no sprite fader.
    bool saveColour = false;

protected:
    void OnCreate() override;

private:
    void SetChildRenderers(bool enabled);
    Platform::Ref<LimitVisibility> limitVisibility;
};

} // namespace Tovel
