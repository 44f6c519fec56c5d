/*
 * Covers variables from writing and copying through to display text, saving, and links to an
 * animator. The constructor subscribes to the change event, so changes lists the IDs of variables
 * that announce a new value. Save tests build a string with VariablesData::Create and read it back
 * with Unload, whose flag decides between writing into the given variables and returning altered
 * copies. Entries have the form ID:value and are joined by bars; colons and bars inside text are
 * escaped so that they cannot split an entry.
 */
#include "core/event_manager.h"
#include "data/local_variables.h"
#include "data/variables/link_variable_to_animator.h"
#include "data/variables/variables_data.h"
#include "data_fixture.h"
#include "platform/animation/animator_controller.h"

using namespace Tovel;

namespace {

class VariablesTest : public Testing::DataFixture {
protected:
    VariablesTest() {
        EventManager::OnVariableChange->Subscribe(
            [this](std::shared_ptr<GVar> variable) { changes.push_back(variable->id); });
    }
    std::vector<int> changes;
};

TEST_F(VariablesTest, AWriteAnnouncesOnlyARealChange) {
    GVar& flag = *AddGlobal(1, VariableType::Boolean);
    GVar& number = *AddGlobal(2, VariableType::Float);
    GVar& choice = *AddGlobal(3, VariableType::PopUp);
    choice.popUps = {"a", "b", "c"};
    flag.SetBooleanValue(true);
    flag.SetBooleanValue(true);
    // 0.1000001 and 0.1 are different floats, yet so close that the second write counts as no
    // change.
    number.SetFloatValue(0.1000001f);
    number.SetFloatValue(0.1f);
    // Three labels allow 0 to 2, so 7 is clamped to 2, and writing 2 afterwards changes nothing.
    choice.SetIntegerValue(7);
    choice.SetIntegerValue(2);
    EXPECT_EQ(choice.val, 2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3}));
}

TEST_F(VariablesTest, DisplayTextAndCopiesBetweenKinds) {
    GVar& vector = *AddGlobal(1, VariableType::Vector3);
    vector.SetVector3Value({1.0f, 2.5f, -3.0f});
    EXPECT_EQ(vector.GetValue(), "(1, 2.5, -3)");

    GVar& integer = *AddGlobal(2, VariableType::Integer);
    GVar& real = *AddGlobal(3, VariableType::Float);
    GVar& text = *AddGlobal(4, VariableType::String);
    // Conversion cuts towards zero: -2.9 becomes -2, where rounding down would give -3. The loop
    // leaves real at -2.9, which the string copy below relies on.
    for (auto [source, expected] : std::vector<std::pair<float, int>>{{2.9f, 2}, {-2.9f, -2}}) {
        real.floatVal = source;
        integer.CopyFromVariable(real, VariableLocation::Global);
        EXPECT_EQ(integer.val, expected);
    }
    text.textVal = "abc";
    // Text that is no number reads as 0 and overwrites the -2 left by the loop.
    integer.CopyFromVariable(text, VariableLocation::Global);
    EXPECT_EQ(integer.val, 0);

    // Earlier writes in this test were recorded, so the list is emptied to show that this copy
    // raises no event.
    changes.clear();
    text.CopyFromVariable(real, VariableLocation::Global);
    EXPECT_EQ(text.textVal, "-2.9");
    EXPECT_TRUE(changes.empty());
}

TEST_F(VariablesTest, AStringCopiedFromAPopUpTakesTheSelectedLabelPerLanguage) {
    // All labels share one speech line, joined by ], and its translation is split the same way.
    // With val 1 the second label is taken: blue in language 0, 青 in language 1.
    speech.lines.emplace_back(40, "", "", "red]blue", 1, Tovel_TextType::Variable, false);
    speech.lines.back().translationText = {"赤]青"};
    languages->OnInitPersistentEngine();
    languages->LoadAssetBundle(0);
    GVar& colour = *AddGlobal(1, VariableType::PopUp);
    colour.popUps = {"red", "blue"};
    colour.popUpsLineID = 40;
    colour.val = 1;
    GVar& text = *AddGlobal(2, VariableType::String);
    text.CopyFromVariable(colour, VariableLocation::Global);
    EXPECT_EQ(text.GetValue(0), "blue");
    EXPECT_EQ(text.GetValue(1), "青");
}

TEST_F(VariablesTest, GlobalReadsOfAMissingIDWarnAndWritesStaySilent) {
    // The one warning expected is for the read; the write to the missing ID is dropped silently.
    game.log.Expect(Platform::LogLevel::Warning, "Variable with ID=9 not found!");
    EXPECT_EQ(GlobalVariables::GetIntegerValue(9), 0);
    GlobalVariables::SetIntegerValue(9, 4);
}

TEST_F(VariablesTest, LocalAccessorsOnAMissingIDGiveEmptyValues) {
    EXPECT_EQ(LocalVariables::GetIntegerValue(5), 0);
    EXPECT_EQ(LocalVariables::GetStringValue(5), "");
    LocalVariables::SetStringValue(5, "x");
}

TEST_F(VariablesTest, CustomTokensKeepTheirOrderAndSurviveTheirSaveString) {
    runtimeVariables->SetCustomToken(5, "A");
    runtimeVariables->SetCustomToken(6, "B");
    // Setting an existing token moves it to the end, so 6 now comes first. The colon and bar in
    // the new text are escaped in the save string and restored on loading.
    runtimeVariables->SetCustomToken(5, "時:計|C");
    std::string data = runtimeVariables->GetCustomTokensAsString();
    EXPECT_EQ(data, "6:B|5:時*COLON*計*PIPE*C");
    EXPECT_EQ(runtimeVariables->ConvertCustomTokens("[token:5]/[token:6]/[token:7]"), "時:計|C/B/[token:7]");

    // An empty string leaves the current tokens alone, so they are cleared separately before the
    // reload. Of the two added entries, noColon is dropped, while x:y is kept with its unreadable
    // ID taken as 0.
    runtimeVariables->AssignCustomTokensFromString("");
    EXPECT_EQ(runtimeVariables->customTokens.size(), 2u);
    runtimeVariables->ClearCustomTokens();
    runtimeVariables->AssignCustomTokensFromString(data + "|noColon|x:y");
    ASSERT_EQ(runtimeVariables->customTokens.size(), 3u);
    EXPECT_EQ(runtimeVariables->customTokens[1].replacementText, "時:計|C");
    EXPECT_EQ(runtimeVariables->customTokens[2].ID, 0);
}

TEST_F(VariablesTest, TheVariablesDataStringReadsBackEveryKind) {
    AddGlobal(0, VariableType::Boolean)->val = 1;
    AddGlobal(1, VariableType::Integer)->val = -42;
    AddGlobal(2, VariableType::String)->SetStringValue("時刻: 12|30", -1);
    AddGlobal(3, VariableType::Float)->floatVal = 0.25f;
    AddGlobal(4, VariableType::Vector3)->vector3Val = {1.5f, -2.0f, 3.25f};
    auto linked = AddGlobal(5, VariableType::Integer);
    // This link keeps the variable out of the string, which is why the expected text has no entry
    // 5.
    linked->link = VarLink::OptionsData;
    linked->val = 7;
    std::string data = VariablesData::Create(runtimeVariables->globalVars, false, VariableLocation::Global);
    EXPECT_EQ(data, "0:1|1:-42|2:時刻*COLON* 12*PIPE*30:-1|3:0.25|4:1.5,-2,3.25");

    // Empty data with false yields unchanged copies of the globals. They are wiped so that the
    // values restored below must come from the string and not from the copying.
    auto copies = VariablesData::Unload("", false, &runtimeVariables->globalVars);
    for (auto& variable : *copies) {
        variable->val = 0;
        variable->textVal.clear();
        variable->floatVal = 0.0f;
        variable->vector3Val = {0.0f, 0.0f, 0.0f};
    }
    // With true the copies themselves are written to. 99 matches no variable and junk has no
    // value, so both are skipped.
    VariablesData::Unload(data + "|5:1|99:3|junk", true, copies.get());
    EXPECT_EQ((*copies)[0]->val, 1);
    EXPECT_EQ((*copies)[1]->val, -42);
    EXPECT_EQ((*copies)[2]->textVal, "時刻: 12|30");
    EXPECT_EQ((*copies)[2]->textValLineID, -1);
    EXPECT_EQ((*copies)[3]->floatVal, 0.25f);
    EXPECT_EQ((*copies)[4]->vector3Val, Platform::Vector3(1.5f, -2.0f, 3.25f));
    EXPECT_EQ((*copies)[5]->val, 0) << "an options-linked variable is not read from a main record";
}

TEST_F(VariablesTest, DamagedVariablesDataStringsNeverBreakTheValues) {
    GVar& vector = *AddGlobal(1, VariableType::Vector3);
    GVar& number = *AddGlobal(2, VariableType::Integer);
    number.val = 3;
    // The strings hold a vector with two parts, missing values, bare separators, letters, and a
    // number beyond the int range. The 3 set above must end as 0, so an unreadable number replaces
    // the old value instead of leaving it.
    for (std::string damaged : {"1:1,2", "2", "2:", ":::|||", "2:99999999999", "1:a,b,c"}) {
        VariablesData::Unload(damaged, true, &runtimeVariables->globalVars);
    }
    EXPECT_EQ(vector.vector3Val, Platform::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(number.val, 0);
}

} // namespace

#include "core/vund_game.h"

namespace {

// Keywords match in either case, as [Var:4] shows, and a token for an unknown variable such as
// [var:9] is left as written.
TEST_F(VariablesTest, TextTokensResolveAgainstTheLiveVariables) {
    AddGlobal(3, VariableType::String)->SetStringValue("鍵", -1);
    AddGlobal(4, VariableType::Integer)->SetIntegerValue(12);
    auto local = std::make_shared<GVar>();
    local->id = 1;
    local->type = VariableType::Float;
    local->floatVal = 0.5f;
    localVariables->localVars.push_back(local);
    runtimeVariables->SetCustomToken(2, "[var:4]");
    // Custom tokens are replaced last, so one that holds a variable token shows it as written.
    EXPECT_EQ(VundGame::ConvertTokens("[var:3] x[Var:4] [localvar:1] [token:2] [var:9]"),
              "鍵 x12 0.5 [var:4] [var:9]");
    // Tokens are resolved at each call, so the new value shows in the next conversion.
    GlobalVariables::SetIntegerValue(4, 13);
    EXPECT_EQ(VundGame::ConvertTokens("[var:4]"), "13");
}

} // namespace

#include "save/constant_id.h"

namespace {

TEST_F(VariablesTest, ALinkedComponentVariableMirrorsItsAnimatorParameter) {
    Platform::AnimatorController controller;
    controller.parameters = {{"Open", Platform::AnimatorParameterType::Bool},
                             {"Step", Platform::AnimatorParameterType::Int},
                             {"Speed", Platform::AnimatorParameterType::Float}};
    struct Case {
        std::string name;
        VariableType type;
    };
    for (const Case& c : std::vector<Case>{{"Open", VariableType::Boolean},
                                           {"Step", VariableType::Integer},
                                           {"Speed", VariableType::Float}}) {
        // Each round builds its own door, so parameter values written for one case cannot reach
        // the next.
        Platform::SceneObject& door = Platform::SceneObject::Create("Door");
        Platform::Animator& animator = door.AddComponent<Platform::Animator>();
        animator.controller = &controller;
        auto& holder = door.AddComponent<Variables>();
        auto variable = std::make_shared<GVar>();
        variable->label = c.name;
        variable->type = c.type;
        variable->link = VarLink::CustomScript;
        holder.vars.push_back(variable);
        auto& link = door.AddComponent<LinkVariableToAnimator>();
        // The name is set while the component is off, so it is in place when enabling makes the
        // link.
        link.SetEnabled(false);
        link.sharedVariableName = c.name;
        link.SetEnabled(true);

        animator.SetBool("Open", true);
        animator.SetInteger("Step", 4);
        animator.SetFloat("Speed", 1.5f);
        // The lookup returns the same object with its value taken from the animator parameter;
        // nothing in the test has written to the variable so far.
        GVar* read = holder.GetVariable(c.name);
        ASSERT_EQ(read, variable.get());
        EXPECT_EQ(read->GetValue(0), c.type == VariableType::Boolean   ? "True"
                                     : c.type == VariableType::Integer ? "4"
                                                                       : "1.5")
            << c.name;

        // Both value fields are zeroed before the upload, but just the parameter linked in this
        // round may become zero. The other two keep what the animator was given, such as 4 for
        // Step.
        variable->val = 0;
        variable->floatVal = 0.0f;
        variable->Upload(VariableLocation::Component, &holder);
        EXPECT_EQ(animator.GetBool("Open"), c.type != VariableType::Boolean) << c.name;
        EXPECT_EQ(animator.GetInteger("Step"), c.type == VariableType::Integer ? 0 : 4) << c.name;
        EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), c.type == VariableType::Float ? 0.0f : 1.5f) << c.name;
        door.Destroy();
    }

    Platform::SceneObject& lamp = Platform::SceneObject::Create("Lamp");
    lamp.AddComponent<Platform::Animator>().controller = &controller;
    // This variable's link is left at its default, so enabling the component warns.
    auto plain = std::make_shared<GVar>();
    plain->label = "Open";
    lamp.AddComponent<Variables>().vars.push_back(plain);
    auto& link = lamp.AddComponent<LinkVariableToAnimator>();
    link.SetEnabled(false);
    link.sharedVariableName = "Open";
    game.log.Expect(Platform::LogLevel::Warning, "must have its 'Link to' field set to 'Custom Script'");
    link.SetEnabled(true);
}

TEST_F(VariablesTest, SceneObjectsAreSavedByIdentityOrTemplateName) {
    auto& lamp = Platform::SceneObject::Create("Lamp:1|a");
    lamp.AddComponent<ConstantID>().constantID = 77;
    auto& holder = lamp.AddComponent<Variables>();
    auto reference = std::make_shared<GVar>();
    reference->id = 0;
    reference->type = VariableType::SceneObject;
    reference->SetSceneObjectValue(&lamp);
    // The copy still refers to the lamp but is saved by template name. The same object therefore
    // appears once as its constant ID, 77, and once as its escaped name.
    auto byName = GVar::CopyOf(*reference);
    byName->id = 1;
    byName->sceneObjectSaveReferences = SceneObjectParameterReferences::ReferenceTemplate;
    auto number = std::make_shared<GVar>();
    number->id = 2;
    number->type = VariableType::Integer;
    number->val = 5;
    holder.vars = {reference, byName, number};
    std::string data = VariablesData::Create(holder.vars, false, VariableLocation::Component);
    EXPECT_EQ(data, "0:77|1:Lamp*COLON*1*PIPE*a|2:5");

    // Clearing the reference proves that loading finds the lamp again through ID 77. The entry
    // saved by name still warns, although a live object has that name, because it looks for a
    // template.
    reference->SetSceneObjectValue(nullptr);
    // Templates are looked up among the packaged resources, which this game has none of.
    game.log.Expect(Platform::LogLevel::Warning, "Could not find the object template 'Lamp:1|a'");
    VariablesData::Unload(data, true, &holder.vars);
    EXPECT_EQ(reference->SceneObjectValue(), &lamp);
    // The token gives the object's constant ID, then the variable's ID. No object here has ID 0,
    // so the second token stays as text.
    EXPECT_EQ(VundGame::ConvertTokens("[compvar:77:2] [compvar:0:2]"), "5 [compvar:0:2]");
}

} // namespace

#include "core/tovel_types.h"
#include "platform/assets/resources.h"

namespace {

TEST_F(VariablesTest, TemplatesAndAssetsComeBackFromThePackagedResources) {
    // Types are registered first so that the type name in the speech YAML can be resolved when the
    // asset is loaded.
    RegisterTovelTypes(Platform::TypeRegistry::Global());
    game.files.WriteAtomic("content/build.yaml", "[]");
    // The template is found by the name inside it, not by its file name. YAML keeps 灯り:1 whole,
    // since a colon there splits a key from a value when a space follows it.
    game.files.WriteAtomic("content/templates/saveable/lamp.yaml", "name: 灯り:1\n");
    game.files.WriteAtomic("content/managers/speech.yaml", "type: SpeechManager\n");
    ASSERT_TRUE(Platform::InstallContent(game.runtime()));
    Platform::Object* speechAsset =
        Platform::Resources::Load("managers/speech", Platform::TypeOf<SpeechManager>());
    ASSERT_NE(speechAsset, nullptr);
    auto lamp = AddGlobal(1, VariableType::SceneObject);
    auto asset = AddGlobal(2, VariableType::AssetObject);
    VariablesData::Unload("1:灯り*COLON*1|2:managers/speech", true, &runtimeVariables->globalVars);
    ASSERT_NE(lamp->SceneObjectValue(), nullptr);
    EXPECT_EQ(lamp->SceneObjectValue()->name, "灯り:1");
    EXPECT_EQ(lamp->textVal, "灯り:1");
    EXPECT_EQ(asset->AssetObjectValue(), speechAsset);

    // Reading a save into copies of the globals leaves them alone and still finds the template by name.
    lamp->SetSceneObjectValue(nullptr);
    auto copies = VariablesData::Unload("1:灯り*COLON*1", false, &runtimeVariables->globalVars);
    EXPECT_EQ(lamp->SceneObjectValue(), nullptr);
    ASSERT_NE(copies->front()->SceneObjectValue(), nullptr);
    EXPECT_EQ(copies->front()->SceneObjectValue()->name, "灯り:1");
}

} // namespace
