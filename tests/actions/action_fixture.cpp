#include "action_fixture.h"

#include "actions/action_types.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "data/local_variables.h"
#include "platform/object/type.h"

namespace Testing {

void ActionProbe::Describe(Platform::Type<ActionProbe>& type) {
    FIELDS(type, wait);
}
DEFINE_TYPE(ActionProbe)

float ActionProbe::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    runs++;
    if (wait != 0.0f) {
        isRunning = true;
    }
    if (onRun) {
        onRun();
    }
    return wait;
}

void ActionsTest::SetUp() {
    static bool registered = false;
    if (!registered) {
        Tovel::RegisterActionTypes(Platform::TypeRegistry::Global());
        Platform::TypeRegistry::Global().Add<ActionProbe>();
        registered = true;
    }
    Install();
    fixture.AddScene("Main", [](Platform::Scene&) {});
    fixture.AddScene("Other", [](Platform::Scene&) {});
    fixture.runtime().Scenes().LoadScene("Main");
    fixture.Step();
    Tovel::KickStarter::SetPersistentEngine();
    assets = Tovel::KickStarter::actionListAssetManager();
    variables = Tovel::KickStarter::runtimeVariables();
    Platform::SceneObject& engine = Platform::SceneObject::Create("GameEngine");
    engine.AddComponent<Tovel::EventManager>();
    manager = &engine.AddComponent<Tovel::ActionListManager>();
    engine.AddComponent<Tovel::LocalVariables>();
    engine.AddComponent<Tovel::SceneSettings>();
    Tovel::KickStarter::SetGameEngine(&engine);
    // Kept across loads, so that tests may change scene.
    fixture.runtime().Scenes().KeepAcrossLoads(engine);
    Tovel::EventManager::OnEndActionList->Subscribe([this](Tovel::ActionList* list, Tovel::ActionListAsset*,
                                                           bool) { ended.push_back(list->Owner().name); });
}

Tovel::GVar& ActionsTest::Global(int id, Tovel::VariableType type, int value) {
    auto variable = std::make_shared<Tovel::GVar>();
    variable->id = id;
    variable->label = "Var" + std::to_string(id);
    variable->type = type;
    variable->val = value;
    variables->globalVars.push_back(variable);
    return *variable;
}

Tovel::ActionListAsset& ActionsTest::MakeAsset(const std::string& name) {
    ownedAssets.push_back(std::make_unique<Tovel::ActionListAsset>());
    ownedAssets.back()->name = name;
    return *ownedAssets.back();
}

} // namespace Testing
