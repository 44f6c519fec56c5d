#pragma once
/// The start of every remember record: who wrote it, and whether saving was prevented then.

namespace Tovel {

/// Its members come first in each record, under their plain names.
struct RememberData {
    int objectID = 0;
    bool savePrevented = false;
};

} // namespace Tovel
