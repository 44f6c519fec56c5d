// How fast a list runs actions that finish at once, and that a long chain of them keeps the stack flat.

#include "actions/action_list.h"
#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "actions/library/variables/variable_actions.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/references.h"
#include "core/managers/settings_manager.h"
#include "core/managers/variables_manager.h"
#include "core/resource.h"
#include "data/runtime_variables.h"
#include "platform/base/files.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

/// One empty scene, so that objects have somewhere to live.
class EmptySceneSource final : public Platform::SceneSource {
public:
    // Ignores the name and the error text and hands back an empty document, so loading "Main"
    // needs no file in the in-memory file system.
    std::shared_ptr<Platform::SceneDocument> Read(const std::string&, std::string&) override {
        return std::make_shared<Platform::SceneDocument>();
    }
    bool Build(const Platform::SceneDocument&, Platform::Scene&, std::string&) override { return true; }
};

/// Notes how deep the stack is when it runs, relative to the first time it ran in a chain.
class StackProbe : public Tovel::Action {
    DESCRIBED(StackProbe, Tovel::Action)

public:
    float Run() override {
        // The address of a local stands in for the current stack position. With a stack that grows
        // downwards, a deeper call has a lower address, so `base - address` is positive: a base of
        // 10000 and an address of 9400 give 600 bytes.
        char here = 0;
        auto address = reinterpret_cast<intptr_t>(&here);
        if (base == 0) {
            base = address;
        }
        deepest = std::max<intptr_t>(deepest, base - address);
        return 0.0f;
    }
    static inline intptr_t base = 0;
    // Not reset between passes or between chain lengths, so it holds the greatest depth seen so
    // far in the process.
    static inline intptr_t deepest = 0;
};

void StackProbe::Describe(Platform::Type<StackProbe>&) {}
DEFINE_TYPE(StackProbe)

void InstantActions(benchmark::State& state) {
    const int chain = static_cast<int>(state.range(0));
    // The clock, files and source are declared before the runtime, which is given pointers to
    // them; being destroyed in reverse order, they outlive it.
    Platform::FakeClock clock;
    Platform::MemoryFileSystem files;
    EmptySceneSource source;
    Platform::RuntimeOptions options;
    options.clock = &clock;
    options.files = &files;
    Platform::Runtime runtime(options);
    runtime.Scenes().SetSource(&source);
    runtime.Scenes().SetBuildList({{"Main", "Main"}});
    runtime.Scenes().LoadScene("Main");
    runtime.Run(1);

    // The quiet project: the engines built from scratch, no template to look for and no player.
    Tovel::References references;
    Tovel::SettingsManager settings;
    Tovel::InventoryManager inventory;
    Tovel::VariablesManager variables;
    settings.spawnPersistentEngineTemplate = false;
    settings.movementMethod = Tovel::MovementMethod::None;
    references.settingsManager = &settings;
    references.inventoryManager = &inventory;
    references.variablesManager = &variables;
    Tovel::Resource::SetReferences(&references);
    Tovel::KickStarter::SetPersistentEngine();
    Platform::SceneObject& engine = Platform::SceneObject::Create("GameEngine");
    engine.AddComponent<Tovel::EventManager>();
    engine.AddComponent<Tovel::ActionListManager>();
    Tovel::KickStarter::SetGameEngine(&engine);
    Tovel::RuntimeVariables& store = *Tovel::KickStarter::runtimeVariables();
    auto counter = std::make_shared<Tovel::GVar>();
    // The same id that each action below names in `variableID`; the local pointer shares the
    // variable with the store, so the total can be read after the runs.
    counter->id = 1;
    counter->type = Tovel::VariableType::Integer;
    store.globalVars.push_back(counter);

    Platform::SceneObject& object = Platform::SceneObject::Create("Chain");
    auto& list = object.AddComponent<Tovel::Cutscene>();
    list.actionListType = Tovel::ActionListType::RunInBackground;
    // One probe on each side of the chain: the first sets the base, the last measures from it. If
    // each action were run from inside the one before, the distance between them would grow with
    // `chain`.
    list.actions.push_back(std::make_unique<StackProbe>());
    for (int i = 0; i < chain; i++) {
        auto set = std::make_unique<Tovel::ActionVarSet>();
        set->variableID = 1;
        set->setVarMethod = Tovel::ActionVarSet::SetVarMethod::IncreaseByValue;
        set->intValue = 1;
        list.actions.push_back(std::move(set));
    }
    list.actions.push_back(std::make_unique<StackProbe>());
    list.Initialise();

    for (auto _ : state) {
        // Zero makes the first probe of this pass take a new base.
        StackProbe::base = 0;
        // No frame is stepped in this loop, so the whole chain has to finish inside this call.
        list.Interact();
        list.Kill();
    }
    // The counter carries on from pass to pass: a chain of 1000 run 5 times must leave 5000.
    if (counter->val != chain * static_cast<int>(state.iterations())) {
        state.SkipWithError("the chain did not run to its end");
    }
    // The two probes count as actions too, so a chain of 1000 is 1002 items a pass.
    state.SetItemsProcessed(state.iterations() * (chain + 2));
    state.counters["stackBytes"] = static_cast<double>(StackProbe::deepest);
    // `references` is a local, so the global pointer to it is cleared before it goes out of scope.
    Tovel::Resource::SetReferences(nullptr);
}

} // namespace

BENCHMARK(InstantActions)->Arg(1000)->Arg(50000);
