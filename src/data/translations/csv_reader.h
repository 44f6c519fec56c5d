#pragma once
/// The translation grid: records separated by line breaks, fields by "|", with no quoting.

#include <optional>
#include <string>
#include <vector>

namespace Tovel {

/// A grid read from text, indexed [column][row]; a missing cell has no value. Columns past the first may
/// stop short of the last row: read cells through `At`.
struct CsvGrid {
    std::vector<std::vector<std::optional<std::string>>> cells;

    int Columns() const { return static_cast<int>(cells.size()); }
    int Rows() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    /// The cell, or null when it is missing or out of range.
    const std::string* At(int column, int row) const;
};

class CSVReader {
public:
    /// One column and one row more than the records need; short records leave missing cells.
    static CsvGrid SplitCsvGrid(const std::string& csvText);
    /// Each row's fields joined by "|" and ended by a line break; a row with a "|" in a field is skipped.
    static std::string CreateCSVGrid(const std::vector<std::vector<std::string>>& contents);
};

} // namespace Tovel
