// snmprec_sort INPUT OUTPUT: turns a written device profile into the form agents serve. Comment
// and blank lines are dropped, every record is checked with devsim's own profile reader, an
// object listed twice is refused, and the records are written as they were written, in
// numeric sub-identifier order (1.2 < 1.10 < 1.10.1), the order a get-next walk follows.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "profile.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: snmprec_sort INPUT OUTPUT\n");
        return 2;
    }
    std::vector<devsim::ProfileRecord> records;
    std::string error;
    if (!devsim::ReadProfileRecords(argv[1], records, error)) {
        std::fprintf(stderr, "snmprec_sort: %s\n", error.c_str());
        return 1;
    }
    std::map<devsim::OidValue, const devsim::ProfileRecord *> sorted;
    for (const auto &record : records) {
        if (!sorted.emplace(record.oid, &record).second) {
            std::fprintf(stderr, "snmprec_sort: %s:%d: object %s is listed twice\n", argv[1], record.lineNumber,
                         record.oidText.c_str());
            return 1;
        }
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    for (const auto &[oid, record] : sorted) out << record->line << '\n';
    out.close();
    if (!out) {
        std::fprintf(stderr, "snmprec_sort: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
