/*
 * Answers calls meant for three outside tools without reaching any of them. The state-machine
 * calls ignore their arguments, return a fixed empty value or do nothing, and log nothing, so
 * content that uses them runs on quietly. The facial-animation calls and the controller component
 * write a log message instead. Nothing is stored between calls, so there is no order to keep.
 */
#include "core/integrations.h"

#include "core/tovel_debug.h"

namespace Tovel {

namespace {

// Shared by Play and Stop so both give the same text; it logs on each call, with no check for
// repeats.
void WarnFaceAnimationMissing() {
    TovelDebug::LogWarning(
        "The 'FaceFXIsPresent' preprocessor define must be declared in the Player Settings.");
}

} // namespace

bool PlayMakerIntegration::HasFSM(const Platform::SceneObject*) {
    return false;
}

void PlayMakerIntegration::CallEvent(Platform::SceneObject*, const std::string&, const std::string&) {}

int PlayMakerIntegration::GetInt(const std::string&, const std::string&) {
    // A caller cannot tell this zero from a stored zero; IsDefinePresent is what separates the two
    // cases.
    return 0;
}

bool PlayMakerIntegration::GetBool(const std::string&, const std::string&) {
    return false;
}

float PlayMakerIntegration::GetFloat(const std::string&, const std::string&) {
    return 0.0f;
}

std::string PlayMakerIntegration::GetString(const std::string&, const std::string&) {
    return {};
}

Platform::Vector3 PlayMakerIntegration::GetVector3(const std::string&, const std::string&) {
    return Platform::Vector3(0.0f);
}

Platform::SceneObject* PlayMakerIntegration::GetSceneObject(const std::string&, const std::string&) {
    return nullptr;
}

Platform::Object* PlayMakerIntegration::GetObject(const std::string&, const std::string&) {
    return nullptr;
}

// Written values are not kept: SetInt with 5 followed by GetInt of the same name still gives 0.
void PlayMakerIntegration::SetInt(const std::string&, int, const std::string&) {}
void PlayMakerIntegration::SetBool(const std::string&, bool, const std::string&) {}
void PlayMakerIntegration::SetFloat(const std::string&, float, const std::string&) {}
void PlayMakerIntegration::SetString(const std::string&, const std::string&, const std::string&) {}
void PlayMakerIntegration::SetVector3(const std::string&, Platform::Vector3, const std::string&) {}
void PlayMakerIntegration::SetSceneObject(const std::string&, Platform::SceneObject*, const std::string&) {}
void PlayMakerIntegration::SetObject(const std::string&, Platform::Object*, const std::string&) {}

void FaceFXIntegration::Play(Char*, const std::string&, Platform::AudioClipAsset*) {
    WarnFaceAnimationMissing();
}

void FaceFXIntegration::Stop(Char*) {
    WarnFaceAnimationMissing();
}

// The component has no fields to describe; the cast only marks the parameter as used.
void UltimateFPSIntegration::Describe(Platform::Type<UltimateFPSIntegration>& type) {
    (void)type;
}
DEFINE_TYPE(UltimateFPSIntegration)

void UltimateFPSIntegration::OnFirstFrame() {
    TovelDebug::LogError(
        "The 'UltimateFPSIsPresent' define symbol must be set for the first-person controller integration "
        "to work.");
}

} // namespace Tovel
