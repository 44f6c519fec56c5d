#include "data/translations/csv_reader.h"

#include "core/tovel_debug.h"
#include "platform/base/strings.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tovel {

using Platform::Text::Replace;
using Platform::Text::Split;

const std::string* CsvGrid::At(int column, int row) const {
    if (column < 0 || column >= Columns() || row < 0 || row >= Rows()) {
        return nullptr;
    }
    const auto& cellsOfColumn = cells[static_cast<size_t>(column)];
    if (static_cast<size_t>(row) >= cellsOfColumn.size()) {
        return nullptr;
    }
    const auto& cell = cellsOfColumn[static_cast<size_t>(row)];
    return cell ? &*cell : nullptr;
}

CsvGrid CSVReader::SplitCsvGrid(const std::string& csvText) {
    std::string text = Replace(Replace(csvText, "\r\n", "\n"), "\r", "\n");
    std::vector<std::vector<std::string>> records;
    size_t columns = 0;
    for (const std::string& line : Split(text, '\n')) {
        records.push_back(Split(line, '|'));
        columns = std::max(columns, records.back().size());
    }
    CsvGrid grid;
    // One spare column and row, as the grid has always had; readers compare with the real counts. The first
    // column spans every row; the others end at their last cell, so that one long record among many short
    // ones costs its own cells and not a full rectangle.
    grid.cells.resize(columns + 1);
    grid.cells.front().resize(records.size() + 1);
    for (size_t row = 0; row < records.size(); ++row) {
        for (size_t column = 0; column < records[row].size(); ++column) {
            std::vector<std::optional<std::string>>& cellsOfColumn = grid.cells[column];
            if (cellsOfColumn.size() <= row) {
                cellsOfColumn.resize(row + 1);
            }
            cellsOfColumn[row] = records[row][column];
        }
    }
    return grid;
}

std::string CSVReader::CreateCSVGrid(const std::vector<std::vector<std::string>>& contents) {
    std::string text;
    for (size_t row = 0; row < contents.size(); ++row) {
        bool skip = false;
        for (const std::string& field : contents[row]) {
            if (Platform::Text::Contains(field, "|")) {
                TovelDebug::LogWarning(fmt::format(
                    "Skipping CSV export of text '{}' on row #{} because it contains the character "
                    "'|'.",
                    field, row));
                skip = true;
            }
        }
        if (!skip) {
            text += Platform::Text::Join(contents[row], "|") + "\n";
        }
    }
    return text;
}

} // namespace Tovel
