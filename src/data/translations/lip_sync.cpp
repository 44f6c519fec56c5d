/*
 * Builds a list of mouth shapes by matching sounds against the phoneme table of the speech
 * manager. GenerateShapes opens a Builder with a rest shape, lets one reader chosen by the mode
 * add its shapes, and returns them sorted by time. The readers differ only in how they find a
 * sound and its position; a phoneme's index in the table serves as the frame number, and frame 0
 * doubles as the rest shape.
 */
#include "data/translations/lip_sync.h"

#include "platform/base/strings.h"

#include <algorithm>

namespace Tovel::LipSync {

namespace {

using Platform::Text::ParseFloat;
using Platform::Text::Split;
using Platform::Text::ToLower;

// The rate goes into each shape beside its position: a character index for text, the time or frame
// field of the line for files.
constexpr float textRate = 15.0f;
constexpr float sapiRate = 60.0f;
constexpr float papagayoRate = 24.0f;

std::vector<std::string> Lines(const std::string& text) {
    return Split(Platform::Text::Replace(Platform::Text::Replace(text, "\r\n", "\n"), "\r", "\n"), '\n');
}

/// Blank-separated fields, without the empty pieces that runs of blanks leave.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    for (std::string& piece : Split(Platform::Text::Replace(line, "\t", " "), ' ')) {
        if (!piece.empty()) {
            fields.push_back(std::move(piece));
        }
    }
    return fields;
}

// An unknown sound still yields a shape, at rest frame 0, so the mouth closes on it and does not
// hold the previous shape.
int FrameOf(const std::vector<std::string>& phonemes, const std::string& sound) {
    int found = FindPhoneme(phonemes, sound);
    return found < 0 ? 0 : found;
}

// Gathers shapes that share one speed and start time. Sorted moves the list out, so it is the last
// call on a builder.
class Builder {
public:
    Builder(float speed, float now) : speed(speed), now(now) {}

    void Add(int frame, float position, float rate) {
        shapes.emplace_back(frame, position, speed, rate, now);
    }

    std::vector<LipSyncShape> Sorted() {
        if (shapes.size() > 1) {
            // Equal times keep the order they were added in, so the opening rest shape stays ahead
            // of a text match at position 0.
            std::stable_sort(shapes.begin(), shapes.end(), [](const LipSyncShape& a, const LipSyncShape& b) {
                return a.timeIndex < b.timeIndex;
            });
        }
        return std::move(shapes);
    }

private:
    float speed;
    float now;
    std::vector<LipSyncShape> shapes;
};

// Takes the longest match first: runs of five characters down to one are looked up at each
// position, and a hit consumes its whole run. With the groups "th", "t" and "e", the text "the"
// gives "th" at 0 and "e" at 2.
void FromText(Builder& builder, const std::vector<std::string>& phonemes, const std::string& text) {
    const int length = Platform::Text::Length(text);
    int position = 0;
    while (position < length) {
        int matched = 0;
        for (int run = std::min(5, length - position); run >= 1 && matched == 0; --run) {
            int frame = FindPhoneme(phonemes, Platform::Text::Substring(text, position, run));
            if (frame >= 0) {
                builder.Add(frame, static_cast<float>(position), textRate);
                matched = run;
            }
        }
        // An unmatched character, such as a space, becomes a rest shape and moves on by one, which
        // also guarantees that the loop ends.
        if (matched == 0) {
            builder.Add(0, static_cast<float>(position), textRate);
            matched = 1;
        }
        position += matched;
    }
}

void FromPamela(Builder& builder, const std::vector<std::string>& phonemes, const std::string& fileText,
                bool& zeroRate) {
    // Stays in force when the header names no rate or one that does not parse.
    float rate = 24.0f;
    bool inSpeech = false;
    for (const std::string& line : Lines(fileText)) {
        if (!inSpeech) {
            if (Platform::Text::Contains(line, "[Speech]")) {
                inSpeech = true;
            } else if (Platform::Text::Contains(line, "framespersecond:")) {
                // 16 is the length of "framespersecond:", so "framespersecond:30" leaves "30" to
                // parse.
                auto value = ParseFloat(line.substr(line.find("framespersecond:") + 16));
                if (value) {
                    rate = *value;
                }
            }
            continue;
        }
        auto parts = Split(line, ':');
        if (parts.size() < 2) {
            continue;
        }
        auto time = ParseFloat(parts[0]);
        std::string sound = ToLower(Platform::Text::Trim(parts[1]));
        if (!time || sound.empty()) {
            continue;
        }
        // Checked at the first usable sound; the flag makes GenerateShapes discard this builder.
        if (rate == 0.0f) {
            zeroRate = true;
            return;
        }
        // The last character is cut before the lookup, so "ah1" is looked up as "ah".
        sound = Platform::Text::Substring(sound, 0, Platform::Text::Length(sound) - 1);
        builder.Add(FrameOf(phonemes, sound), *time, rate);
    }
}

void FromSapi(Builder& builder, const std::vector<std::string>& phonemes, const std::string& fileText) {
    for (const std::string& line : Lines(fileText)) {
        if (!Platform::Text::StartsWith(line, "phn ")) {
            continue;
        }
        // Fields drops empty pieces, so doubled blanks do not shift the fixed places of the time
        // (1) and the sound (4).
        auto fields = Fields(line);
        if (fields.size() < 5) {
            continue;
        }
        auto time = ParseFloat(fields[1]);
        if (!time) {
            continue;
        }
        builder.Add(FrameOf(phonemes, ToLower(fields[4])), *time, sapiRate);
    }
}

void FromPapagayo(Builder& builder, const std::vector<std::string>& phonemes, const std::string& fileText) {
    bool afterHeader = false;
    for (const std::string& line : Lines(fileText)) {
        if (!afterHeader) {
            afterHeader = Platform::Text::Contains(line, "MohoSwitch");
            continue;
        }
        auto fields = Fields(line);
        if (fields.size() != 2) {
            continue;
        }
        auto frame = ParseFloat(fields[0]);
        if (!frame) {
            continue;
        }
        std::string sound = ToLower(fields[1]);
        // These two names go straight to frame 0, even if a phoneme group is called the same: "12
        // etc" is a rest at frame 12.
        bool rest = sound == "rest" || sound == "etc";
        builder.Add(rest ? 0 : FrameOf(phonemes, sound), *frame, papagayoRate);
    }
}

} // namespace

int FindPhoneme(const std::vector<std::string>& phonemes, const std::string& sound) {
    if (sound.empty()) {
        return -1;
    }
    std::string wanted = ToLower(sound);
    for (size_t i = 0; i < phonemes.size(); ++i) {
        // A group must match as a whole: with "a" and "b/m/p" in the table, "M" gives 1 and "mp"
        // gives -1.
        for (const std::string& group : Split(ToLower(phonemes[i]), '/')) {
            if (group == wanted) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

std::vector<LipSyncShape> GenerateShapes(LipSyncMode mode, const SpeechManager& speech,
                                         const std::string& text, const std::string& fileText, float now) {
    Builder builder(speech.lipSyncSpeed, now);
    builder.Add(0, 0.0f, textRate);
    // Tested after the rest shape is added, so a speed of 0 still returns that one shape.
    if (speech.lipSyncSpeed == 0.0f) {
        return builder.Sorted();
    }
    bool zeroRate = false;
    switch (mode) {
    case LipSyncMode::FromSpeechText:
        FromText(builder, speech.phonemes, text);
        break;
    case LipSyncMode::ReadPamelaFile:
        FromPamela(builder, speech.phonemes, fileText, zeroRate);
        break;
    case LipSyncMode::ReadSapiFile:
        FromSapi(builder, speech.phonemes, fileText);
        break;
    case LipSyncMode::ReadPapagayoFile:
        FromPapagayo(builder, speech.phonemes, fileText);
        break;
    default:
        break;
    }
    if (zeroRate) {
        // Starts over with a fresh builder and drops what was read so far. The Off mode runs no
        // reader and cannot set the flag again, so this recurses only once.
        return GenerateShapes(LipSyncMode::Off, speech, "", "", now);
    }
    return builder.Sorted();
}

} // namespace Tovel::LipSync
