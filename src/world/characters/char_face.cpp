// Expressions and lip sync.

#include "world/characters/char.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "world/characters/anim_engine.h"
#include "world/characters/lip_sync.h"
#include "world/characters/shapeable.h"

namespace Tovel {

namespace {

// An ID set aside to mean "no expression". GetExpressionID returns it for the label "None", and
// SetExpression(int) tests for it before it searches the list, so an expression that carried this
// ID could not be chosen by it.
constexpr int noExpression = 99;

float Now() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

// Without a speech manager this falls back to Portrait, which leaves the character's own mesh and
// texture untouched in ProcessLipSync and StopSpeaking.
LipSyncOutput Output() {
    const SpeechManager* speech = KickStarter::speechManager();
    return speech ? speech->lipSyncOutput : LipSyncOutput::Portrait;
}

} // namespace

void Expression::Describe(Platform::Type<Expression>& type) {
    FIELDS(type, ID, label, portraitIcon);
}

Expression::Expression(const std::vector<int>& usedIDs) : ID(LowestUnusedID(usedIDs)) {}

// currentExpression is an index into the list, not an ID; -1 or an index past the end gives null.
// The pointer is into the vector, so it must not be kept once expressions are added or removed.
Expression* Char::CurrentExpression() {
    if (currentExpression < 0 || currentExpression >= static_cast<int>(expressions.size())) {
        return nullptr;
    }
    return &expressions[static_cast<size_t>(currentExpression)];
}

template <class Matches>
static int FindExpression(const std::vector<Expression>& expressions, Matches matches) {
    for (size_t i = 0; i < expressions.size(); i++) {
        if (matches(expressions[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The old expression is read before the index is cleared, so that the event goes out only on a
// real change; setting the current expression again still notifies the engine. An unknown ID
// leaves the character with no expression and logs a warning.
void Char::SetExpression(int ID) {
    Expression* before = CurrentExpression();
    currentExpression = -1;
    EventManager* events = KickStarter::eventManager();
    if (ID == noExpression) {
        if (animEngine) {
            animEngine->OnSetExpression();
        }
        if (before && events) {
            events->Call_OnCharacterSetExpression(this, nullptr);
        }
        return;
    }
    int found =
        FindExpression(expressions, [ID](const Expression& expression) { return expression.ID == ID; });
    if (found < 0) {
        TovelDebug::LogWarning(
            "Cannot find expression with ID = " + std::to_string(ID) + " on character " + Owner().name, this);
        return;
    }
    currentExpression = found;
    if (animEngine) {
        animEngine->OnSetExpression();
    }
    if (CurrentExpression() != before && events) {
        events->Call_OnCharacterSetExpression(this, CurrentExpression());
    }
}

void Char::SetExpression(const std::string& label) {
    int found = FindExpression(expressions,
                               [&label](const Expression& expression) { return expression.label == label; });
    if (found < 0) {
        currentExpression = -1;
        TovelDebug::LogWarning(
            "Cannot find expression with name = " + label + " on character " + Owner().name, this);
        return;
    }
    // Selecting goes through the ID, so if two expressions share one, the first of them in the
    // list is set, whichever label was asked for.
    SetExpression(expressions[static_cast<size_t>(found)].ID);
}

int Char::GetExpressionID(const std::string& label) const {
    if (label == "None" || label == "none") {
        return noExpression;
    }
    int found = FindExpression(expressions,
                               [&label](const Expression& expression) { return expression.label == label; });
    return found < 0 ? -1 : expressions[static_cast<size_t>(found)].ID;
}

// Gives 0 when nothing is current, unlike the label lookup above, which gives -1 for an unknown
// label.
int Char::GetExpressionID() const {
    bool valid = currentExpression >= 0 && currentExpression < static_cast<int>(expressions.size());
    return valid ? expressions[static_cast<size_t>(currentExpression)].ID : 0;
}

// Drops the current expression, then empties the character's portrait and that of each expression;
// the expressions keep their IDs and labels. The event is raised only if one was current.
void Char::ClearExpression() {
    if (CurrentExpression()) {
        currentExpression = -1;
        if (animEngine) {
            animEngine->OnSetExpression();
        }
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnCharacterSetExpression(this, nullptr);
        }
    }
    portraitIcon.Reset();
    for (Expression& expression : expressions) {
        expression.portraitIcon.Reset();
    }
}

// An expression with no texture of its own falls back to the main portrait. The result is a
// reference to the stored icon, so changes made through it persist.
CursorIconBase& Char::GetPortrait() {
    Expression* expression = CurrentExpression();
    if (useExpressions && expression && expression->portraitIcon.texture) {
        return expression->portraitIcon;
    }
    return portraitIcon;
}

// The shapes act as a queue that ProcessLipSync eats from the front. It looks only at the first
// entry, so they must be in ascending timeIndex order, on the same clock as Now().
void Char::StartLipSync(std::vector<LipSyncShape> shapes) {
    lipSyncShapes = std::move(shapes);
    isLipSyncing = true;
}

int Char::GetLipSyncFrame() const {
    if (isTalking() && !lipSyncShapes.empty()) {
        return lipSyncShapes.front().frame;
    }
    return 0;
}

float Char::GetLipSyncNormalised() const {
    const SpeechManager* speech = KickStarter::speechManager();
    if (lipSyncShapes.empty() || !speech) {
        return 0.0f;
    }
    // A single phoneme has nowhere to move to: the mouth stays at the start of the talk clip.
    int last = static_cast<int>(speech->phonemes.size()) - 1;
    if (last <= 0) {
        return 0.0f;
    }
    // Spreads the frame over the phoneme list: with 5 phonemes, last is 4 and frame 2 gives 0.5.
    // Nothing clamps it, so a frame beyond the list gives more than 1.
    return static_cast<float>(lipSyncShapes.front().frame) / static_cast<float>(last);
}

bool Char::LipSyncSceneObject() const {
    return isLipSyncing && Output() == LipSyncOutput::PortraitAndSceneObject;
}

Shapeable* Char::GetShapeable() const {
    return Shapeable::Find(Owner());
}

// Handles at most one shape per call, once the clock has passed its time. Running out of shapes
// does not clear isLipSyncing; StopSpeaking does that.
void Char::ProcessLipSync() {
    if (lipSyncShapes.empty() || Now() <= lipSyncShapes.front().timeIndex) {
        return;
    }
    if (Output() == LipSyncOutput::PortraitAndSceneObject) {
        if (Shapeable* shapes = GetShapeable()) {
            if (lipSyncShapes.size() < 2) {
                shapes->SetActiveKey(lipSyncGroupID, 0, 100.0f, 0.2f, MoveMethod::Smooth, nullptr);
            } else {
                // The blend starts when the current shape falls due and heads for the next one, so
                // the time between them is its length. Shapes at 1.0 and 1.3 with a speed factor
                // of 0.5 give 0.15. The last shape has no successor and goes to key 0 instead.
                float changeTime =
                    (lipSyncShapes[1].timeIndex - lipSyncShapes[0].timeIndex) * lipSyncBlendShapeSpeedFactor;
                shapes->SetActiveKey(lipSyncGroupID, lipSyncShapes[1].frame, 100.0f, changeTime,
                                     MoveMethod::Smooth, nullptr);
            }
        }
    }
    if (Output() == LipSyncOutput::SceneObjectTexture) {
        if (auto* texture = Owner().GetComponent<LipSyncTexture>()) {
            texture->SetFrame(lipSyncShapes.front().frame, false);
        }
    }
    // Must come last, since the branches above still read the front shape and the one after it.
    lipSyncShapes.erase(lipSyncShapes.begin());
}

void Char::StopSpeaking() {
    if (Output() == LipSyncOutput::PortraitAndSceneObject) {
        if (Shapeable* shapes = GetShapeable()) {
            shapes->DisableAllKeys(lipSyncGroupID, 0.1f, MoveMethod::Curved, nullptr);
        }
    }
    if (Output() == LipSyncOutput::SceneObjectTexture) {
        if (auto* texture = Owner().GetComponent<LipSyncTexture>()) {
            texture->SetFrame(0, false);
        }
    }
    // Emptying the queue makes later ProcessLipSync calls return at once and brings
    // GetLipSyncFrame back to 0.
    lipSyncShapes.clear();
    isLipSyncing = false;
    if (Platform::AudioSource* source = SpeechAudioSource()) {
        source->Stop();
    }
}

} // namespace Tovel
