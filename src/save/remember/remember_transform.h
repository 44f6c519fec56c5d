#pragma once
/// Keeps an object's placement across scene changes and saves: position, rotation and scale, optionally
/// its parent (a character's hand included), and optionally its presence, so that the scene store can
/// remove it when it was gone, or bring it back from its template when it is missing.

#include "save/constant_id.h"

namespace Tovel {

struct TransformData;

enum class GlobalLocal : int { Global, Local };

class RememberTransform : public ConstantID {
    DESCRIBED(RememberTransform, ConstantID)

public:
    TransformData SaveTransformData();
    void LoadTransformData(const TransformData& data);
    /// Gives a copy made at run time from a template an ID of its own, when it names its template.
    void OnSpawn();

    bool SavePrevented() const { return savePrevented; }
    void SetSavePrevented(bool value) { savePrevented = value; }

    bool saveParent = false;
    bool saveScenePresence = false;
    /// The template this object is a copy of; 0 when it is its own.
    int linkedTemplateID = 0;
    GlobalLocal transformSpace = GlobalLocal::Global;

private:
    void SaveParent(TransformData& data);
    void LoadParent(const TransformData& data);

    bool savePrevented = false;
};

} // namespace Tovel
