#pragma once
/// The descriptor of one save slot as found on disk. It is never written to a file.

#include "platform/object/type.h"

#include <string>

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
    // TODO(SaveFile): the loaded screenshot image, once textures can be read from JPEG files.
};

/// Which parts of a saved game a load restores; everything, unless a caller narrows it. The launch scene
/// loads the autosave in place with the scene left where it is.
struct SelectiveLoad {
    static void Describe(Platform::Type<SelectiveLoad>& type);

    bool loadVariables = true;
    bool loadInventory = true;
    bool loadPlayer = true;
    /// Off keeps the active scene: the load restores in place instead of changing to the saved scene.
    bool loadScene = true;
    bool loadSubScenes = true;
    bool loadSceneObjects = true;
};

} // namespace Tovel
