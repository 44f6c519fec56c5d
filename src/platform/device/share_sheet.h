#pragma once
/// Offers a picture and a text to whatever the device shares with. The game learns nothing of what the
/// person then does with them.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class UrlOpener;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    /// `picturePath` may be empty for a text alone.
    virtual void Share(std::string_view text, std::string_view picturePath, std::string_view subject) = 0;
};

/// A desktop has no share sheet: the text goes to the clipboard, ready to paste, and the picture opens in
/// the system's viewer.
class DesktopShareSheet final : public ShareSheet {
public:
    explicit DesktopShareSheet(UrlOpener& opener) : opener(opener) {}
    void Share(std::string_view text, std::string_view picturePath, std::string_view subject) override;

private:
    UrlOpener& opener;
};

/// Keeps every share.
class FakeShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string text;
        std::string picturePath;
        std::string subject;
    };

    void Share(std::string_view text, std::string_view picturePath, std::string_view subject) override;

    std::vector<Shared> shared;
};

} // namespace Platform
