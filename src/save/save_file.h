#pragma once
/// The descriptor of one save slot as found on disk. It is never written to a file.

#include "data/translations/translatable.h"

#include <memory>
#include <string>

namespace Platform {
class Image;
template <class T>
class Type;
} // namespace Platform

namespace Tovel {

struct SaveFile {
    SaveFile() = default;
    /// Seconds of 0 or less mean no time.
    SaveFile(int saveID, int profileID, std::string label, std::string fileName,
             std::string screenshotFilename, int updatedSeconds = 0);

    /// Stores the label with the save-string escaping undone.
    void SetLabel(const std::string& label);
    /// The label with the escaping applied, for the label store.
    std::string GetSafeLabel() const;
    bool IsAutoSave() const { return saveID == 0; }

    int saveID = 0;
    int profileID = 0;
    std::string label;
    /// The full path of the save file.
    std::string fileName;
    /// The full path of the screenshot, or "".
    std::string screenshotFilename;
    /// A sort key: 0 without a time, else 200000000 less the seconds since 1 January 2015, so that a more
    /// recent file sorts first.
    int updatedTime = 0;
    /// The slot's screenshot, or null: shared, since the slot list is copied often.
    std::shared_ptr<const Platform::Image> screenShot;
};

/// The default labels of slots, translatable: index 0 "Save", 1 "Import", 2 "Autosave".
struct SaveLabels : ITranslatable {
    static void Describe(Platform::Type<SaveLabels>& type);

    std::string defaultSaveLabel = "Save";
    int saveLabelID = -1;
    std::string defaultImportLabel = "Import";
    int importLabelID = -1;
    std::string defaultAutosaveLabel = "Autosave";
    int autosaveLabelID = -1;

    /// Any index but 1 and 2 gives the save label.
    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;
};

/// Which parts of a saved game a load restores; all of them unless a caller says otherwise.
struct SelectiveLoad {
    static void Describe(Platform::Type<SelectiveLoad>& type);

    /// The global variables and custom tokens.
    bool loadVariables = true;
    /// The player's inventory, documents, objectives and inventory selection.
    bool loadInventory = true;
    /// The players' presence, and the active player from its record.
    bool loadPlayer = true;
    /// The saved scene, and with `loadSubScenes` its sub-scenes.
    bool loadScene = true;
    bool loadSubScenes = true;
    /// The stored scene records and the camera.
    bool loadSceneObjects = true;
};

} // namespace Tovel
