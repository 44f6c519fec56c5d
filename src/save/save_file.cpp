/*
 * Fills in slot descriptors and picks label texts. The constructor takes a label as it is, while
 * SetLabel and GetSafeLabel convert between the plain and escaped forms. Label lookups share one
 * index scheme.
 */
#include "save/save_file.h"

#include "data/save_strings.h"
#include "platform/object/type.h"

#include <utility>

namespace Tovel {

void SelectiveLoad::Describe(Platform::Type<SelectiveLoad>& type) {
    FIELDS(type, loadVariables, loadInventory, loadPlayer, loadScene, loadSubScenes, loadSceneObjects);
}

// An updatedSeconds of 100 gives 199999900 and 200 gives 199999800, so the later file has the
// smaller key.
SaveFile::SaveFile(int saveID, int profileID, std::string label, std::string fileName,
                   std::string screenshotFilename, int updatedSeconds)
    : saveID(saveID), profileID(profileID), label(std::move(label)), fileName(std::move(fileName)),
      screenshotFilename(std::move(screenshotFilename)),
      updatedTime(updatedSeconds > 0 ? 200000000 - updatedSeconds : 0) {}

void SaveFile::SetLabel(const std::string& newLabel) {
    label = SaveStrings::Unescape(newLabel);
}

std::string SaveFile::GetSafeLabel() const {
    return SaveStrings::Escape(label);
}

void SaveLabels::Describe(Platform::Type<SaveLabels>& type) {
    FIELDS(type, defaultSaveLabel, saveLabelID, defaultImportLabel, importLabelID, defaultAutosaveLabel,
           autosaveLabelID);
}

// Index 1 is import, 2 autosave and any other value the plain save label; GetTranslationID must
// keep the same mapping.
std::string SaveLabels::GetTranslatableString(int index) {
    switch (index) {
    case 1:
        return defaultImportLabel;
    case 2:
        return defaultAutosaveLabel;
    default:
        return defaultSaveLabel;
    }
}

int SaveLabels::GetTranslationID(int index) {
    switch (index) {
    case 1:
        return importLabelID;
    case 2:
        return autosaveLabelID;
    default:
        return saveLabelID;
    }
}

} // namespace Tovel
