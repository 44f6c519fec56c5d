#pragma once
/// Mirrors one component variable into the animator parameter of the same name, so that scripts can read
/// and set a state machine's Boolean, Integer and Float parameters as variables. The variable must be
/// linked to custom script: its reads then take the parameter's value, and its writes are passed on.

#include "data/local_variables.h"
#include "platform/animation/animator.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>

namespace Tovel {

struct GVar;

class LinkVariableToAnimator : public Platform::Component {
    DESCRIBED(LinkVariableToAnimator, Platform::Component)

public:
    /// The label of the component variable and the name of the animator parameter.
    std::string sharedVariableName;
    /// The variables to watch; those on the same object when unset.
    Platform::Ref<Variables> variables;
    /// The state machine; the one on the same object when unset.
    Platform::Ref<Platform::Animator> _animator;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Watches(const GVar& variable, const Variables* holder) const;
    void OnDownloadVariable(const std::shared_ptr<GVar>& variable, Variables* holder);
    void OnUploadVariable(const std::shared_ptr<GVar>& variable, Variables* holder);
};

} // namespace Tovel
