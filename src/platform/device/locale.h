#pragma once
/// The language the person has chosen for their device, so that the game can start in it.

#include <string>
#include <string_view>

namespace Platform {

class Locale {
public:
    virtual ~Locale() = default;
    /// A lower-case language code without region: "ja", "en". "en" when the device names none.
    virtual std::string Language() const = 0;
};

/// The first of the system's preferred languages.
class DesktopLocale final : public Locale {
public:
    std::string Language() const override;
};

class FakeLocale final : public Locale {
public:
    std::string Language() const override { return language; }

    std::string language = "en";
};

/// The language part of a locale name ("ja_JP.UTF-8", "en-US", "C"), as `Locale::Language` gives it.
std::string LanguageCode(std::string_view localeName);

} // namespace Platform
