/*
 * Asks a CUPS server for its printers with one CUPS-Get-Printers request and turns the answer into
 * CupsQueue records. ReadCupsQueues builds the request, sends it through CupsConnection::Do, and
 * walks the response's attributes, cutting them into one queue per printer group. TakeAttribute
 * fills a queue's fields by attribute name.
 */
#include "queue_reader.h"

#include <cups/cups.h>

#include <cstring>

#include "cups_server.h"

namespace mfpcups {

namespace {

// The attributes asked for; TakeAttribute maps each of these names to a field.
const char *const kRequested[] = {"printer-name", "printer-info", "printer-location", "printer-make-and-model",
                                  "device-uri"};

std::string Text(ipp_attribute_t *attribute)
{
    // Only the first value is read; a missing value yields the empty text.
    const char *text = ippGetString(attribute, 0, nullptr);
    return text ? text : "";
}

void TakeAttribute(ipp_attribute_t *attribute, CupsQueue &queue)
{
    const char *name = ippGetName(attribute);
    // A pointer to the member the name selects. An attribute not asked for leaves it null and is
    // ignored.
    std::string CupsQueue::*field = nullptr;
    if (std::strcmp(name, "printer-name") == 0) field = &CupsQueue::name;
    if (std::strcmp(name, "printer-info") == 0) field = &CupsQueue::info;
    if (std::strcmp(name, "printer-location") == 0) field = &CupsQueue::location;
    if (std::strcmp(name, "printer-make-and-model") == 0) field = &CupsQueue::makeAndModel;
    if (std::strcmp(name, "device-uri") == 0) field = &CupsQueue::deviceUri;
    if (field != nullptr) queue.*field = Text(attribute);
}

}  // namespace

bool ReadCupsQueues(CupsConnection &connection, std::vector<CupsQueue> &queues, std::string &problem)
{
    queues.clear();
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kRequested)), nullptr, kRequested);
    // Printers only: a class has no device of its own.
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type", 0);
    // With the mask set to the class bit and the value 0, only entries whose class bit is clear
    // are returned.
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type-mask", CUPS_PRINTER_CLASS);
    ipp_t *response = connection.Do(request);
    // Read straight after Do, before any other libcups call can replace the status.
    const ipp_status_t status = cupsLastError();
    // A server without queues answers "not found".
    if (response == nullptr || (status >= IPP_STATUS_ERROR_BAD_REQUEST && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        problem = std::string("the CUPS server did not list its queues (") +
                  (response == nullptr ? "no answer" : cupsLastErrorString()) + ")";
        ippDelete(response);
        return false;
    }
    CupsQueue queue;
    bool inPrinter = false;
    bool tooMany = false;
    // Ends the current queue. A queue with no printer-name is dropped. Once kMaxQueues are stored,
    // any further queue sets tooMany instead of being added.
    auto finish = [&]() {
        if (inPrinter && !queue.name.empty()) {
            if (queues.size() == kMaxQueues)
                tooMany = true;
            else
                queues.push_back(queue);
        }
        queue = CupsQueue();
        inPrinter = false;
    };
    for (ipp_attribute_t *attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        // An attribute outside the printer group, or one with no name (the separator between
        // printers), ends the queue being read. Operation attributes at the start call finish
        // while inPrinter is still false, so they add nothing.
        if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER || ippGetName(attribute) == nullptr) {
            finish();
            continue;
        }
        inPrinter = true;
        TakeAttribute(attribute, queue);
    }
    // The last printer has no separator after it.
    finish();
    ippDelete(response);
    if (tooMany) {
        problem = "the CUPS server lists over " + std::to_string(kMaxQueues) + " queues";
        // Over the limit, the caller gets no queues at all rather than a partial list.
        queues.clear();
        return false;
    }
    return true;
}

}  // namespace mfpcups
