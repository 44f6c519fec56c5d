/*
 * Lists the fields of the stored scene records for their type descriptions. How records are
 * matched to scenes and how entries are removed by ID is defined in level_storage.cpp, beside the
 * code that uses it.
 */
#include "save/level_data.h"

namespace Tovel {

void ScriptData::Describe(Platform::Type<ScriptData>& type) {
    FIELDS(type, objectID, data);
}

void TransformData::Describe(Platform::Type<TransformData>& type) {
    FIELDS(type, objectID, savePrevented, LocX, LocY, LocZ, RotX, RotY, RotZ, ScaleX, ScaleY, ScaleZ,
           bringBack, linkedTemplateID, parentID, parentIsNPC, parentIsPlayer, heldHand, parentPlayerID);
}

void SingleLevelData::Describe(Platform::Type<SingleLevelData>& type) {
    FIELDS(type, allScriptData, allTransformData, sceneNumber, sceneName, navMesh, playerStart, sortingMap,
           tintMap, onLoadCutscene, onStartCutscene, activeLists, localVariablesData);
}

} // namespace Tovel
