/*
 * Pins how a parameter's value is stored, written to text, read back and picked up by the fields
 * of an action. Most of the plain tests build parameters by hand; those on ActionsTest also need
 * lists, scene objects or assets. Three layers are covered: the text of one parameter, the joined
 * string of a whole list, and the Assign helpers, which choose between a parameter, a constant ID
 * and the field's own value.
 */
#include "action_fixture.h"

#include "actions/action_parameter.h"
#include "actions/set_parameters_base.h"
#include "save/constant_id.h"

using namespace Tovel;
using namespace Testing;

TEST(ActionParameter, NewIDsSkipThoseInUseInOnePass) {
    // The IDs in use are passed over once, in the order given, with 0 as the first candidate. With
    // {1, 0} the candidate 0 passes the 1, meets the 0 and becomes 1, so the result depends on the
    // order. The label counts from one: ID 3 gives "Parameter 4".
    EXPECT_EQ(ActionParameter(std::vector<int>{0, 1, 2}).ID, 3);
    EXPECT_EQ(ActionParameter(std::vector<int>{0, 1, 2}).label, "Parameter 4");
    EXPECT_EQ(ActionParameter(std::vector<int>{1, 0}).ID, 1);
}

TEST(ActionParameter, ASetterHoldsOneKindOfValue) {
    ActionParameter parameter(0);
    parameter.stringValue = "old";
    parameter.intValue = 4;
    parameter.constantID = 9;
    // Setting the float puts the other kinds back to their unset values, -1 for the integer and
    // empty for the text, so nothing from an earlier type lingers.
    parameter.SetValue(2.5f);
    EXPECT_EQ(parameter.intValue, -1);
    EXPECT_EQ(parameter.stringValue, "");
    EXPECT_EQ(parameter.floatValue, 2.5f);
    EXPECT_EQ(parameter.constantID, 9) << "setters never touch the constant ID";
}

TEST(ActionParameter, ValuesRoundTripThroughTheirSaveText) {
    struct Case {
        ParameterType type;
        std::string text;
        std::string expected;
    };
    // Text that is no number loads as 0, and a vector with only two parts becomes 0,0,0 rather
    // than 1,2,0. The string is given in its escaped form because that is what the save text
    // holds.
    const Case cases[] = {
        {ParameterType::Integer, "7", "7"},         {ParameterType::Integer, "x", "0"},
        {ParameterType::Float, "2.5", "2.5"},       {ParameterType::String, "a*COLON*b", "a*COLON*b"},
        {ParameterType::Vector3, "1,2,3", "1,2,3"}, {ParameterType::Vector3, "1,2", "0,0,0"},
    };
    for (const Case& c : cases) {
        ActionParameter parameter(0);
        // The type has to be set before LoadData, since it decides how the text is read.
        parameter.parameterType = c.type;
        parameter.LoadData(c.text);
        EXPECT_EQ(parameter.GetSaveData(), c.expected) << c.text;
    }
    ActionParameter text(0);
    text.parameterType = ParameterType::String;
    text.LoadData("a*COLON*b");
    // The round trip above would also pass if the token were never decoded, so the value in memory
    // is checked for a real colon.
    EXPECT_EQ(text.stringValue, "a:b");
    ActionParameter vector(0);
    vector.parameterType = ParameterType::Vector3;
    vector.vector3Value = {4, 5, 6};
    vector.LoadData("");
    EXPECT_EQ(vector.vector3Value, Platform::Vector3(4, 5, 6)) << "an empty text leaves the vector";
}

TEST(ActionParameter, HelpersTakeAParameterOfTheRightTypeOrTheStoredValue) {
    ActionParameter flag(3);
    flag.parameterType = ParameterType::Boolean;
    // A Boolean parameter keeps its value in intValue. The fallback passed below is True, so a
    // result of False can only come from the parameter.
    flag.intValue = 2;
    ActionParameter count(4);
    count.parameterType = ParameterType::Integer;
    count.intValue = 8;
    Parameters parameters = {flag, count};
    EXPECT_EQ(Assign::Boolean(&parameters, 3, BoolValue::True), BoolValue::False) << "only 1 is true";
    EXPECT_EQ(Assign::Integer(&parameters, 4, 1), 8);
    EXPECT_EQ(Assign::Integer(&parameters, 3, 1), 1) << "a parameter of another type is not used";
    EXPECT_EQ(Assign::Integer(nullptr, 4, 1), 1);
    // An ID of -1 means that no parameter is chosen, so the lookup gives null even when the list
    // holds a parameter with that very ID.
    Parameters negative = {ActionParameter(-1)};
    EXPECT_EQ(Assign::ParameterWithID(&negative, -1), nullptr);
}

TEST(ActionParameter, BulkAssignmentGoesByPositionAndIgnoresExtras) {
    Parameters to(3, ActionParameter(0));
    for (ActionParameter& parameter : to) {
        parameter.parameterType = ParameterType::Integer;
        parameter.intValue = 1;
    }
    // The sources have ID 5 and the targets ID 0, so matching by ID would find no pair. There are
    // two sources for three targets, and the last target keeps its 1.
    Parameters from(2, ActionParameter(5));
    from[0].intValue = 10;
    from[1].intValue = 20;
    SetParametersBase::BulkAssignParameterValues(to, from, false, false);
    EXPECT_EQ(to[0].intValue, 10);
    EXPECT_EQ(to[1].intValue, 20);
    EXPECT_EQ(to[2].intValue, 1);
}

TEST_F(ActionsTest, AListsParameterDataStringRoundTrips) {
    Cutscene& list = MakeList<Cutscene>("List", [](Cutscene& l) {
        ActionParameter text(0);
        text.parameterType = ParameterType::String;
        text.stringValue = "a|b";
        ActionParameter number(1);
        number.parameterType = ParameterType::Integer;
        number.intValue = 3;
        l.parameters = {text, number};
    });
    // The list does hold two parameters here; it is useParameters being off that leaves the string
    // empty.
    EXPECT_EQ(list.GetParameterData(), "") << "a list without parameters gives nothing";
    list.useParameters = true;
    std::string data = list.GetParameterData();
    EXPECT_EQ(data, "a*PIPE*b{PARAM_SEP}3");
    list.parameters[0].stringValue.clear();
    // The values are matched to the parameters by position, and the third piece, which has no
    // parameter, is dropped.
    list.SetParameterData("x{PARAM_SEP}9{PARAM_SEP}extra");
    EXPECT_EQ(list.parameters[0].stringValue, "x");
    EXPECT_EQ(list.parameters[1].intValue, 9);
}

TEST_F(ActionsTest, ObjectFieldsResolveByParameterThenConstantIDThenTheField) {
    Platform::SceneObject& stored = Platform::SceneObject::Create("Stored");
    Platform::SceneObject& byID = Platform::SceneObject::Create("ByID");
    byID.AddComponent<ConstantID>().constantID = 77;
    Platform::SceneObject& passed = Platform::SceneObject::Create("Passed");
    ActionParameter parameter(0);
    parameter.sceneObject = &passed;
    parameter.intValue = 0;
    Parameters parameters = {parameter};
    EXPECT_EQ(Assign::File(&parameters, 0, 77, &stored), &passed);
    // No parameter has ID 1, so the constant ID 77 is looked up; in the next call that is 0 as
    // well, which leaves the stored field.
    EXPECT_EQ(Assign::File(&parameters, 1, 77, &stored), &byID);
    EXPECT_EQ(Assign::File(&parameters, 1, 0, &stored), &stored);
    // The parameter still holds the passed object, yet a constant ID in its intValue is resolved
    // first.
    parameters[0].intValue = 77;
    EXPECT_EQ(Assign::File(&parameters, 0, 0, &stored), &byID) << "a parameter's Constant ID wins";
}

TEST(SetParametersBase, AConfigurationPastTheListAssignsNothing) {
    SetParametersBase preset;
    // A preset without any setup still has a list at index 0, while an index past the end gives
    // null.
    EXPECT_NE(preset.GetFromParameters(0), nullptr);
    EXPECT_EQ(preset.GetFromParameters(3), nullptr);
}

TEST_F(ActionsTest, SceneObjectsAndAssetsSaveSoThatTheyReadBackSafely) {
    Platform::SceneObject& door = Platform::SceneObject::Create("Door");
    door.AddComponent<ConstantID>().constantID = 31;
    // The type stays at its default, for which the saved text is the constant ID held in intValue.
    ActionParameter object(0);
    object.intValue = 5;
    object.LoadData("31");
    EXPECT_EQ(object.intValue, 31) << "the saved number replaces an older one";
    object.intValue = 8;
    object.LoadData("");
    EXPECT_EQ(object.intValue, 8) << "nothing saved leaves the number";

    ActionListAsset& asset = MakeAsset("Odd:name|here");
    ActionParameter named(1);
    named.parameterType = ParameterType::AssetObject;
    named.objectValue = &asset;
    // An asset is saved by its name, with the colon and the pipe replaced by tokens.
    EXPECT_EQ(named.GetSaveData(), "Odd*COLON*name*PIPE*here");
}
