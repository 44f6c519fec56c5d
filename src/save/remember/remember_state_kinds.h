#pragma once
/// Remember kinds that keep the state of a framework component beside them: a sound, a container's
/// contents, an object's own variables, and the parameters of an action list.

#include "save/remember/remember.h"

namespace Tovel {

/// Music is left to the main record; a sound that survives scene changes is left alone on a plain scene
/// entry, and restored only by a load.
class RememberSound : public Remember {
    DESCRIBED(RememberSound, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

class RememberContainer : public Remember {
    DESCRIBED(RememberContainer, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

class RememberVariables : public Remember {
    DESCRIBED(RememberVariables, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

class RememberActionListParameters : public Remember {
    DESCRIBED(RememberActionListParameters, Remember)

public:
    /// Empty text when the object has no action list.
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

/// A character's walking and running footstep clips, by name. A list that comes back empty leaves the
/// component's own.
class RememberFootstepSounds : public Remember {
    DESCRIBED(RememberFootstepSounds, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

} // namespace Tovel
