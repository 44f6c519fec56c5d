/*
 * Writes an object graph to JSON, reads it into a fresh object and compares the two, then feeds
 * the reader text it must refuse. The small types at the top name their members through FIELDS,
 * which is how those members come to take part in the document. Everything gathers the kinds of
 * member under test: plain values, lists, owned objects, shared records and references. The
 * fixture registers Step and Say before a test body runs, since an owned object is named by its
 * type in the text.
 */
#include "platform/object/copy.h"
#include "platform/object/json.h"
#include "platform/object/type.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

enum class Weather { Clear, Rain, Snow };

// A plain value without an Object base: it is held in place, alone or in a list, and nothing
// refers to it by identity.
struct Mark {
    static void Describe(Type<Mark>& type);
    Vector2Int cell{0, 0};
    Weather weather = Weather::Clear;
};
void Mark::Describe(Type<Mark>& type) {
    FIELDS(type, cell, weather);
}

/// A record shared by identity, as variables are.
struct Counter {
    static void Describe(Type<Counter>& type);
    int value = 0;
};
void Counter::Describe(Type<Counter>& type) {
    FIELDS(type, value);
}

class Step : public Object {
    DESCRIBED(Step, Object)
public:
    float seconds = 0.0f;
    // Refers without owning. The first test aims it at a sibling in the list and back at the root
    // object.
    Ref<Object> next;
};
void Step::Describe(Type<Step>& type) {
    FIELDS(type, seconds, next);
}
DEFINE_TYPE(Step)

class Say : public Step {
    DESCRIBED(Say, Step)
public:
    std::string text;
};
void Say::Describe(Type<Say>& type) {
    // Lists the added field alone; seconds and next come from Step's description, which is why
    // next survives on a Say.
    FIELDS(type, text);
}
DEFINE_TYPE(Say)

class Everything : public Object {
    DESCRIBED(Everything, Object)
public:
    bool flag = false;
    int8_t small = 0;
    int64_t big = 0;
    double precise = 0.0;
    std::string words;
    Weather weather = Weather::Clear;
    Vector3 position{0.0f};
    Color tint;
    Mark mark;
    std::vector<Mark> marks;
    // std::vector<bool> packs its elements into bits, so an element cannot be bound as a bool& the
    // way elements of other lists can.
    std::vector<bool> flags;
    std::vector<std::unique_ptr<Step>> steps;
    std::unique_ptr<Step> single;
    std::shared_ptr<Counter> left;
    std::shared_ptr<Counter> right;
    Ref<Object> self;
    Ref<Object> outside;
};
void Everything::Describe(Type<Everything>& type) {
    FIELDS(type, flag, small, big, precise, words, weather, position, tint, mark, marks, flags, steps, single,
           left, right, self, outside);
}
DEFINE_TYPE(Everything)

class JsonTest : public ::testing::Test {
protected:
    JsonTest() {
        TypeRegistry::Global().Add<Step>();
        TypeRegistry::Global().Add<Say>();
    }
    Testing::LogGuard log;
};

TEST_F(JsonTest, EveryKindOfValueSurvivesARoundTrip) {
    // Lives outside source and is not owned by it, so the document has no object for the reference
    // to name.
    Object elsewhere;
    Everything source;
    source.name = "all";
    source.flag = true;
    source.small = -7;
    // 2 to the 40th, 1099511627776, does not fit in 32 bits, so a narrowing anywhere on the way
    // would show.
    source.big = int64_t{1} << 40;
    // 0.1 has no exact binary form; the exact comparison below passes only if enough digits are
    // written to give back the same double.
    source.precise = 0.1;
    source.words = "雑音 \"quoted\"";
    source.weather = Weather::Snow;
    source.position = {1.5f, -2.0f, 3.25f};
    source.tint = {0.25f, 0.5f, 0.75f, 1.0f};
    source.mark = {{3, -4}, Weather::Rain};
    source.marks = {{{1, 2}, Weather::Snow}, {{5, 6}, Weather::Clear}};
    source.flags = {false, true, true};
    source.steps.push_back(std::make_unique<Say>());
    source.steps.push_back(std::make_unique<Step>());
    static_cast<Say&>(*source.steps[0]).text = "hello";
    // The target comes later in the list than the reference, so the reader meets the id before it
    // meets the object.
    source.steps[0]->next = source.steps[1].get();
    source.steps[1]->seconds = 2.5f;
    source.single = std::make_unique<Step>();
    source.single->next = &source;
    source.left = std::make_shared<Counter>();
    source.left->value = 9;
    source.right = source.left;
    source.self = &source;
    source.outside = &elsewhere;

    Everything copy;
    std::string error;
    ASSERT_TRUE(FromJson(copy, ToJson(source), &error)) << error;
    EXPECT_EQ(copy.name, "all");
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.small, -7);
    EXPECT_EQ(copy.big, int64_t{1} << 40);
    EXPECT_EQ(copy.precise, 0.1);
    EXPECT_EQ(copy.words, source.words);
    EXPECT_EQ(copy.weather, Weather::Snow);
    EXPECT_EQ(copy.position, source.position);
    EXPECT_EQ(copy.tint, source.tint);
    EXPECT_EQ(copy.mark.cell, Vector2Int(3, -4));
    EXPECT_EQ(copy.mark.weather, Weather::Rain);
    ASSERT_EQ(copy.marks.size(), 2u);
    EXPECT_EQ(copy.marks[1].cell, Vector2Int(5, 6));
    EXPECT_EQ(copy.flags, source.flags) << "a packed list of flags";
    CopyMap map;
    // Cloning copies the packed list by a route other than JSON. The temporary owner that
    // CloneObject returns lives until the end of the full expression, so the pointer from get() is
    // still valid during the comparison.
    EXPECT_EQ(Cast<Everything>(CloneObject(source, map).get())->flags, source.flags);

    ASSERT_EQ(copy.steps.size(), 2u);
    auto* say = Cast<Say>(copy.steps[0].get());
    ASSERT_NE(say, nullptr) << "an owned object keeps its type";
    EXPECT_EQ(say->text, "hello");
    EXPECT_EQ(say->next.Get(), copy.steps[1].get()) << "a reference forward, inside the document";
    EXPECT_EQ(copy.steps[1]->seconds, 2.5f);
    EXPECT_EQ(copy.single->next.Get(), &copy);
    EXPECT_EQ(copy.self.Get(), &copy);
    EXPECT_TRUE(copy.outside.Empty()) << "a reference out of the document is null";

    ASSERT_NE(copy.left, nullptr);
    EXPECT_EQ(copy.left->value, 9);
    EXPECT_EQ(copy.left, copy.right) << "a shared record stays shared";
    EXPECT_EQ(ToJson(copy), ToJson(source)) << "ids follow the document's order, so the text is stable";
}

TEST_F(JsonTest, TextThatDoesNotFitLeavesAClearError) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text goes wrong at a different stage: syntax, the kind of the root, a field name, an
    // enum name, a count, a value's kind, an owned type, and last a reference. Everything derives
    // from Object and not from Step, so it cannot fill single.
    const Case cases[] = {
        {"{\"flag\": tru", "parse error"},
        {"[1, 2]", "Everything is written as an object"},
        {"{\"nothing\": 1}", "Everything has no field 'nothing'"},
        {"{\"weather\": \"Fog\"}", "unknown Weather value 'Fog'"},
        {"{\"position\": [1, 2]}", "is written as 3 numbers"},
        {"{\"flag\": \"yes\"}", "Everything.flag holds a value of the wrong kind"},
        {"{\"single\": {\"$type\": \"Everything\"}}", "'Everything' is not a creatable Step"},
        {"{\"self\": {\"$ref\": 99}}", "no object with id 99"},
    };
    for (const Case& item : cases) {
        // A new target for each case, so that whatever a refused text left behind cannot affect
        // the next one.
        Everything target;
        std::string error;
        EXPECT_FALSE(FromJson(target, item.text, &error)) << item.text;
        // Matches a part of the message, which leaves the reader free to add context such as a
        // position around it.
        EXPECT_NE(error.find(item.message), std::string::npos) << item.text << " gave: " << error;
    }
}

} // namespace
