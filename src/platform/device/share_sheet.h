#pragma once
/// Offers a picture and a text to whatever the device shares with. The game learns nothing of what the
/// person then does with them.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class UrlOpener;

/// What became of a share, so that the game can tell the player where it went.
enum class ShareOutcome {
    /// The device's own sheet took it and shows the person what happens next.
    Offered,
    /// Nothing was shown: the text waits on the clipboard and the picture in its file.
    Kept,
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    /// `picturePath` may be empty for a text alone.
    virtual ShareOutcome Share(std::string_view text, std::string_view picturePath,
                               std::string_view subject) = 0;
};

/// A desktop has no share sheet: the text goes to the clipboard, ready to paste, and the picture opens in
/// the system's viewer, if there is one.
class DesktopShareSheet final : public ShareSheet {
public:
    explicit DesktopShareSheet(UrlOpener& opener) : opener(opener) {}
    ShareOutcome Share(std::string_view text, std::string_view picturePath,
                       std::string_view subject) override;

private:
    UrlOpener& opener;
};

/// Keeps every share, and answers as a desktop does unless told otherwise.
class FakeShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string text;
        std::string picturePath;
        std::string subject;
    };

    ShareOutcome Share(std::string_view text, std::string_view picturePath,
                       std::string_view subject) override;

    std::vector<Shared> shared;
    ShareOutcome outcome = ShareOutcome::Kept;
};

} // namespace Platform
