#pragma once
/// A cancellation source that may be there or not: a screen makes one for each request it starts, and a
/// newer request, a stop or the screen's end cancels it and lets it go.

#include "platform/scene/routine.h"

#include <optional>

namespace Quorrin {

class CancelSource {
public:
    /// Cancels the current token, if any, and hands out a fresh one.
    Platform::CancellationToken Renew() {
        Cancel();
        token.emplace();
        return *token;
    }
    /// Cancels the current token, if any, and drops it.
    void Cancel() {
        if (token) {
            token->Cancel();
            token.reset();
        }
    }
    bool Exists() const { return token.has_value(); }
    /// The current token, made now when there is none.
    Platform::CancellationToken Current() {
        if (!token) {
            token.emplace();
        }
        return *token;
    }

private:
    std::optional<Platform::CancellationToken> token;
};

} // namespace Quorrin
