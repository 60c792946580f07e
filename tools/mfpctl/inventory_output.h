// How mfpctl inventory writes its rows: a table for the terminal, one JSON object per printer
// (the --json document's members and the --jsonl lines), CSV with a header, and the summary.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "inventory_row.h"
#include "tools/json/json_writer.h"

namespace mfpctl {

// The row as one JSON object; each question's member holds what its own command's --json shows.
void WriteRowJson(mfpjson::JsonWriter &json, const InventoryRow &row);

// The CSV header and one line per row (RFC 4180 quoting; unknown values read "unknown", the
// reasons in the last column).
std::string CsvHeader(const QuestionSet &questions);
std::string CsvLine(const InventoryRow &row);

// Rows as an aligned table, then one line per unknown value with its reason.
void WriteTable(std::ostream &out, const std::vector<InventoryRow> &rows, const QuestionSet &questions);

// The unknown values of a row: "model unknown (device did not answer: no answer in time)", ...
std::vector<std::string> UnknownValues(const InventoryRow &row);

// Printers per model code, per policy state, the silent devices.
struct InventorySummary {
    // index: the printer's place in the inventory's order, which the silent list keeps.
    void Add(const InventoryRow &row, size_t index);
    void WriteText(std::ostream &out) const;
    void WriteJson(mfpjson::JsonWriter &json) const;

    size_t printers = 0;
    size_t answered = 0;
    std::vector<std::pair<size_t, std::string>> silent;      // printers in the inventory's order, with their place
    std::vector<std::pair<std::string, size_t>> modelCodes;  // "15", "none", "unknown"
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, size_t>>>> states;  // per question or policy
};

}  // namespace mfpctl
