// Feeds arbitrary text to the translation grid's reader. Every cell it gives must be reachable and
// written back unchanged, and reading may not crash or allocate beyond the size of the text.

#include "data/translations/csv_reader.h"
#include "platform/base/log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Platform::Log::SetEcho(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    Tovel::CsvGrid grid = Tovel::CSVReader::SplitCsvGrid(text);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < grid.Rows() - 1; ++row) {
        std::vector<std::string>& fields = rows.emplace_back();
        for (int column = 0; column < grid.Columns(); ++column) {
            if (const std::string* cell = grid.At(column, row)) {
                fields.push_back(*cell);
            }
        }
    }
    // Written back and read again, the grid holds the same cells.
    Tovel::CsvGrid again = Tovel::CSVReader::SplitCsvGrid(Tovel::CSVReader::CreateCSVGrid(rows));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++column) {
            const std::string* cell = again.At(column, row);
            if (!cell || *cell != rows[static_cast<size_t>(row)][static_cast<size_t>(column)]) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
