// Shared pieces of Pradek's tests: the library loaded for one test, identifier lists written
// as ranges, and the bytes of a resource.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "mfpwin.h"
#include "temp_root.h"

namespace pradektest {

std::string PradekPath();

// "4000-4048, 4050, 4052-4060" as the set of every identifier it names.
std::set<int> Ids(const std::string &ranges);

// The bytes of a resource in the language the lookup picks; empty when it is missing.
std::span<const uint8_t> ResourceBytes(HMODULE module, LPCSTR type, int id, WORD language);

// Every name the module holds for a type.
std::set<int> ResourceIds(HMODULE module, LPCSTR type);

// UTF-8 text as UTF-16, for comparing with LoadStringW.
std::u16string Wide(const std::string &utf8);
// String id as LoadStringW reads it in place; empty when the library has no such string.
std::u16string LoadWide(HMODULE module, int id);

class PradekTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(PradekPath().c_str());
        ASSERT_NE(module_, nullptr) << PradekPath() << ": error " << GetLastError();
    }
    void TearDown() override
    {
        if (module_ != nullptr) FreeLibrary(module_);
    }

    mfptest::TempRoot root_;
    HMODULE module_ = nullptr;
};

}  // namespace pradektest
