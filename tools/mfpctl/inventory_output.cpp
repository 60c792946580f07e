/*
 * Turns InventoryRow values into the inventory's output: a text table, CSV lines, one JSON object
 * per printer, and a list of unknown values with their reasons. kColumns ties each column to a
 * question and a value function, so the table and the CSV show the same cells for the questions
 * asked. InventorySummary gathers counts across rows through Add, with the caller holding the
 * lock, and then writes them as text or JSON. "unknown" is shown wherever a value's export left a
 * nonzero last error or gave no usable value.
 */
#include "inventory_output.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>

#include "config_record.h"
#include "device_question.h"
#include "policy_list.h"
#include "common/ascii_case.h"

namespace mfpctl {

namespace {

const char *kUnknown = "unknown";

// IPv6 wins over IPX when both flags are set, and IPv4 is shown when neither is.
std::string Family(const InventoryRow &row) { return row.ipv6 ? "IPv6" : row.ipx ? "IPX" : "IPv4"; }

std::string ModelState(const InventoryRow &row)
{
    if (row.model.lastError != 0) return kUnknown;
    // Only a value of exactly 1 reads as "yes". Any other answered value, such as 0 or 2, is "no".
    return row.model.value == 1 ? "yes" : "no";
}

std::string PolicyText(const FlagAnswer &answer)
{
    return answer.lastError != 0 ? kUnknown : PolicyState(answer.value);
}

std::string HspText(const InventoryRow &row)
{
    if (row.hsp.lastError != 0) return kUnknown;
    return row.hsp.value != 0 ? "on" : "off";
}

bool ConfigRead(const InventoryRow &row)
{
    // The same test RowAnswered applies: a model code, a TOLSEN_CFG_DONE result, and more than the
    // probe answer.
    return row.modelCode && row.configResult == TOLSEN_CFG_DONE &&
           !AnsweredOnlyTheProbe(row.configResult, row.configError);
}

std::string ModelCodeText(const InventoryRow &row)
{
    if (row.modelCode) return std::to_string(*row.modelCode);
    // "none" means the model table lookup succeeded but gave no code. "unknown" means the lookup
    // failed or never ran.
    return row.deviceModel && row.deviceModel->error == 0 ? "none" : kUnknown;
}

// The config command's "error": why no model code is known, or why the retrieval failed.
std::string ConfigError(const InventoryRow &row)
{
    // This branch is reached only through the lookup path, since a forced model always sets
    // modelCode, so deviceModel was set by that lookup.
    if (!row.modelCode) return NoModelReason(*row.deviceModel);
    return DeviceErrorReason(row.configError);
}

// Linear search keeps keys in first-seen order. Counting "yes", "no", "yes" gives [("yes", 2),
// ("no", 1)].
void Count(std::vector<std::pair<std::string, size_t>> &counts, const std::string &key)
{
    auto at = std::find_if(counts.begin(), counts.end(), [&](const auto &entry) { return entry.first == key; });
    if (at == counts.end())
        counts.emplace_back(key, 1);
    else
        ++at->second;
}

// Quotes a field only when it holds a comma, a quote or a line break, doubling any quote inside.
// For example, a"b becomes "a""b".
std::string CsvField(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The columns of the table and of the CSV, for the questions asked.
struct Column {
    const char *heading;
    Question question;
    std::string (*value)(const InventoryRow &row);
};

// The order here is the column order of both the table and the CSV. The five policy columns read
// row.policies by fixed index 0 to 4.
const Column kColumns[] = {
    {"address", Question::Address, [](const InventoryRow &r) { return r.address.empty() ? kUnknown : r.address; }},
    {"family", Question::Address, [](const InventoryRow &r) { return r.address.empty() ? kUnknown : Family(r); }},
    {"listed", Question::Model, ModelState},
    {"features", Question::Features,
     [](const InventoryRow &r) { return r.featuresError != 0 ? kUnknown : r.featureCode; }},
    {"dept-code", Question::Policies, [](const InventoryRow &r) { return PolicyText(r.policies[0]); }},
    {"user-account", Question::Policies, [](const InventoryRow &r) { return PolicyText(r.policies[1]); }},
    {"confirm-dialog", Question::Policies, [](const InventoryRow &r) { return PolicyText(r.policies[2]); }},
    {"black-free", Question::Policies, [](const InventoryRow &r) { return PolicyText(r.policies[3]); }},
    {"private-password", Question::Policies, [](const InventoryRow &r) { return PolicyText(r.policies[4]); }},
    {"hsp", Question::Hsp, HspText},
    {"boxes", Question::Boxes,
     [](const InventoryRow &r) { return r.boxesRead ? std::to_string(r.boxCount) : kUnknown; }},
    {"model-code", Question::Config, ModelCodeText},
    {"sub-model", Question::Config,
     [](const InventoryRow &r) { return ConfigRead(r) ? std::to_string(r.record.subModelCode) : kUnknown; }},
};

}  // namespace

void WriteRowJson(mfpjson::JsonWriter &json, const InventoryRow &row)
{
    // Only the asked questions get a member, and each question's member holds either its values or
    // null with a reason.
    json.BeginObject().Member("printer", row.printer);
    if (row.Asked(Question::Address)) {
        json.Key("address").BeginObject();
        if (row.address.empty())
            json.Key("address").Null().Member("reason", "no device address");
        else
            json.Member("address", row.address).Member("ipv6", row.ipv6).Member("ipx", row.ipx);
        json.EndObject();
    }
    if (row.Asked(Question::Model)) {
        json.Key("model").BeginObject().Member("model", row.model.value).Key("listedFamily");
        if (row.model.lastError == 0)
            json.Bool(row.model.value == 1);
        else
            json.Null()
                .Key("lastError")
                .Unsigned(row.model.lastError)
                .Member("reason", DeviceErrorReason(row.model.lastError));
        json.EndObject();
    }
    if (row.Asked(Question::Features)) {
        json.Key("features").BeginObject().Member("code", row.featureCode);
        if (row.featuresError == 0)
            json.Member("F", row.featureCode.size() > 1 && row.featureCode[1] == 't')
                .Member("M", row.featureCode.size() > 3 && row.featureCode[3] == 't');
        else
            json.Key("F")
                .Null()
                .Key("M")
                .Null()
                .Key("lastError")
                .Unsigned(row.featuresError)
                .Member("reason", DeviceErrorReason(row.featuresError));
        json.EndObject();
    }
    if (row.Asked(Question::Policies)) {
        json.Key("policies").BeginArray();
        const auto policies = Policies();
        for (size_t i = 0; i < policies.size(); ++i) {
            const FlagAnswer &answer = row.policies[i];
            json.BeginObject()
                .Member("name", policies[i].name)
                .Member("export", policies[i].exportName)
                .Member("value", answer.value)
                .Member("state", PolicyText(answer));
            if (answer.lastError != 0)
                json.Key("lastError").Unsigned(answer.lastError).Member("reason", DeviceErrorReason(answer.lastError));
            json.EndObject();
        }
        json.EndArray();
    }
    if (row.Asked(Question::Hsp)) {
        json.Key("hsp").BeginObject().Key("hsp");
        // The ternary is used only for its effect on the writer. An unanswered HSP writes null.
        row.hsp.lastError == 0 ? json.Int(row.hsp.value) : json.Null();
        json.Key("error").StringOrNull(row.hsp.lastError != 0, DeviceErrorReason(row.hsp.lastError)).EndObject();
    }
    if (row.Asked(Question::Boxes)) {
        json.Key("boxes").BeginObject().Member("result", row.boxResult).Key("count");
        if (row.boxesRead)
            json.Int(row.boxCount);
        else
            json.Null().Member("unknown", UnknownState(row.boxesError));
        json.EndObject();
    }
    if (row.Asked(Question::Config)) {
        json.Key("config")
            .BeginObject()
            .Key("modelName")
            .StringOrNull(row.deviceModel && row.deviceModel->error == 0, row.deviceModel ? row.deviceModel->name : "")
            .Key("model");
        row.modelCode ? json.Int(*row.modelCode) : json.Null();
        json.Key("result");
        row.modelCode ? json.Int(row.configResult) : json.Null();
        // The error is a string only when the record was not read. In that case the record member
        // below is null.
        json.Key("error").StringOrNull(!ConfigRead(row), ConfigRead(row) ? "" : ConfigError(row)).Key("record");
        if (ConfigRead(row))
            WriteRecord(json, row.record);
        else
            json.Null();
        json.EndObject();
    }
    char seconds[32];
    // Written as a string with three decimals, so 1.23456 seconds becomes "1.235".
    std::snprintf(seconds, sizeof seconds, "%.3f", row.seconds);
    json.Member("silent", row.silent).Key("seconds").String(seconds).EndObject();
}

std::vector<std::string> UnknownValues(const InventoryRow &row)
{
    std::vector<std::string> unknown;
    // The tests here mirror RowAnswered, so a row is counted as answered exactly when this list is
    // empty.
    if (row.Asked(Question::Address) && row.address.empty()) unknown.push_back("address unknown (no device address)");
    if (row.Asked(Question::Model) && row.model.lastError != 0)
        unknown.push_back("model " + UnknownState(row.model.lastError));
    if (row.Asked(Question::Features) && row.featuresError != 0)
        unknown.push_back("features " + UnknownState(row.featuresError));
    if (row.Asked(Question::Policies)) {
        const auto policies = Policies();
        for (size_t i = 0; i < policies.size(); ++i) {
            const FlagAnswer &answer = row.policies[i];
            if (answer.lastError != 0)
                unknown.push_back(std::string(policies[i].name) + " " + UnknownState(answer.lastError));
            else if (answer.value < 0)
                unknown.push_back(std::string(policies[i].name) + " " + PolicyState(answer.value));
        }
    }
    if (row.Asked(Question::Hsp) && row.hsp.lastError != 0) unknown.push_back("hsp " + UnknownState(row.hsp.lastError));
    if (row.Asked(Question::Boxes) && !row.boxesRead) unknown.push_back("boxes " + UnknownState(row.boxesError));
    if (row.Asked(Question::Config) && !ConfigRead(row))
        unknown.push_back(std::string("configuration unknown (") + (row.modelCode ? "device did not answer: " : "") +
                          ConfigError(row) + ")");
    return unknown;
}

std::string CsvHeader(const QuestionSet &questions)
{
    std::string header = "printer";
    for (const Column &column : kColumns)
        if (questions[static_cast<size_t>(column.question)]) header += std::string(",") + column.heading;
    if (questions[static_cast<size_t>(Question::Config)]) {
        header += ",model-name";
        // The configuration adds the model name and every shown record field after the fixed
        // columns. Fields of a record that was not read are "unknown".
        for (const auto &field : RecordFields())
            if (ShownField(field)) header += std::string(",") + field.name;
    }
    return header + ",silent,unknown";
}

std::string CsvLine(const InventoryRow &row)
{
    std::string line = CsvField(row.printer);
    for (const Column &column : kColumns)
        if (row.Asked(column.question)) line += "," + CsvField(column.value(row));
    if (row.Asked(Question::Config)) {
        line += "," + CsvField(row.deviceModel && row.deviceModel->error == 0 ? row.deviceModel->name : "");
        for (const auto &field : RecordFields())
            if (ShownField(field))
                line += "," + (ConfigRead(row) ? std::to_string(FieldValue(row.record, field)) : kUnknown);
    }
    std::string reasons;
    // All unknown reasons go into the last CSV field, joined with "; " and quoted when needed.
    for (const std::string &value : UnknownValues(row)) reasons += (reasons.empty() ? "" : "; ") + value;
    return line + "," + (row.silent ? "yes" : "no") + "," + CsvField(reasons);
}

void WriteTable(std::ostream &out, const std::vector<InventoryRow> &rows, const QuestionSet &questions)
{
    std::vector<std::vector<std::string>> cells(rows.size() + 1);
    cells[0].push_back("PRINTER");
    for (const Column &column : kColumns)
        if (questions[static_cast<size_t>(column.question)]) {
            cells[0].push_back(mfpcommon::AsciiUpperCopy(column.heading));
        }
    for (size_t i = 0; i < rows.size(); ++i) {
        cells[i + 1].push_back(rows[i].printer);
        for (const Column &column : kColumns)
            if (questions[static_cast<size_t>(column.question)]) cells[i + 1].push_back(column.value(rows[i]));
    }
    // Each column is as wide as its widest cell. Every cell but the last gets padded to that width
    // plus two spaces, so a column whose widest cell is 7 characters wide puts a 5-character cell
    // before 4 spaces.
    std::vector<size_t> widths(cells[0].size(), 0);
    for (const auto &line : cells)
        for (size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
    for (const auto &line : cells) {
        for (size_t c = 0; c < line.size(); ++c) {
            out << line[c];
            if (c + 1 < line.size()) out << std::string(widths[c] - line[c].size() + 2, ' ');
        }
        out << "\n";
    }
    bool first = true;
    for (const InventoryRow &row : rows)
        for (const std::string &value : UnknownValues(row)) {
            // The blank line is written only before the first unknown value, so a table with no
            // unknown values ends without it.
            if (first) out << "\n";
            first = false;
            out << row.printer << ": " << value << "\n";
        }
}

void InventorySummary::Add(const InventoryRow &row, size_t index)
{
    ++printers;
    if (RowAnswered(row)) ++answered;
    // Silent printers are inserted sorted by input index, so they are listed in the order given
    // even though rows arrive in finishing order.
    if (row.silent)
        silent.insert(std::lower_bound(silent.begin(), silent.end(), std::make_pair(index, row.printer)),
                      {index, row.printer});
    if (row.Asked(Question::Config)) {
        Count(modelCodes, ModelCodeText(row));
        // Model codes in numeric order, then "none" and "unknown".
        std::sort(modelCodes.begin(), modelCodes.end(), [](const auto &a, const auto &b) {
            const bool aNumber = a.first != "none" && a.first != kUnknown;
            const bool bNumber = b.first != "none" && b.first != kUnknown;
            if (aNumber != bNumber) return aNumber;
            return aNumber ? std::stol(a.first) < std::stol(b.first) : a.first < b.first;
        });
    }
    auto state = [&](const std::string &name, const std::string &value) {
        auto at = std::find_if(states.begin(), states.end(), [&](const auto &entry) { return entry.first == name; });
        // A state name gets its entry the first time it appears, so states keep the order of their
        // first row.
        if (at == states.end()) at = states.insert(states.end(), {name, {}});
        Count(at->second, value);
    };
    if (row.Asked(Question::Model)) state("listed family", ModelState(row));
    if (row.Asked(Question::Policies)) {
        const auto policies = Policies();
        for (size_t i = 0; i < policies.size(); ++i) state(policies[i].name, PolicyText(row.policies[i]));
    }
    if (row.Asked(Question::Hsp)) state("hsp", HspText(row));
}

void InventorySummary::WriteText(std::ostream &out) const
{
    // For example, "printers 3, every value answered 2, silent 1 (P2)", with the parenthesised
    // list left out when no device is silent.
    out << "printers " << printers << ", every value answered " << answered << ", silent " << silent.size();
    for (size_t i = 0; i < silent.size(); ++i) out << (i == 0 ? " (" : ", ") << silent[i].second;
    out << (silent.empty() ? "" : ")") << "\n";
    if (!modelCodes.empty()) {
        out << "model code:";
        for (size_t i = 0; i < modelCodes.size(); ++i)
            out << (i == 0 ? " " : ", ") << modelCodes[i].first << " " << modelCodes[i].second;
        out << "\n";
    }
    for (const auto &[name, counts] : states) {
        out << name << ":";
        for (size_t i = 0; i < counts.size(); ++i)
            out << (i == 0 ? " " : ", ") << counts[i].first << " " << counts[i].second;
        out << "\n";
    }
}

void InventorySummary::WriteJson(mfpjson::JsonWriter &json) const
{
    json.BeginObject().Key("printers").Unsigned(printers).Key("answered").Unsigned(answered).Key("silent").BeginArray();
    for (const auto &[index, name] : silent) json.String(name);
    json.EndArray().Key("modelCodes").BeginObject();
    // Model codes become JSON keys as text, in the same sorted order as the text summary.
    for (const auto &[code, count] : modelCodes) json.Key(code).Unsigned(count);
    json.EndObject().Key("states").BeginObject();
    for (const auto &[name, counts] : states) {
        json.Key(name).BeginObject();
        for (const auto &[value, count] : counts) json.Key(value).Unsigned(count);
        json.EndObject();
    }
    json.EndObject().EndObject();
}

}  // namespace mfpctl
