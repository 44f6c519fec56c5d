/*
 * Stores and restores a conversation's options and the active keys of a shapeable's groups. Both
 * are flattened into parallel arrays, one per property, where the same index means the same option
 * or group. On loading, conversation arrays apply independently of one another, while key IDs and
 * values are used only as a pair. Matching is by position, so reordering options or groups moves
 * stored values to other ones.
 */
#include "save/remember/remember_conversation.h"

#include "core/vund_game.h"
#include "interface/conversation.h"
#include "platform/scene/scene_object.h"
#include "save/remember/remember_records.h"
#include "world/characters/shapeable.h"

#include <algorithm>

namespace Tovel {

void RememberConversation::Describe(Platform::Type<RememberConversation>&) {}
DEFINE_TYPE(RememberConversation)

void RememberShapeable::Describe(Platform::Type<RememberShapeable>&) {}
DEFINE_TYPE(RememberShapeable)

Conversation* RememberConversation::_Conversation() {
    // Looked up on first use and kept; while the reference is empty, each call searches again.
    if (!conversation) {
        conversation = Owner().GetComponent<Conversation>();
    }
    return conversation.Get();
}

std::string RememberConversation::SaveData() {
    auto record = NewRecord<ConversationData>();
    // Without a conversation the record still goes out with its ID and flag, and the arrays stay
    // at their defaults.
    if (Conversation* found = _Conversation()) {
        std::vector<bool> states;
        std::vector<bool> locks;
        std::vector<bool> chosens;
        std::vector<std::string> labels;
        std::vector<int> lineIDs;
        // Every option adds one element to each array, which keeps the indices in step.
        for (const ButtonDialog& option : found->options) {
            states.push_back(option.isOn);
            locks.push_back(option.isLocked);
            chosens.push_back(option.hasBeenChosen);
            labels.push_back(option.label);
            lineIDs.push_back(option.lineID);
        }
        record._optionStates = ArrayToString(states);
        record._optionLocks = ArrayToString(locks);
        record._optionChosens = ArrayToString(chosens);
        record._optionLabels = ArrayToString(labels);
        record._optionLineIDs = ArrayToString(lineIDs);
        record.lastOption = found->lastOption;
    }
    return Serializer::SaveScriptData(record);
}

namespace {

/// Sets `field` from element `i` of the array, when the array was read and is that long.
template <class T, class Field>
void TakeElement(const std::optional<std::vector<T>>& array, size_t i, Field& field) {
    // Options past the end of a stored array keep their present value. With two stored labels and
    // three options, the third keeps its own label.
    if (array && i < array->size()) {
        field = (*array)[i];
    }
}

} // namespace

void RememberConversation::LoadData(const std::string& stringData) {
    // Read before the conversation is checked, so the savePrevented flag is taken over in either
    // case.
    auto record = RecordToApply<ConversationData>(stringData);
    Conversation* found = _Conversation();
    if (!record || !found) {
        return;
    }
    // An array that does not parse is left out as a whole; the others still apply.
    std::optional<std::vector<bool>> states = StringToBoolArray(record->_optionStates);
    std::optional<std::vector<bool>> locks = StringToBoolArray(record->_optionLocks);
    std::optional<std::vector<bool>> chosens = StringToBoolArray(record->_optionChosens);
    std::optional<std::vector<std::string>> labels = StringToStringArray(record->_optionLabels);
    std::optional<std::vector<int>> lineIDs = StringToIntArray(record->_optionLineIDs);
    // Runs over the options that exist now, so surplus stored elements are ignored.
    for (size_t i = 0; i < found->options.size(); ++i) {
        ButtonDialog& option = found->options[i];
        TakeElement(states, i, option.isOn);
        TakeElement(locks, i, option.isLocked);
        TakeElement(chosens, i, option.hasBeenChosen);
        TakeElement(labels, i, option.label);
        TakeElement(lineIDs, i, option.lineID);
    }
    found->lastOption = record->lastOption;
}

std::string RememberShapeable::SaveData() {
    auto record = NewRecord<ShapeableData>();
    if (auto* shapeable = Owner().GetComponent<Shapeable>()) {
        std::vector<int> keyIDs;
        std::vector<float> values;
        // A group is reduced to its active key and that key's value; other keys' weights are not
        // stored.
        for (const ShapeGroup& group : shapeable->shapeGroups) {
            keyIDs.push_back(group.GetActiveKeyID());
            values.push_back(group.GetActiveKeyValue());
        }
        record._activeKeyIDs = ArrayToString(keyIDs);
        record._values = ArrayToString(values);
    }
    return Serializer::SaveScriptData(record);
}

void RememberShapeable::LoadData(const std::string& stringData) {
    auto record = RecordToApply<ShapeableData>(stringData);
    auto* shapeable = Owner().GetComponent<Shapeable>();
    if (!record || !shapeable) {
        return;
    }
    std::optional<std::vector<int>> keyIDs = StringToIntArray(record->_activeKeyIDs);
    std::optional<std::vector<float>> values = StringToFloatArray(record->_values);
    // A key ID is of no use without its value, so if either array fails to parse, no group is
    // changed.
    if (!keyIDs || !values) {
        return;
    }
    // The shortest length bounds all three lists: four IDs, four values and three groups restore
    // three groups, and groups beyond the count stay as they are.
    size_t count = std::min({keyIDs->size(), values->size(), shapeable->shapeGroups.size()});
    for (size_t i = 0; i < count; ++i) {
        ShapeGroup& group = shapeable->shapeGroups[i];
        group.SetActive((*keyIDs)[i], (*values)[i], 0.0f, MoveMethod::Linear, nullptr);
        // The weights are written now, not at the next frame, so the restored face is never seen unset.
        group.UpdateKeys();
    }
}

} // namespace Tovel
