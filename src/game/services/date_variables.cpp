/*
 * Writes the device's current time, as text in the player's language, into variable 0 of the
 * Variables component on the same object. Both formatters take the time as an argument, so the
 * getters and the update share them.
 */
#include "game/services/date_variables.h"

#include "data/local_variables.h"
#include "data/variables/gvar.h"
#include "platform/base/log.h"
#include "platform/device/device_service.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"

#include <fmt/format.h>

namespace Quorrin {

namespace {

constexpr int EnglishLanguage = 1;
constexpr int DateVariableID = 0;

Platform::LocalTime Now() {
    const Platform::Device& device = Platform::DeviceService::Current();
    // Without a device clock the date is that of a default LocalTime.
    return device.clock ? device.clock->Now() : Platform::LocalTime{};
}

} // namespace

void DateVariables::Describe(Platform::Type<DateVariables>& type) {
    FIELDS(type, dateVars);
    METHODS(type, UpdateDateVariables);
}
DEFINE_TYPE(DateVariables)

void DateVariables::OnFirstFrame() {
    dateVars = Owner().GetComponent<Tovel::Variables>();
}

void DateVariables::UpdateDateVariables() {
    if (!dateVars) {
        // Looked up again here, as this may be called before the first frame has filled dateVars.
        dateVars = Owner().GetComponent<Tovel::Variables>();
    }
    Tovel::GVar* variable = dateVars ? dateVars->GetVariable(DateVariableID) : nullptr;
    if (!variable) {
        Platform::Log::Warning("DateVariables on '{}' has no variable {} to write the date into",
                               Owner().name, DateVariableID);
        return;
    }
    Platform::LocalTime time = Now();
    // Every language other than 1 gets the Japanese form.
    std::string text =
        Tovel::Options::GetLanguage() == EnglishLanguage ? EnglishDate(time) : JapaneseDate(time);
    variable->SetStringValue(text, -1);
}

std::string DateVariables::GetJapaneseDateString() const {
    return JapaneseDate(Now());
}

std::string DateVariables::GetEnglishDateString() const {
    return EnglishDate(Now());
}

std::string DateVariables::JapaneseDate(const Platform::LocalTime& time) {
    // Hours run from 0 to 23 without padding and minutes take two digits, so five past nine ends
    // in 9時05分.
    return fmt::format("{}年{}月{}日 {}時{:02}分", time.year, time.month, time.day, time.hour, time.minute);
}

std::string DateVariables::EnglishDate(const Platform::LocalTime& time) {
    const char* marker = time.hour < 12 ? "am" : "pm";
    // Hours 0 and 12 both read 12, told apart by the marker: 0:05 gives am12:05, 12:05 gives
    // pm12:05 and 13:05 gives pm1:05.
    int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    return fmt::format("{}/{}/{}, {}{}:{:02}", time.month, time.day, time.year, marker, hour, time.minute);
}

} // namespace Quorrin
