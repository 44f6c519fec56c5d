#pragma once
/// Writes the device's date and time as text into component variable 0 beside it, for the scene to show.
/// The text is written only when `UpdateDateVariables` is called; it does not tick on by itself.

#include "platform/scene/component.h"

#include <string>

namespace Platform {
struct LocalTime;
}

namespace Tovel {
class Variables;
}

namespace Quorrin {

class DateVariables : public Platform::Component {
    DESCRIBED(DateVariables, Platform::Component)

public:
    /// Called by scene controls and action lists: the English form in language 1, else the Japanese.
    void UpdateDateVariables();
    std::string GetJapaneseDateString() const;
    std::string GetEnglishDateString() const;

    /// "2025年3月5日 9時07分".
    static std::string JapaneseDate(const Platform::LocalTime& time);
    /// "3/5/2025, am9:07", on a 12-hour clock that prints 0 and 12 as 12.
    static std::string EnglishDate(const Platform::LocalTime& time);

    Platform::Ref<Tovel::Variables> dateVars;

protected:
    void OnFirstFrame() override;
};

} // namespace Quorrin
