/*
 * Writes the managers of a package into the shared `References` asset and reports the result in
 * the log. Each reference goes through one helper that skips unset ones and counts the rest, so a
 * partly filled package replaces only the managers it has. The count then picks the message.
 */
#include "core/managers/manager_package.h"

#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/references.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "core/resource.h"
#include "core/tovel_debug.h"

namespace Tovel {

void ManagerPackage::Describe(Platform::Type<ManagerPackage>& type) {
    FIELDS(type, actionsManager, sceneManager, settingsManager, inventoryManager, variablesManager,
           speechManager, cursorManager, menuManager);
}
DEFINE_TYPE(ManagerPackage)

bool ManagerPackage::IsFullyAssigned() const {
    return sceneManager && settingsManager && actionsManager && variablesManager && inventoryManager &&
           speechManager && cursorManager && menuManager;
}

namespace {

// An unset source leaves the target as it was, so a package never clears a manager that
// `References` already names. `count` is shared by the successive calls and rises only on a real
// copy.
template <class T>
void Copy(const Platform::Ref<T>& from, Platform::Ref<T>& to, int& count) {
    if (from) {
        to = from;
        ++count;
    }
}

} // namespace

void ManagerPackage::AssignManagers() {
    References* references = Resource::GetReferences();
    // Without a `References` asset there is nowhere to write, so the package stops here with
    // nothing changed.
    if (!references) {
        TovelDebug::LogError("Can't assign managers - no References file found in Resources folder.");
        return;
    }
    int count = 0;
    Copy(sceneManager, references->sceneManager, count);
    Copy(settingsManager, references->settingsManager, count);
    Copy(actionsManager, references->actionsManager, count);
    Copy(variablesManager, references->variablesManager, count);
    Copy(inventoryManager, references->inventoryManager, count);
    Copy(speechManager, references->speechManager, count);
    Copy(cursorManager, references->cursorManager, count);
    Copy(menuManager, references->menuManager, count);
    if (count == 0) {
        TovelDebug::Log(name + " No Mangers assigned.");
        return;
    }
    // The noun carries the closing bracket, so a count of 3 ends as "(3) Managers assigned." and a
    // count of 1 as "(1) Manager assigned."
    std::string noun = count == 1 ? ") Manager assigned." : ") Managers assigned.";
    TovelDebug::Log(name + " - (" + std::to_string(count) + noun, this);
}

} // namespace Tovel
