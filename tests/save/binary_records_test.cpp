/*
 * Checks the code that turns described records into binary, Base64, XML and JSON and back. Round
 * trips send a Sample from Filled through an encoder and compare the outcome with ExpectSame. The
 * binary reader is also fed streams that Stream builds record by record, some valid and some
 * broken, so it is tested apart from the encoder. A refusal shows as a false or empty result, in
 * several tests together with an error text.
 */
#include "save/base64.h"
#include "save/binary_records.h"
#include "save/file_format_handler.h"
#include "save/level_data.h"
#include "save/player_data.h"
#include "save/save_data.h"
#include "save/save_file_text.h"
#include "save/serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Tovel;

namespace {

enum class Mood : int { Calm, Tense, Angry };

struct Leaf {
    // The names listed here appear in the encoded data, as the search for "count" below shows, so
    // renaming a field changes the format.
    static void Describe(Platform::Type<Leaf>& type) { FIELDS(type, count, label); }
    int count = 0;
    std::string label;
};

// A field added here must also go into FIELDS, Filled and ExpectSame, or the round trips do not
// check it.
struct Sample {
    static void Describe(Platform::Type<Sample>& type) {
        FIELDS(type, number, big, ratio, precise, flag, text, mood, inner, shared, leaves, numbers, names,
               where);
    }
    int number = 0;
    int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    bool flag = false;
    std::string text;
    Mood mood = Mood::Calm;
    Leaf inner;
    std::shared_ptr<Leaf> shared;
    std::vector<std::shared_ptr<Leaf>> leaves;
    std::vector<int> numbers;
    std::vector<std::string> names;
    Platform::Vector3 where{0.0f};
};

// Several values would show a loss: 1 << 40 does not fit in 32 bits, 1.0 / 3.0 needs the full
// precision of a double, and the null between two leaves would, if skipped, move the second leaf
// from index 2 to 1.
Sample Filled() {
    Sample sample;
    sample.number = -7;
    sample.big = int64_t{1} << 40;
    sample.ratio = 0.25f;
    sample.precise = 1.0 / 3.0;
    sample.flag = true;
    sample.text = "雑音だけだ。";
    sample.mood = Mood::Angry;
    sample.inner = {3, "inner"};
    sample.shared = std::make_shared<Leaf>(Leaf{4, "shared"});
    sample.leaves = {std::make_shared<Leaf>(Leaf{1, "a"}), nullptr, std::make_shared<Leaf>(Leaf{2, ""})};
    sample.numbers = {1, 2, 3};
    sample.names = {"x", "", "z"};
    sample.where = {1.5f, -2.0f, 3.0f};
    return sample;
}

// Floating-point values are compared exactly, so a text encoding must write enough digits to get
// the same value back. A failed ASSERT leaves this helper but not the calling test; it keeps the
// lines below from indexing past the end or following a null.
void ExpectSame(const Sample& a, const Sample& b) {
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.ratio, b.ratio);
    EXPECT_EQ(a.precise, b.precise);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.mood, b.mood);
    EXPECT_EQ(a.inner.count, b.inner.count);
    EXPECT_EQ(a.inner.label, b.inner.label);
    ASSERT_EQ(a.shared != nullptr, b.shared != nullptr);
    if (a.shared) {
        EXPECT_EQ(a.shared->label, b.shared->label);
    }
    ASSERT_EQ(a.leaves.size(), b.leaves.size());
    for (size_t i = 0; i < a.leaves.size(); ++i) {
        ASSERT_EQ(a.leaves[i] != nullptr, b.leaves[i] != nullptr) << i;
        if (a.leaves[i]) {
            EXPECT_EQ(a.leaves[i]->count, b.leaves[i]->count);
            EXPECT_EQ(a.leaves[i]->label, b.leaves[i]->label);
        }
    }
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(a.where, b.where);
}

/// Writes a stream by hand, record by record, the way another program might.
class Stream {
public:
    Stream& Byte(int value) {
        bytes += static_cast<char>(value);
        return *this;
    }
    // The bytes go out in the machine's own order, which matches the format's little-endian
    // integers on a little-endian host.
    Stream& Int32(int32_t value) {
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.append(raw, 4);
        return *this;
    }
    // The length takes one byte, which is enough for the short names used here; from 128 on, the
    // format spreads it over more bytes.
    Stream& Text(std::string_view text) {
        Byte(static_cast<int>(text.size()));
        bytes.append(text);
        return *this;
    }
    Stream& Header(int32_t root) { return Byte(0).Int32(root).Int32(-1).Int32(1).Int32(0); }
    Stream& Library(int32_t id) { return Byte(12).Int32(id).Text("Other.Library, Version=1.0"); }
    /// A class record without member types: each value follows as a record of its own.
    Stream& Class(int32_t id, std::string_view name, std::vector<std::string_view> members, int32_t library) {
        // Only the description is written here. The caller must go on with one value per member,
        // in the order of the names.
        Byte(3).Int32(id).Text(name).Int32(static_cast<int32_t>(members.size()));
        for (std::string_view member : members) {
            Text(member);
        }
        return Int32(library);
    }
    // The two eights differ in meaning: the first marks a record that holds a primitive, the
    // second gives its type, Int32.
    Stream& PrimitiveInt32(int32_t value) { return Byte(8).Byte(8).Int32(value); }
    Stream& Reference(int32_t id) { return Byte(9).Int32(id); }
    Stream& String(int32_t id, std::string_view text) { return Byte(6).Int32(id).Text(text); }
    Stream& End() { return Byte(11); }

    std::string bytes;
};

} // namespace

TEST(BinaryRecords, EveryFieldKindComesBackAsWritten) {
    Sample written = Filled();
    std::string bytes = BinaryRecords::Encode(written);
    Sample read;
    std::string error;
    ASSERT_TRUE(BinaryRecords::Decode(bytes, read, &error)) << error;
    ExpectSame(written, read);

    // A default sample covers the other end: a null pointer, empty texts and empty lists must come
    // back as such.
    Sample empty;
    Sample readEmpty = Filled();
    readEmpty = Sample{};
    ASSERT_TRUE(BinaryRecords::Decode(BinaryRecords::Encode(empty), readEmpty));
    ExpectSame(empty, readEmpty);
}

TEST(BinaryRecords, TheStreamIsTheFormatsOwnShape) {
    std::string bytes = BinaryRecords::Encode(Filled());
    // Header, then the library, then the root class with its member types, under its qualified name.
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes[0], 0);
    // The header is one byte and four integers, 1 + 4 * 4 = 17 bytes at 0 to 16, so the next
    // record starts at 17.
    EXPECT_EQ(bytes[17], 12);
    EXPECT_NE(bytes.find("\x0CTovel.Sample"), std::string::npos);
    EXPECT_NE(bytes.find("System.Collections.Generic.List`1[[Tovel.Leaf, Tovel]]"), std::string::npos);
    EXPECT_EQ(bytes.back(), 11);
    // The class of the three leaves is described once and reused.
    const std::string leafClass("Tovel.Leaf\x02\0\0\0\x05"
                                "count",
                                19);
    // The search text is a name, a member count of 2 and the length 5 before "count". It needs an
    // explicit length because it holds zero bytes, and its literal is split because the c of
    // "count" would otherwise be read as a further hex digit of \x05.
    size_t first = bytes.find(leafClass);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(bytes.find(leafClass, first + 1), std::string::npos);
}

TEST(BinaryRecords, ReadsAnyConformingArrangement) {
    // Members in another order, an unknown member, an untyped class, reused metadata, a forward reference
    // to a string written later, and a list whose items hold a run of nulls.
    Stream stream;
    stream.Header(1).Library(5);
    stream.Class(1, "Tovel.Sample", {"unknown", "leaves", "text", "number"}, 5);
    // The values follow the names above: 99 belongs to the unknown member and is dropped, 2 and 3
    // point to a list and a string that are still to come, and 12 is the number.
    stream.PrimitiveInt32(99).Reference(2).Reference(3).PrimitiveInt32(12);
    // The list is a class with two members, its size and a reference to its array. This kind of
    // record has no library ID at its end.
    stream.Byte(2).Int32(2).Text("System.Collections.Generic.List`1[[Tovel.Leaf, Other]]").Int32(2);
    stream.Text("_size").Text("_items").PrimitiveInt32(3).Reference(4);
    stream.String(3, "later");
    stream.Byte(16).Int32(4).Int32(4); // an object array of four, one beyond the list's size
    stream.Class(6, "Tovel.Leaf", {"label", "count"}, 5).String(7, "first").PrimitiveInt32(1);
    stream.Byte(13).Byte(1);
    // Object 8 borrows the member names of object 6, so its values follow at once: the label by
    // reference to string 7, and the count 2. The null after it fills the fourth slot, which the
    // size of 3 leaves out of the list.
    stream.Byte(1).Int32(8).Int32(6).Reference(7).PrimitiveInt32(2);
    stream.Byte(10);
    stream.End().Byte(0x42).Byte(0x42); // bytes after the end are not part of the message

    Sample read;
    std::string error;
    ASSERT_TRUE(BinaryRecords::Decode(stream.bytes, read, &error)) << error;
    EXPECT_EQ(read.number, 12);
    EXPECT_EQ(read.text, "later");
    ASSERT_EQ(read.leaves.size(), 3u);
    ASSERT_TRUE(read.leaves[0]);
    EXPECT_EQ(read.leaves[0]->label, "first");
    EXPECT_EQ(read.leaves[0]->count, 1);
    EXPECT_FALSE(read.leaves[1]);
    ASSERT_TRUE(read.leaves[2]);
    EXPECT_EQ(read.leaves[2]->label, "first") << "the shared string is read through its reference";
    EXPECT_EQ(read.leaves[2]->count, 2);
}

TEST(BinaryRecords, RejectsStreamsThatFailAnyCheck) {
    // Wraps a body in a valid header, library 5 and end record, with object 1 as the root, so that
    // what the body writes is the reason for the refusal.
    auto withRoot = [](auto&& body) {
        Stream stream;
        stream.Header(1).Library(5);
        body(stream);
        return stream.End().bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no header", Stream().Library(5).End().bytes},
        {"foreign class", withRoot([](Stream& s) { s.Class(1, "Other.Sample", {}, 5); })},
        {"undefined library", withRoot([](Stream& s) { s.Class(1, "Tovel.Sample", {}, 9); })},
        {"missing root", withRoot([](Stream& s) { s.String(2, "x"); })},
        {"dangling reference",
         withRoot([](Stream& s) { s.Class(1, "Tovel.Sample", {"text"}, 5).Reference(40); })},
        {"wrong member type",
         withRoot([](Stream& s) { s.Class(1, "Tovel.Sample", {"text"}, 5).PrimitiveInt32(4); })},
        {"int out of range",
         withRoot([](Stream& s) { s.Class(1, "Tovel.Sample", {"flag"}, 5).PrimitiveInt32(1); })},
        {"duplicate ID", withRoot([](Stream& s) { s.Class(1, "Tovel.Sample", {"text"}, 5).String(1, "x"); })},
        {"huge array", withRoot([](Stream& s) { s.Byte(16).Int32(2).Int32(0x7FFFFFFF); })},
        {"null run past the end", withRoot([](Stream& s) { s.Byte(16).Int32(2).Int32(2).Byte(13).Byte(3); })},
        {"unknown metadata", withRoot([](Stream& s) { s.Byte(1).Int32(1).Int32(77); })},
        {"no end", Stream().Header(1).Library(5).Class(1, "Tovel.Sample", {}, 5).bytes},
    };
    // Some cases need a second look. For the flag, an Int32 of 1 is refused because the field is a
    // bool. In the duplicate case the string takes ID 1, which the root already has. The huge
    // array claims 0x7FFFFFFF items with no data behind them, and the null run puts three nulls
    // into two slots. The last case has a complete root and lacks just the end record.
    for (const Case& c : cases) {
        Sample read;
        std::string error;
        EXPECT_FALSE(BinaryRecords::Decode(c.bytes, read, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(BinaryRecords, EveryTruncationAndDeepNestingIsADecodeFailure) {
    std::string bytes = BinaryRecords::Encode(Filled());
    // The loop stops one short of the full size, since the whole stream is valid. Its last prefix
    // lacks only the end record and must still fail.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Sample read;
        EXPECT_FALSE(BinaryRecords::Decode(std::string_view(bytes).substr(0, length), read)) << length;
    }
    Stream deep;
    deep.Header(1).Library(5);
    // Each array has one slot, and the next array fills it, so the nesting is 10000 deep. Decode
    // has to return false here and not run out of stack.
    for (int i = 0; i < 10000; ++i) {
        deep.Byte(16).Int32(i + 1).Int32(1);
    }
    Sample read;
    EXPECT_FALSE(BinaryRecords::Decode(deep.bytes, read));
}

TEST(Base64, RoundTripsAndRejectsMalformedText) {
    for (const std::string& bytes :
         std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
        // The inputs cover each padding: one byte over a multiple of three gives two signs, two
        // bytes give one, and three give none. The last input shows that zero and high bytes pass
        // as data.
        std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    EXPECT_EQ(Base64::Encode("Tovel"), "VG92ZWw=");
    // In turn: a length of 7, padding in the middle, a character outside the alphabet, padding
    // alone, and a single character, whose 6 bits cannot make a byte.
    for (const char* bad : {"VG92ZWw", "VG9=ZWw=", "VG92ZW*=", "====", "V==="}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST(TextRecords, TheXmlAndJsonEncodingsBringEveryFieldKindBackAndRefuseDamage) {
    const FileFormatHandler_Xml xml;
    const FileFormatHandler_Json json;
    for (const iFileFormatHandler* encoding : std::vector<const iFileFormatHandler*>{&xml, &json}) {
        SCOPED_TRACE(encoding->GetSaveMethod());
        Sample written = Filled();
        std::string text = encoding->SerializeObject(written);
        std::optional<Sample> read = encoding->DeserializeObject<Sample>(text);
        ASSERT_TRUE(read) << text;
        ExpectSame(written, *read);
        std::string error;
        EXPECT_FALSE(encoding->DeserializeObject<Sample>(text.substr(0, text.size() / 2), &error));
        EXPECT_FALSE(error.empty());
        // The text is well formed but holds a list of integers, so it must not pass as a Leaf.
        EXPECT_FALSE(encoding->DeserializeObject<Leaf>(encoding->SerializeObject(std::vector<int>{1, 2})));
    }
    EXPECT_FALSE(json.DeserializeObject<Sample>(R"({"number": "seven"})")) << "a member of the wrong kind";
    std::string deep(100000, '[');
    EXPECT_FALSE(json.DeserializeObject<Sample>(R"({"leaves": )" + deep)) << "hostile nesting is refused";
    std::optional<Sample> partial = json.DeserializeObject<Sample>(R"({"number": 4, "unknown": [1]})");
    ASSERT_TRUE(partial) << "an unknown member is passed over";
    EXPECT_EQ(partial->number, 4);
}

TEST(TextRecords, XmlIsReadWhereverItIsMetAndEitherTextMakesAWholeSaveFile) {
    SaveData record;
    record.mainData.currentPlayerID = 3;
    auto player = std::make_shared<PlayerData>();
    player->playerID = 3;
    player->currentSceneName = "ターミナル";
    record.playerData.push_back(player);
    std::string text = FileFormatHandler_Xml().SerializeObject(record);
    EXPECT_EQ(text.substr(0, 5), "<?xml");
    std::optional<SaveData> read = Serializer::DeserializeObject<SaveData>(text);
    ASSERT_TRUE(read) << "the binary encoding is the default, but XML text is told apart";
    ASSERT_EQ(read->playerData.size(), 1u);
    EXPECT_EQ(read->playerData[0]->currentSceneName, "ターミナル");
    EXPECT_FALSE(Serializer::DeserializeObject<PlayerData>(text)) << "a record of another class";

    // The text holds a bar pair of its own. It must come back whole and must not disturb the split
    // between the save data and the level list, which still has its one entry.
    record.mainData.runtimeVariablesData = "1:a||b";
    const FileFormatHandler_Xml xml;
    const FileFormatHandler_Json json;
    for (const iFileFormatHandler* encoding : std::vector<const iFileFormatHandler*>{&xml, &json}) {
        std::string file = SaveFileText::Write(record, {SingleLevelData{}}, encoding);
        EXPECT_EQ(file.substr(0, encoding->GetSaveMethod().size()), encoding->GetSaveMethod());
        std::optional<SaveFileText::Contents> contents = SaveFileText::Read(file, encoding);
        ASSERT_TRUE(contents) << file;
        EXPECT_EQ(contents->saveData.mainData.runtimeVariablesData, "1:a||b") << "a bar pair inside a half";
        EXPECT_EQ(contents->levels.size(), 1u);
    }
}
