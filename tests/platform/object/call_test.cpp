/*
 * Calls methods by name on described objects and checks what a type's description knows. Lamp
 * registers its fields and methods in Describe, and DeskLamp registers nothing, so whatever it
 * offers is found through its base. CallMethod returns whether a method of that name took the
 * argument; when it returns false, the object is unchanged.
 */
#include "platform/object/type.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

/// Records what reaches it by name.
class Lamp : public Object {
    DESCRIBED(Lamp, Object)

public:
    void TurnOn() { on = true; }
    void SetBrightness(float value) { brightness = value; }
    void SetCount(int value) { count = value; }
    void SetLabel(std::string value) { label = std::move(value); }

    bool on = false;
    float brightness = 0.0f;
    int count = 0;
    std::string label;
};

void Lamp::Describe(Type<Lamp>& type) {
    // Only listed members can be found by name. count and label are left out, so they are missing
    // from AllFields below, though their setters can be called.
    FIELDS(type, on, brightness);
    METHODS(type, TurnOn, SetBrightness, SetCount, SetLabel);
}
DEFINE_TYPE(Lamp)

/// Inherits its base's operations.
class DeskLamp : public Lamp {
    DESCRIBED(DeskLamp, Lamp)
};
void DeskLamp::Describe(Type<DeskLamp>&) {}
DEFINE_TYPE(DeskLamp)

} // namespace

TEST(CallByName, ConvertsAnIntToAFloatAndIsSilentForWhatDoesNotFit) {
    DeskLamp lamp;
    EXPECT_TRUE(CallMethod(lamp, "TurnOn"));
    EXPECT_TRUE(lamp.on) << "a base's operation is reached";
    // The int 3 is widened to 3.0f, the one conversion shown here; the string "3" further down is
    // refused.
    EXPECT_TRUE(CallMethod(lamp, "SetBrightness", CallArgument::Of(3)));
    EXPECT_EQ(lamp.brightness, 3.0f);
    EXPECT_TRUE(CallMethod(lamp, "SetBrightness", CallArgument::Of(0.5f)));
    EXPECT_EQ(lamp.brightness, 0.5f);
    EXPECT_TRUE(CallMethod(lamp, "SetLabel", CallArgument::Of(std::string("desk"))));
    EXPECT_EQ(lamp.label, "desk");

    EXPECT_FALSE(CallMethod(lamp, "Explode"));
    EXPECT_FALSE(CallMethod(lamp, "SetCount", CallArgument::Of(2.5f))) << "a float never narrows to an int";
    EXPECT_FALSE(CallMethod(lamp, "SetBrightness", CallArgument::Of(std::string("3"))));
    // An argument for a method that takes none is refused too, not ignored.
    EXPECT_FALSE(CallMethod(lamp, "TurnOn", CallArgument::Of(true)));
    EXPECT_EQ(lamp.count, 0);
    EXPECT_EQ(lamp.brightness, 0.5f);
}

TEST(CallByName, DescriptionsKnowTheirFieldsAndBase) {
    const TypeInfo& type = TypeOf<DeskLamp>();
    EXPECT_EQ(type.Name(), "DeskLamp");
    EXPECT_TRUE(type.IsA(TypeOf<Lamp>()));
    EXPECT_FALSE(TypeOf<Lamp>().IsA(type));
    ASSERT_NE(type.FindField("brightness"), nullptr);
    EXPECT_EQ(type.FindField("missing"), nullptr);
    std::vector<std::string_view> names;
    for (const FieldInfo* field : type.AllFields()) {
        names.push_back(field->name);
    }
    // Lamp lists only on and brightness, so "name" comes from Object, the furthest base.
    EXPECT_EQ(names, (std::vector<std::string_view>{"name", "on", "brightness"}))
        << "the base's fields first";
    DeskLamp desk;
    Lamp lamp;
    EXPECT_NE(desk.TypeName(), lamp.TypeName()) << "each answer is its own";
    EXPECT_EQ(Detail::TypeNameOf<Ref<Platform::Object>>(), "Ref<Platform::Object>")
        << "a template's arguments keep their namespaces";
    // Makes a DeskLamp from its description alone. The caller owns it through the base pointer,
    // and IsA still sees the real type.
    std::unique_ptr<Object> made = type.Create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsA<Lamp>());
}
