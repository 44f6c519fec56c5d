#pragma once
/// Remember kinds of an object's moving parts: its animator's parameters, layer weights and states, and a
/// walkable area's holes.

#include "save/remember/remember.h"

#include <vector>

namespace Tovel {

/// A parameter's value to impose when the object is created, taken by the parameter's kind.
struct DefaultAnimParameter {
    static void Describe(Platform::Type<DefaultAnimParameter>& type);
    DefaultAnimParameter() = default;
    explicit DefaultAnimParameter(int value) : intValue(value) {}
    explicit DefaultAnimParameter(float value) : floatValue(value) {}

    int intValue = 0;
    float floatValue = 0.0f;
};

class RememberAnimator : public Remember {
    DESCRIBED(RememberAnimator, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    bool saveController = false;
    bool setDefaultParameterValues = false;
    /// One entry per animator parameter, by index.
    std::vector<DefaultAnimParameter> defaultAnimParameters;

protected:
    void OnCreate() override;
};

class RememberNavMesh2D : public Remember {
    DESCRIBED(RememberNavMesh2D, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
};

} // namespace Tovel
