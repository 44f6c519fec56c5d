/*
 * Checks that copying an object goes on past a component that cannot be copied. A template gets
 * one component with no default constructor and one ordinary component, is instantiated, and the
 * copy must hold just the second, with its field value.
 */
#include "platform/scene/component.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

/// Made only with an argument, so a copy cannot make another.
class Bespoke : public Component {
    DESCRIBED(Bespoke, Component)

public:
    explicit Bespoke(int size) : size(size) {}
    int size;
};
void Bespoke::Describe(Type<Bespoke>& type) {
    FIELDS(type, size);
}
DEFINE_TYPE(Bespoke)

/// Copies plainly.
class Plain : public Component {
    DESCRIBED(Plain, Component)

public:
    int size = 0;
};
void Plain::Describe(Type<Plain>& type) {
    FIELDS(type, size);
}
DEFINE_TYPE(Plain)

TEST(Copy, AComponentThatCannotBeMadeIsLeftOutOfTheCopyWithAnError) {
    Testing::RuntimeFixture fixture;
    std::unique_ptr<SceneObject> original = MakeTemplate("Odd");
    // Handed over ready made, as AddComponent<Bespoke>() would have no argument for the
    // constructor.
    original->AddComponent(std::make_unique<Bespoke>(3));
    original->AddComponent<Plain>().size = 4;
    // Announced before Instantiate, which is the call that logs it.
    fixture.log.Expect(LogLevel::Error, "Bespoke on Odd cannot be copied");
    SceneObject& copy = Instantiate(*original);
    EXPECT_EQ(copy.GetComponent<Bespoke>(), nullptr);
    ASSERT_NE(copy.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Plain>()->size, 4);
}

} // namespace
