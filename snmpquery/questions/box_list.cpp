// The device's document boxes: the number column and the name column of its box table walked
// with get-next requests, the names converted into the process's code page, handed back as a
// list of global-heap entries (GetBoxInfo) or written to a file (GetBoxInfo9x).
#include <cstdlib>
#include <cstring>
#include <string>

#include "address/address_text.h"
#include "address/vendor_oid.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "snmpquery/box_name_conversion.h"
#include "snmpquery/device_query.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/box_file.h"
#include "snmpquery/questions/question_options.h"
#include "common/bounded_copy.h"

using namespace mfpquery;

static_assert(sizeof(MIRVALE_BOX_ENTRY) == 144, "a box entry is 144 bytes");
static_assert(offsetof(MIRVALE_BOX_ENTRY, name) == 64 && offsetof(MIRVALE_BOX_ENTRY, next) == 136,
              "the box entry's fields sit where the caller reads them");

namespace {

constexpr int kFailure = -1;
constexpr size_t kNameLimit = sizeof(MIRVALE_BOX_ENTRY::name) - 1;

// Where the entries come from: the global heap for GetBoxInfo (the caller frees them), the
// ordinary heap for GetBoxInfo9x. Both hand out zero-filled entries.
struct EntryHeap {
    MIRVALE_BOX_ENTRY *(*allocate)();
    void (*free)(MIRVALE_BOX_ENTRY *);
};

MIRVALE_BOX_ENTRY *GlobalEntry()
{
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(MIRVALE_BOX_ENTRY));
    return memory == nullptr ? nullptr : static_cast<MIRVALE_BOX_ENTRY *>(GlobalLock(memory));
}
void FreeGlobalEntry(MIRVALE_BOX_ENTRY *entry) { GlobalFree(entry); }
MIRVALE_BOX_ENTRY *HeapEntry() { return static_cast<MIRVALE_BOX_ENTRY *>(std::calloc(1, sizeof(MIRVALE_BOX_ENTRY))); }
void FreeHeapEntry(MIRVALE_BOX_ENTRY *entry) { std::free(entry); }

constexpr EntryHeap kGlobalHeap{GlobalEntry, FreeGlobalEntry};
constexpr EntryHeap kOrdinaryHeap{HeapEntry, FreeHeapEntry};

void FreeList(const EntryHeap &heap, MIRVALE_BOX_ENTRY *entry)
{
    while (entry != nullptr) {
        MIRVALE_BOX_ENTRY *next = entry->next;
        heap.free(entry);
        entry = next;
    }
}

// The box table read into a chain of entries: one per row, then one zero entry.
struct BoxTable {
    MIRVALE_BOX_ENTRY *first = nullptr;
    int rows = 0;
};

// Reads the table; on failure frees what it took, sets the last error and returns false.
bool ReadBoxTable(QueryQuestion question, const char *printerName, const char *brandText, HANDLE printer,
                  const EntryHeap &heap, BoxTable &table)
{
    DeviceQuery query(QuestionOptions(question));
    const QueryStatus status = query.Open(printerName, brandText, printer);
    if (status != QueryStatus::Ready) {
        SetLastError(QueryOpenError(query, status));
        return false;
    }
    // Whatever ends the reading early (a failure, an exception) frees the entries taken so far.
    struct ChainGuard {
        const EntryHeap &heap;
        BoxTable &table;
        bool keep = false;
        ~ChainGuard()
        {
            if (keep) return;
            FreeList(heap, table.first);
            table = {};
        }
    } guard{heap, table};
    auto fail = [&](DWORD error) {
        SetLastError(error);
        return false;
    };
    table.first = heap.allocate();
    if (table.first == nullptr) return fail(ERROR_NOT_ENOUGH_MEMORY);

    MIRVALE_BOX_ENTRY *current = table.first;
    bool outOfMemory = false;
    query.WalkColumn(mfpaddress::VendorOid("2.3.50.1.3.23.1.1.2").c_str(), [&](const Vb &answer) {
        mfpcommon::CopyTextBounded(current->number, sizeof current->number, answer.get_printable_value());
        MIRVALE_BOX_ENTRY *next = heap.allocate();
        if (next == nullptr) {
            outOfMemory = true;
            return false;
        }
        current->next = next;
        current = next;
        ++table.rows;
        return true;
    });
    if (outOfMemory) return fail(ERROR_NOT_ENOUGH_MEMORY);
    if (query.LastStatus() != SNMP_CLASS_SUCCESS) return fail(mfpaddress::DeviceReadError(query.LastStatus()));
    if (table.rows == 0) {
        guard.keep = true;
        return true;
    }

    // The names, row by row into the entries in list order; a shorter name column leaves the
    // remaining names empty.
    const UINT codePage = GetACP();
    MIRVALE_BOX_ENTRY *named = table.first;
    int namesRead = 0;
    bool tooLong = false;
    query.WalkColumn(mfpaddress::VendorOid("2.3.50.1.3.23.1.1.3").c_str(), [&](const Vb &answer) {
        unsigned char value[kBoxNameInputBytes] = {};
        unsigned long length = 0;
        if (answer.get_value(value, length, sizeof value) != SNMP_CLASS_SUCCESS) length = 0;
        BoxNameText name;
        if (!ConvertBoxName(codePage, value, length, kNameLimit, name)) {
            tooLong = true;
            return false;
        }
        std::memcpy(named->name, name.text, name.fieldLength);
        named = named->next;
        return ++namesRead < table.rows;
    });
    if (tooLong) return fail(ERROR_INSUFFICIENT_BUFFER);
    if (query.LastStatus() != SNMP_CLASS_SUCCESS) return fail(mfpaddress::DeviceReadError(query.LastStatus()));
    guard.keep = true;
    return true;
}

}  // namespace

MIRVALE_API int GetBoxInfo(char *printerName, int brandCode, MIRVALE_BOX_ENTRY **boxList, HANDLE printer)
{
    return mfpcommon::CallAtBoundary(kFailure, [&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        if (boxList == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return kFailure;
        }
        BoxTable table;
        const std::string brandText = std::to_string(brandCode);
        if (!ReadBoxTable(QueryQuestion::GetBoxInfo, printerName, brandText.c_str(), printer, kGlobalHeap, table))
            return kFailure;
        // The first row is not handed back; without rows the list is empty (null).
        *boxList = table.first->next;
        kGlobalHeap.free(table.first);
        SetLastError(ERROR_SUCCESS);
        return table.rows - 1;
    });
}

MIRVALE_API int GetBoxInfo9x(char *printerName, char *brandCode, char *outputPath)
{
    return mfpcommon::CallAtBoundary(kFailure, [&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        if (outputPath == nullptr || outputPath[0] == '\0') {
            SetLastError(ERROR_INVALID_PARAMETER);
            return kFailure;
        }
        BoxTable table;
        if (!ReadBoxTable(QueryQuestion::GetBoxInfo9x, printerName, brandCode, nullptr, kOrdinaryHeap, table))
            return kFailure;
        // The first row is not written; the zero entry is.
        const bool written = WriteBoxFile(outputPath, table.first->next);
        FreeList(kOrdinaryHeap, table.first);
        if (!written) return kFailure;
        SetLastError(ERROR_SUCCESS);
        return table.rows - 1;
    });
}
