/*
 * Ties a component's enable, disable and destroy events to the state handler's registry and
 * answers lookups by number from it. Without a state handler, registration is skipped; a lookup
 * without a scene then searches the live components itself, while a lookup with a scene finds
 * nothing. The typed lookups in the header pass the wanted type down as a filter, then fetch the
 * component through OnObject. The remaining functions turn lists into one text and back, through a
 * shared pair of join and split templates.
 */
#include "save/constant_id.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void ConstantID::Describe(Platform::Type<ConstantID>& type) {
    FIELDS(type, constantID, retainInTemplate, autoManual);
}
DEFINE_TYPE(ConstantID)

void ConstantID::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Register(this);
    }
}

// If the engine was already there at OnEnable, this hands the same component to Register a second
// time, so the registry has to accept repeats.
void ConstantID::OnFirstFrame() {
    // Again, for identities enabled before the persistent engine existed.
    OnEnable();
}

void ConstantID::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Unregister(this);
    }
}

// Unregister leaves menu components in their set, so destruction goes to Forget instead, which
// clears both sets; without it the registry could keep a pointer to a dead component.
void ConstantID::OnDestroy() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->GetConstantIDManager().Forget(this);
    }
}

// Passes a failed lookup on as null, so the typed templates in the header can chain Find and this
// call without a test between them.
Platform::Component* ConstantID::OnObject(ConstantID* constantID, const Platform::TypeInfo& type) {
    return constantID ? constantID->Owner().GetComponent(type) : nullptr;
}

ConstantID* ConstantID::GetComponent(int constantIDValue) {
    return Find(constantIDValue, nullptr);
}

ConstantID* ConstantID::GetComponent(int constantIDValue, const Platform::Scene* scene,
                                     bool sceneOnlyPrioritises) {
    return Find(constantIDValue, scene, sceneOnlyPrioritises, nullptr);
}

ConstantID* ConstantID::Find(int constantIDValue, const Platform::TypeInfo* carrying) {
    if (constantIDValue == 0) {
        return nullptr;
    }
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        return stateHandler->GetConstantIDManager().GetConstantID(constantIDValue, true, carrying);
    }
    // With no registry to ask, the first live component that matches is taken, with no preference
    // by scene.
    for (ConstantID* candidate : Platform::Runtime::Current().FindComponents<ConstantID>()) {
        if (candidate->constantID == constantIDValue &&
            (!carrying || candidate->Owner().GetComponent(*carrying))) {
            return candidate;
        }
    }
    return nullptr;
}

ConstantID* ConstantID::Find(int constantIDValue, const Platform::Scene* scene, bool sceneOnlyPrioritises,
                             const Platform::TypeInfo* carrying) {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (!stateHandler) {
        return nullptr;
    }
    return stateHandler->GetConstantIDManager().GetConstantID(constantIDValue, scene, sceneOnlyPrioritises,
                                                              carrying);
}

namespace {

template <class T, class Format>
std::string Join(const std::vector<T>& list, Format&& format) {
    std::vector<std::string> pieces;
    pieces.reserve(list.size());
    for (const T& element : list) {
        // Elements are prepared one by one before the separators go in; preparing the joined text
        // instead would treat the separators as content too.
        pieces.push_back(VundGame::PrepareStringForSaving(format(element)));
    }
    return Platform::Text::Join(pieces, "|");
}

template <class T, class Parse>
std::optional<std::vector<T>> SplitAll(const std::string& text, Parse&& parse) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<T> result;
    for (const std::string& piece : Platform::Text::Split(text, '|')) {
        // One bad piece drops the whole list: as integers, 4|x|6 gives none rather than 4 and 6.
        std::optional<T> value = parse(piece);
        if (!value) {
            return std::nullopt;
        }
        result.push_back(*value);
    }
    return result;
}

} // namespace

std::string ConstantID::ArrayToString(const std::vector<int>& list) {
    return Join(list, [](int value) { return Platform::Text::FormatInt(value); });
}

std::string ConstantID::ArrayToString(const std::vector<float>& list) {
    return Join(list, [](float value) { return Platform::Text::FormatFloat(value); });
}

std::string ConstantID::ArrayToString(const std::vector<bool>& list) {
    return Join(list, [](bool value) { return Platform::Text::FormatBool(value); });
}

std::string ConstantID::ArrayToString(const std::vector<std::string>& list) {
    return Join(list, [](const std::string& value) { return value; });
}

std::optional<std::vector<int>> ConstantID::StringToIntArray(const std::string& text) {
    return SplitAll<int>(text, [](const std::string& piece) { return Platform::Text::ParseInt(piece); });
}

std::optional<std::vector<float>> ConstantID::StringToFloatArray(const std::string& text) {
    return SplitAll<float>(text, [](const std::string& piece) { return Platform::Text::ParseFloat(piece); });
}

std::optional<std::vector<bool>> ConstantID::StringToBoolArray(const std::string& text) {
    // Only the exact text False reads as false and no piece is rejected, so False|0|True gives
    // false, true, true.
    return SplitAll<bool>(text,
                          [](const std::string& piece) { return std::optional<bool>(piece != "False"); });
}

std::optional<std::vector<std::string>> ConstantID::StringToStringArray(const std::string& text) {
    return SplitAll<std::string>(text, [](const std::string& piece) {
        // Pieces are restored after the split, the reverse of the order in Join.
        return std::optional<std::string>(VundGame::PrepareStringForLoading(piece));
    });
}

} // namespace Tovel
