/*
 * Ties a component variable to an animator parameter through two global events, one raised before
 * a read and one after a write. Enabling resolves the references and subscribes; from then on each
 * event passes through one shared filter before a value is copied either way. Disabling ends both
 * subscriptions, so values flow only while the component is enabled.
 */
#include "data/variables/link_variable_to_animator.h"

#include "core/event_manager.h"
#include "core/tovel_debug.h"
#include "data/variables/gvar.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void LinkVariableToAnimator::Describe(Platform::Type<LinkVariableToAnimator>& type) {
    FIELDS(type, sharedVariableName, variables, _animator);
}
DEFINE_TYPE(LinkVariableToAnimator)

void LinkVariableToAnimator::OnEnable() {
    if (!variables) {
        variables = Owner().GetComponent<Variables>();
    }
    if (!_animator) {
        _animator = Owner().GetComponent<Platform::Animator>();
    }
    // Without both references and a name nothing is subscribed, so the handlers can rely on them
    // having been resolved once.
    if (!variables || !_animator || sharedVariableName.empty()) {
        return;
    }
    GVar* variable = variables->GetVariable(sharedVariableName);
    if (!variable) {
        return;
    }
    // A wrong link only warns; the subscriptions below are still made.
    if (variable->link != VarLink::CustomScript) {
        TovelDebug::LogWarning(
            "The component variable " + sharedVariableName +
                " must have its 'Link to' field set to 'Custom Script' in order to link it "
                "to an Animator",
            this);
    }
    EventManager::OnDownloadVariable->Subscribe(this, &LinkVariableToAnimator::OnDownloadVariable);
    EventManager::OnUploadVariable->Subscribe(this, &LinkVariableToAnimator::OnUploadVariable);
}

void LinkVariableToAnimator::OnDisable() {
    EventManager::OnDownloadVariable->Unsubscribe(this, &LinkVariableToAnimator::OnDownloadVariable);
    EventManager::OnUploadVariable->Unsubscribe(this, &LinkVariableToAnimator::OnUploadVariable);
}

// The events arrive for other variables too, so the holder is compared as well as the label: two
// objects may each have a variable of the same name.
bool LinkVariableToAnimator::Watches(const GVar& variable, const Variables* holder) const {
    return holder && holder == variables.Get() && _animator && variable.label == sharedVariableName;
}

void LinkVariableToAnimator::OnDownloadVariable(const std::shared_ptr<GVar>& variable, Variables* holder) {
    if (!variable || !Watches(*variable, holder)) {
        return;
    }
    switch (variable->type) {
    case VariableType::Boolean:
        variable->SetBooleanValue(_animator->GetBool(sharedVariableName));
        break;
    case VariableType::Integer:
        variable->SetIntegerValue(_animator->GetInteger(sharedVariableName));
        break;
    case VariableType::Float:
        variable->SetFloatValue(_animator->GetFloat(sharedVariableName));
        break;
    // Types with no case here keep their value.
    default:
        break;
    }
}

void LinkVariableToAnimator::OnUploadVariable(const std::shared_ptr<GVar>& variable, Variables* holder) {
    if (!variable || !Watches(*variable, holder)) {
        return;
    }
    switch (variable->type) {
    case VariableType::Boolean:
        // Only 1 counts as true, as in `BooleanValue`; a stored 2 would reach the animator as
        // false.
        _animator->SetBool(sharedVariableName, variable->val == 1);
        break;
    case VariableType::Integer:
        _animator->SetInteger(sharedVariableName, variable->val);
        break;
    case VariableType::Float:
        _animator->SetFloat(sharedVariableName, variable->floatVal);
        break;
    default:
        break;
    }
}

} // namespace Tovel
