#pragma once
/// The stored state of one scene: an entry for each remember component and each remembered transform,
/// and the scene settings' references by constant ID.

#include "platform/object/type.h"

#include <string>
#include <utility>
#include <vector>

namespace Tovel {

/// Which hand of a character holds an object.
enum class Hand : int { Left, Right };

/// The record text of one remember component. One object may carry several.
struct ScriptData {
    static void Describe(Platform::Type<ScriptData>& type);
    ScriptData() = default;
    ScriptData(int objectID, std::string data) : objectID(objectID), data(std::move(data)) {}

    int objectID = 0;
    std::string data;
};

/// Where a remembered object stands, whether it is present, and what holds it.
struct TransformData {
    static void Describe(Platform::Type<TransformData>& type);

    int objectID = 0;
    bool savePrevented = false;
    float LocX = 0.0f;
    float LocY = 0.0f;
    float LocZ = 0.0f;
    float RotX = 0.0f;
    float RotY = 0.0f;
    float RotZ = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float ScaleZ = 0.0f;
    bool bringBack = false;
    /// 0 respawns from the template with the object's own ID.
    int linkedTemplateID = 0;
    int parentID = 0;
    bool parentIsNPC = false;
    bool parentIsPlayer = false;
    Hand heldHand = Hand::Left;
    /// The holding player when it is not the active one; -1 otherwise.
    int parentPlayerID = -1;
};

struct SingleLevelData {
    static void Describe(Platform::Type<SingleLevelData>& type);

    std::vector<ScriptData> allScriptData;
    std::vector<TransformData> allTransformData;
    int sceneNumber = 0;
    std::string sceneName;
    int navMesh = 0;
    int playerStart = 0;
    int sortingMap = 0;
    int tintMap = 0;
    int onLoadCutscene = 0;
    int onStartCutscene = 0;
    std::string activeLists;
    std::string localVariablesData;

    /// By name when the settings tell scenes apart by name, otherwise by build index.
    bool DataMatchesScene(const SingleLevelData& other) const;
    void RemoveDataForID(int id);
};

} // namespace Tovel
