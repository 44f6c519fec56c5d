#pragma once
/// The base of the components that keep one part of an object's state across scene changes and saves.
/// Each kind packs its state into one record, stored as record text under the object's constant ID, and
/// applies such text when the object's scene, its player or the persistent engine is restored.

#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/remember/remember_data.h"
#include "save/serializer.h"

#include <memory>
#include <string>

namespace Tovel {

/// Imposes a state when the object is created, until a stored record says otherwise.
enum class Tovel_OnOff : int { On, Off };

class Remember : public ConstantID {
    DESCRIBED(Remember, ConstantID)

public:
    /// While set, the component's records are still stored, flagged, and restoring one changes nothing
    /// but this flag.
    bool SavePrevented() const { return savePrevented; }
    void SetSavePrevented(bool value) { savePrevented = value; }
    /// Whether a record has been applied since the component was created.
    bool LoadedData() const { return loadedData; }

protected:
    /// A record of the kind, stamped with this component's identity and flag.
    template <class Record>
    Record NewRecord() const {
        Record record;
        record.objectID = constantID;
        record.savePrevented = savePrevented;
        return record;
    }

    /// The record in the text when it should be applied: none for empty text or a record of another kind
    /// (which also clears `loadedData`), and none when the record was stored while saving was prevented,
    /// whose flag is taken over all the same.
    template <class Record>
    std::shared_ptr<Record> RecordToApply(const std::string& stringData) {
        std::shared_ptr<Record> record = Serializer::LoadScriptData<Record>(stringData);
        if (!record) {
            loadedData = false;
            return nullptr;
        }
        savePrevented = record->savePrevented;
        return savePrevented ? nullptr : record;
    }

    /// Whether the initial state may be imposed: nothing applied yet, and the game is running.
    bool MayApplyStartState() const { return !loadedData && GameIsPlaying(); }

    /// Writes where the object stands into a record's `Loc`, `Rot` (Euler angles) and `Scale` fields: world
    /// position and rotation, local scale.
    template <class Record>
    static void RecordPlacement(Record& record, Platform::Transform& transform) {
        Platform::Vector3 position = transform.Position();
        Platform::Vector3 rotation = transform.EulerAngles();
        Platform::Vector3 scale = transform.LocalScale();
        record.LocX = position.x;
        record.LocY = position.y;
        record.LocZ = position.z;
        record.RotX = rotation.x;
        record.RotY = rotation.y;
        record.RotZ = rotation.z;
        record.ScaleX = scale.x;
        record.ScaleY = scale.y;
        record.ScaleZ = scale.z;
    }

    /// Puts the object back where a record's `Loc`, `Rot` and `Scale` fields say.
    template <class Record>
    static void ApplyPlacement(const Record& record, Platform::Transform& transform) {
        transform.SetPosition({record.LocX, record.LocY, record.LocZ});
        transform.SetEulerAngles({record.RotX, record.RotY, record.RotZ});
        transform.SetLocalScale({record.ScaleX, record.ScaleY, record.ScaleZ});
    }

    bool savePrevented = false;
    bool loadedData = false;
};

} // namespace Tovel
