#pragma once
/// One line that a character or the narrator says: its prepared text (speaker name, pause, expression and
/// event tokens, rich-text tags), the letter-by-letter reveal, its timing and pauses, its audio, and when the
/// player may skip it. Lines are shared: menus, the speech log and waiting actions keep them after they end.
/// Every length and position counts characters, never bytes.

#include "data/runtime_variables.h"
#include "platform/base/math.h"
#include "platform/object/object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioSource;
class AudioClipAsset;
class TextAsset;
class TextureAsset;
} // namespace Platform

namespace Tovel {

class Char;
class CursorIconBase;
class Menu;
class Speech;

/// One stop point in a line.
struct SpeechGap {
    SpeechGap(int index, float seconds) : characterIndex(index), waitTime(seconds) {}
    SpeechGap(int index, bool indefinite) : characterIndex(index), pauseIsIndefinite(indefinite) {}
    SpeechGap(int index, int expression) : characterIndex(index), expressionID(expression) {}
    SpeechGap(int index, std::string key, std::string value)
        : characterIndex(index), waitTime(0.0f), tokenKey(std::move(key)), tokenValue(std::move(value)) {}

    /// Raises the custom token's event; nothing for a token without a value.
    void CallEvent(const std::shared_ptr<Speech>& speech) const;

    int characterIndex = 0;
    /// -1 for no timed pause.
    float waitTime = -1.0f;
    bool pauseIsIndefinite = false;
    /// -1 for none.
    int expressionID = -1;
    std::string tokenKey;
    std::string tokenValue;
};

/// A kind of rich-text tag: "b" gives "<b>" and "</b>", "color=" gives "<color=" and "</color>".
struct RichTextTag {
    explicit RichTextTag(const std::string& name);

    std::string openTag;
    std::string closeTag;
    bool usesParameters = false;
};

/// One tag pair found in a line, at character positions of the cleaned text.
struct RichTextTagInstance {
    bool IsValid() const { return !openText.empty() && !closeText.empty(); }

    int startIndex = 0;
    int endIndex = 0;
    std::string openText;
    std::string closeText;
};

class Speech : public std::enable_shared_from_this<Speech> {
    /// Lines are made only through `Create`, which shares them before they start.
    struct Token {};

public:
    enum class ContinueState : int { None, Pending, Continued };

    explicit Speech(Token) {}

    /// Makes and starts a line; it raises its start events while being made.
    static std::shared_ptr<Speech> Create(Char* speaker, const std::string& text, int lineID,
                                          bool isBackground, bool noAnimation, bool preventSkipping,
                                          Platform::AudioClipAsset* audioOverride,
                                          const Platform::TextAsset* lipSyncOverride = nullptr);

    /// Brings the line's audio, a speaker's or the narrator's, to the speech volume of the options.
    void UpdateVolume();
    /// Per frame: the reveal, pauses and the display countdown.
    void UpdateDisplay();
    /// Per frame: the skip input.
    void UpdateInput();
    /// What the player's skip does to this line.
    void OnSkipInput();
    /// Ends the line or, without `forceOff` while stop points remain, moves on to its next part.
    void EndMessage(bool forceOff);
    /// Shows at once the rest of a line still revealing, up to its first stop that waits for the player, as
    /// a skip does when skipping shows the full text.
    void RevealRest() { SkipThroughGaps(false); }
    /// Re-prepares the line with a new text; an empty one is ignored.
    void ReplaceDisplayText(const std::string& text);
    void StopAudio();

    bool IsPaused() const { return pauseGap; }
    bool IsScrolling() const;
    bool IsPlayingAudio() const;
    bool IsBackgroundSpeech() const { return isBackground; }
    bool IsAnimating() const;
    float GetTotalWaitTokenDuration() const;
    std::string GetSpeaker(int language) const;
    /// The speaker's speech colour; white for narration.
    Platform::Color GetColour() const;
    /// The speaker's portrait, as its expression has it now; none for narration.
    CursorIconBase* GetPortrait() const;
    /// The picture of that portrait; none for narration or a portrait without one.
    Platform::TextureAsset* GetPortraitSprite() const;
    /// Whether a subtitle menu may show this line, by the menu's own filters.
    bool MenuCanShow(const Menu* menu) const;

    const std::string& SpeakerName() const { return log.speakerName; }
    int LineID() const { return log.lineID; }
    const std::string& FullText() const { return log.fullText; }
    int CurrentCharIndex() const { return currentCharIndex; }
    const std::string& OriginalText() const { return originalText; }
    Char* speaker() const;

    SpeechLog log;
    std::string textWithRichTextTags;
    std::string displayText;
    bool isBackground = false;
    bool isAlive = false;
    bool hasAudio = false;
    ContinueState continueState = ContinueState::None;
    bool noAnimation = false;
    int gapIndex = -1;
    int continueIndex = -1;
    std::vector<SpeechGap> speechGaps;
    float endTime = 0.0f;
    float continueTime = 0.0f;
    float minSkipTime = 0.0f;
    bool preventSkipping = false;
    bool usingRichText = false;
    bool isSkippable = false;
    bool pauseGap = false;
    bool holdForever = false;
    std::string originalText;
    float scrollAmount = 0.0f;
    float pauseEndTime = 0.0f;
    bool pauseIsIndefinite = false;
    Platform::Ref<Platform::AudioSource> audioSource;
    /// The language reads right to left: stop points are met from the highest position down, and the text
    /// is revealed from its end.
    bool isRTL = false;
    std::vector<RichTextTagInstance> richTextTagInstances;
    int currentCharIndex = 0;
    float minDisplayTime = 0.0f;
    std::string realName;

private:
    void Start(Char* speaker, const std::string& text, int lineID, Platform::AudioClipAsset* audioOverride,
               const Platform::TextAsset* lipSyncOverride);
    void InitSpeech(const std::string& text, bool resetScroll);
    void DetermineGaps(std::u32string& text);
    void DetermineRichTextTags(std::u32string& text);
    void ShiftAfter(int position, int length);
    /// The length that the display time counts.
    int GetLengthWithoutRichText() const;
    float DisplayTime() const;
    bool CanScroll() const;
    /// The speaker's mouth shapes for this line, by the speech settings' lip-sync mode.
    void StartSpeakerLipSync(Char* speakerChar, const Platform::TextAsset* lipSyncOverride);
    int Length() const { return static_cast<int>(text.size()); }
    /// The text shown when `count` characters are revealed: the first ones, or the last ones from `count`
    /// on in a right-to-left language, with the tags that fall inside opened and closed.
    std::string GetTextPortion(int count) const;
    /// Where a reveal that has just reached `revealed` stands against a stop or continue point.
    bool HasReached(int revealed, int position) const;
    void SetPauseGap();
    void EndPause();
    void StopScrolling();
    void AssignAudioClip(Platform::AudioClipAsset* clip);
    bool SkipSpeechInput() const;
    bool HeldOnScreenForever() const;
    void SkipThroughGaps(bool toNextOnly);
    void ExtendTime();
    void MarkPending();
    void RaiseScroll(int which);

    Platform::Ref<Char> _speaker;
    /// The cleaned text, as characters.
    std::u32string text;
};

} // namespace Tovel
