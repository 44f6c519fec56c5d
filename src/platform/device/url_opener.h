#pragma once
/// Opens an address in the system's browser or mail program, or one of the game's own files in the
/// system's viewer. Nothing goes through a shell, and an address that is not plainly a web or mail one is
/// refused, whichever implementation sits behind.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// http, https or mailto (any case), with something after the scheme, and no blank or control character.
bool IsOpenableAddress(std::string_view address);
/// The file:// address of an absolute path, with every byte but letters, digits, "-._~" and "/"
/// percent-encoded.
std::string FileAddress(std::string_view absolutePath);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Opens a web or mail address. Anything else is refused with a warning; false then, or when the
    /// system could not open it.
    bool Open(std::string_view address);
    /// Opens one of the game's files, such as a saved picture; a relative path is taken from the working
    /// folder.
    bool OpenFile(std::string_view path);

protected:
    /// Hands an address that has passed the checks to the system.
    virtual bool Launch(const std::string& address) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
protected:
    bool Launch(const std::string& address) override;
};

/// Keeps what it is asked to open.
class FakeUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;
    /// Makes the system refuse everything, as a device without a browser would.
    bool fail = false;

protected:
    bool Launch(const std::string& address) override;
};

} // namespace Platform
