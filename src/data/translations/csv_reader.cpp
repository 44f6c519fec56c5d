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
    const auto& cell = cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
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
    // One spare column and row, as the grid has always had; readers compare with the real counts.
    grid.cells.assign(columns + 1, std::vector<std::optional<std::string>>(records.size() + 1));
    for (size_t row = 0; row < records.size(); ++row) {
        for (size_t column = 0; column < records[row].size(); ++column) {
            grid.cells[column][row] = records[row][column];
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
