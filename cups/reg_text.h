// A registry text file ("Windows Registry Editor Version 5.00", UTF-8) built in memory and
// imported in one registry transaction: a sync writes all its printers and ports at once, so
// that it is quick and a sync cut short leaves nothing half-written.
#pragma once

#include <string>

namespace mfpcups {

class RegText {
public:
    // Keys are below HKEY_LOCAL_MACHINE.
    void Key(const std::string &path);
    void DeleteKey(const std::string &path);
    void Text(const std::string &name, const std::string &value);
    void Dword(const std::string &name, unsigned long value);

    bool Empty() const { return body_.empty(); }

    // Imports the text; false with the reason in problem when the registry refused it (then
    // nothing of it was written).
    bool Import(std::string &problem) const;

private:
    std::string body_;
};

}  // namespace mfpcups
