// Text tokens, replaced in every text shown to the player, and the escaping of free texts inside save
// strings.
#include "core/vund_game.h"

#include "actions/action_parameter.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "data/local_variables.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "platform/base/strings.h"
#include "save/constant_id.h"
#include "save/options.h"

namespace Tovel {

namespace {

// An empty value gives no ID without reaching the parser; otherwise the result of ParseInt,
// failure included, is passed on as it is.
std::optional<int> ParseID(const std::string& value) {
    return value.empty() ? std::nullopt : Platform::Text::ParseInt(value);
}

/// A token kind whose value is a single integer ID.
TokenKind ByID(std::string opening, std::function<std::optional<std::string>(int)> lookup) {
    // The lookup runs only with a number that parsed. For another value, such as "abc", the empty
    // result tells ReplaceTokens to leave the token in the text as written.
    return {std::move(opening),
            [lookup = std::move(lookup)](const std::string& value) -> std::optional<std::string> {
                std::optional<int> ID = ParseID(value);
                return ID ? lookup(*ID) : std::nullopt;
            }};
}

/// "[key:value]" tokens answered by event listeners, each key once.
std::string ReplaceEventTokens(std::string text) {
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    EventManager* events = KickStarter::eventManager();
    if (!variables || !events) {
        return text;
    }
    // The keys are walked once, in list order. A replacement may therefore bring in the token of a
    // later key and have it answered, while one that brings in the token of an earlier key is not
    // searched for that key again. This keeps the loop finite whatever the listeners return.
    for (const std::string& key : variables->textEventTokenKeys) {
        if (key.empty()) {
            continue;
        }
        std::string opening = "[" + key + ":";
        size_t start = text.find(opening);
        if (start == std::string::npos) {
            continue;
        }
        size_t valueStart = start + opening.size();
        size_t end = text.find(']', valueStart);
        // A token without its closing bracket, or with an empty value as in "[key:]", is left in
        // the text and no listener is asked.
        if (end == std::string::npos || end == valueStart) {
            continue;
        }
        std::string value = text.substr(valueStart, end - valueStart);
        std::string replacement = events->Call_OnRequestTextTokenReplacement(key, value);
        // The token is cut with both brackets: a start of 3 and an end of 9 give 9 + 1 - 3 = 7
        // characters.
        std::string token = text.substr(start, end + 1 - start);
        text = Platform::Text::Replace(text, token, replacement);
    }
    return text;
}

} // namespace

// Each pass tries the kinds in order, taking the first token found for each kind, and passes
// repeat until one replaces nothing. Tokens that arrive inside a replacement are thus resolved
// too, within the limits on passes and on text length.
std::string VundGame::ReplaceTokens(std::string text, const std::vector<TokenKind>& kinds) {
    for (int pass = 0; pass < maxTokenPasses; ++pass) {
        bool replaced = false;
        for (const TokenKind& kind : kinds) {
            size_t start = text.find(kind.opening);
            if (start == std::string::npos) {
                continue;
            }
            size_t valueStart = start + kind.opening.size();
            size_t end = text.find(']', valueStart);
            if (end == std::string::npos) {
                continue;
            }
            // The token as written: a value rebuilt from what was parsed ("007" read as 7) would not match.
            std::string value = text.substr(valueStart, end - valueStart);
            std::optional<std::string> replacement = kind.lookup(value);
            if (!replacement) {
                continue;
            }
            std::string token = text.substr(start, end + 1 - start);
            text = Platform::Text::Replace(text, token, *replacement);
            replaced = true;
            // Checked after every replacement: a value that contains its own token plus other text
            // makes the text longer each time, and the limit on passes alone would not bound its
            // size.
            if (text.size() > maxTokenTextLength) {
                TovelDebug::LogWarning("Text tokens stopped resolving: their values keep growing the text.");
                return text;
            }
        }
        // Nothing changed in this pass, so a further one would search the same text.
        if (!replaced) {
            return text;
        }
    }
    TovelDebug::LogWarning("Text tokens stopped resolving: their values keep bringing tokens back.");
    return text;
}

std::string VundGame::ConvertTokens(const std::string& text) {
    return ConvertTokens(text, Options::GetLanguage(), nullptr);
}

std::string VundGame::ConvertTokens(const std::string& text, int languageNumber,
                                    LocalVariables* localVariables,
                                    const std::vector<ActionParameter*>* parameters) {
    // Without a list from the caller the current local variables are used. That pointer may be
    // null as well, which the "[localvar:" lookup below checks for.
    if (!localVariables) {
        localVariables = KickStarter::localVariables();
    }
    // Every token opens with a bracket: a text without one, most labels and lines, is returned as it is.
    if (text.find('[') == std::string::npos) {
        return text;
    }
    // The order of this list is the order within a pass. With "[line:" first, a variable token
    // inside the fetched line can be resolved in the same pass.
    std::vector<TokenKind> kinds;
    kinds.push_back(ByID("[line:", [languageNumber](int lineID) -> std::optional<std::string> {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        std::string line =
            languages ? languages->GetCurrentLanguageText(lineID, languageNumber) : std::string();
        // An empty line counts as no answer and keeps the token visible, unlike an empty variable
        // value, which replaces its token with nothing.
        return line.empty() ? std::nullopt : std::optional<std::string>(line);
    }));
    // Without parameters these kinds are not added, so a "[param:1]" stays in the text. The
    // lookups keep the pointer to the caller's list, which is enough because `kinds` ends with
    // this call.
    if (parameters) {
        // The first parameter of the list with the ID.
        auto find = [parameters](int id) -> const ActionParameter* {
            for (const ActionParameter* parameter : *parameters) {
                if (parameter && parameter->ID == id) {
                    return parameter;
                }
            }
            return nullptr;
        };
        kinds.push_back(ByID("[param:", [find](int id) -> std::optional<std::string> {
            const ActionParameter* parameter = find(id);
            return parameter ? std::optional<std::string>(parameter->GetValueAsString()) : std::nullopt;
        }));
        kinds.push_back(ByID("[paramval:", [find, languageNumber](int id) -> std::optional<std::string> {
            const ActionParameter* parameter = find(id);
            if (!parameter) {
                return std::nullopt;
            }
            // A parameter that yields a variable shows that variable's value in the requested
            // language; otherwise the result is the same as for "[param:".
            GVar* variable = parameter->GetVariable();
            return variable ? variable->GetValue(languageNumber) : parameter->GetValueAsString();
        }));
        kinds.push_back(ByID("[paramlabel:", [find](int id) -> std::optional<std::string> {
            const ActionParameter* parameter = find(id);
            return parameter ? std::optional<std::string>(parameter->GetLabel()) : std::nullopt;
        }));
    }
    auto global = [languageNumber](int id) -> std::optional<std::string> {
        GVar* variable = GlobalVariables::GetVariable(id, true);
        return variable ? std::optional<std::string>(variable->GetValue(languageNumber)) : std::nullopt;
    };
    // The search is case-sensitive, so the two spellings need an entry each.
    kinds.push_back(ByID("[var:", global));
    kinds.push_back(ByID("[Var:", global));
    kinds.push_back(
        ByID("[localvar:", [languageNumber, localVariables](int id) -> std::optional<std::string> {
            GVar* variable = localVariables ? LocalVariables::GetVariable(id, localVariables) : nullptr;
            return variable ? std::optional<std::string>(variable->GetValue(languageNumber)) : std::nullopt;
        }));
    // Built without ByID because the value holds two numbers. For "[compvar:12:3]" the value is
    // "12:3"; the colon at position 2 splits it into object 12 and variable 3.
    kinds.push_back(
        {"[compvar:", [languageNumber](const std::string& value) -> std::optional<std::string> {
             size_t colon = value.find(':');
             std::optional<int> objectID =
                 colon == std::string::npos ? std::nullopt : ParseID(value.substr(0, colon));
             std::optional<int> variableID = objectID ? ParseID(value.substr(colon + 1)) : std::nullopt;
             // `variableID` is filled only when `objectID` was, so `objectID` can be read here
             // once the first test has passed. An object ID of 0 is not looked up.
             if (!variableID || *objectID == 0) {
                 return std::nullopt;
             }
             Variables* holder = ConstantID::GetComponent<Variables>(*objectID);
             GVar* variable = holder ? holder->GetVariable(*variableID) : nullptr;
             return variable ? std::optional<std::string>(variable->GetValue(languageNumber)) : std::nullopt;
         }});
    // Event tokens go first, so a listener's answer may contain the built-in tokens resolved next.
    // Custom tokens are converted last, and what they produce is not searched again here.
    std::string converted = ReplaceTokens(ReplaceEventTokens(text), kinds);
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        converted = variables->ConvertCustomTokens(converted);
    }
    return converted;
}

// Bars and colons separate records and fields in save strings, so "a|b:c" is stored as
// "a*PIPE*b*COLON*c".
std::string VundGame::PrepareStringForSaving(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "|", "*PIPE*"), ":", "*COLON*");
}

// Belongs after the save string has been split into fields; restoring the separators earlier would
// split the text in the wrong places.
std::string VundGame::PrepareStringForLoading(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

std::string VundGame::CombineLanguageString(const std::string& text1, const std::string& text2, int language,
                                            bool separateWithSpace) {
    if (text1.empty()) {
        return text2;
    }
    if (text2.empty()) {
        return text1;
    }
    std::string gap = separateWithSpace ? " " : "";
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    // For a right-to-left language the second part is put in front: "A" and "B" with a space
    // become "B A".
    if (languages && languages->LanguageReadsRightToLeft(language)) {
        return text2 + gap + text1;
    }
    return text1 + gap + text2;
}

std::string VundGame::ConvertTokens(const std::string& text, int languageNumber,
                                    LocalVariables* localVariables,
                                    const std::vector<ActionParameter>* parameters) {
    if (!parameters) {
        return ConvertTokens(text, languageNumber, localVariables);
    }
    // The pointers refer to the elements of the caller's list, so that list must stay unchanged
    // until the call returns. The cast is needed for the other overload's pointer type; its
    // parameter lookups read through const pointers.
    std::vector<ActionParameter*> pointers;
    pointers.reserve(parameters->size());
    for (const ActionParameter& parameter : *parameters) {
        pointers.push_back(const_cast<ActionParameter*>(&parameter));
    }
    return ConvertTokens(text, languageNumber, localVariables, &pointers);
}

} // namespace Tovel
