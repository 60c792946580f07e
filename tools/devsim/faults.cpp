/*
 * Reads a fault file into a Faults value through ForEachLine, so a bad line stops loading with its
 * path and line number. Blank lines and lines whose first non-blank character is '#' are skipped.
 * "stop-after N" sets one count for the whole file. Every other line is an object identifier, an
 * action and an optional argument, merged into that object's ObjectFault.
 */
#include "faults.h"
#include "line_file.h"

#include <cstdlib>
#include <sstream>

namespace devsim {

// Accepts a status name or a decimal from 1 to 18, and returns 0 for anything else, which the
// caller treats as rejection: "noSuchName" gives 2, "7" gives 7, "19", "5x" and "" give 0.
static int ErrorStatusByName(const std::string &text)
{
    static const std::map<std::string, int> names = {
        {"tooBig", 1}, {"noSuchName", 2}, {"badValue", 3}, {"readOnly", 4}, {"genErr", 5}};
    if (auto it = names.find(text); it != names.end()) return it->second;
    char *end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && number >= 1 && number <= 18 ? static_cast<int>(number) : 0;
}

static bool ParseDirective(const std::string &line, Faults &faults, std::string &error)
{
    std::istringstream words(line);
    std::string first, action;
    words >> first;
    if (first == "stop-after") {
        long count = -1;
        // The comma expression stores the message in error and then returns false; the other
        // failure returns below work the same way.
        if (!(words >> count) || count < 0) return error = "stop-after needs a count", false;
        faults.stopAfter = count;
        return true;
    }
    OidValue oid;
    if (!ParseOid(first, oid)) return error = "bad object identifier '" + first + "'", false;
    if (!(words >> action)) return error = "missing fault after the object identifier", false;
    // Finds or creates the entry, so several lines naming the same identifier add up to one
    // ObjectFault, and a later line of the same action replaces the earlier setting.
    ObjectFault &fault = faults.objects[oid];
    std::string argument;
    // The argument is the rest of the line after leading whitespace, so a "value" argument may
    // contain spaces.
    std::getline(words >> std::ws, argument);
    if (action == "drop") {
        fault.drop = true;
    } else if (action == "delay") {
        char *end = nullptr;
        long ms = std::strtol(argument.c_str(), &end, 10);
        if (argument.empty() || *end != '\0' || ms < 0 || ms > 600000) return error = "delay needs milliseconds", false;
        fault.delayMs = static_cast<int>(ms);
    } else if (action == "error") {
        fault.errorStatus = ErrorStatusByName(argument);
        if (fault.errorStatus == 0) return error = "bad error status '" + argument + "'", false;
    } else if (action == "value") {
        ObjectValue value;
        if (!ParseTypedValue(argument, value, error)) return false;
        fault.value = value;
    } else if (action == "garble") {
        fault.garble = true;
    } else if (action == "reply-oid") {
        OidValue reply;
        if (!ParseOid(argument, reply)) return error = "bad reply object identifier", false;
        fault.replyOid = reply;
    } else if (action == "wrong-source") {
        fault.wrongSource = true;
    } else {
        return error = "unknown fault '" + action + "'", false;
    }
    return true;
}

bool LoadFaults(const std::string &path, Faults &faults, std::string &error)
{
    return ForEachLine(
        path,
        [&](const std::string &line) {
            const size_t first = line.find_first_not_of(" \t");
            std::string why;
            const bool directive = first != std::string::npos && line[first] != '#';
            // Makes sure a failed directive always yields a non-empty reason, since an empty
            // string would let ForEachLine carry on as if the line were good.
            if (directive && !ParseDirective(line, faults, why) && why.empty()) why = "bad fault line";
            return why;
        },
        error);
}

}  // namespace devsim
