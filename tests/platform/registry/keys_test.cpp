// Opening, creating, deleting and enumerating keys.
#include <vector>

#include "registry_fixture.h"

using KeyTest = RegistryTest;

// Three spellings of one path must reach one key. The first create makes it. The second create, in
// other letter case, only opens it. Open also accepts a trailing backslash.
TEST_F(KeyTest, CreateReportsDispositionAndOpenFindsKeyWithoutRegardToCase)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vendor\\Product", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    RegCloseKey(key);

    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\vendor\\PRODUCT", 0, nullptr, 0, KEY_READ, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);

    // A trailing backslash is accepted here. By contrast, OpenResults refuses a leading or doubled
    // backslash with ERROR_BAD_PATHNAME.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\VENDOR\\product\\", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    // The enumeration shows the case the key was created with.
    HKEY vendor = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\VENDOR");
    char name[64];
    // On input, size is the buffer capacity in characters. On success it is overwritten with the
    // name's length.
    DWORD size = sizeof name;
    ASSERT_EQ(RegEnumKeyExA(vendor, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Product");
    // "Product" has 7 characters, so the returned size excludes the terminating zero rather than
    // being 8.
    EXPECT_EQ(size, 7u);
    RegCloseKey(vendor);
}

// Each case opens a subkey of HKEY_LOCAL_MACHINE after "A\\B" has been created. An empty or null
// subkey opens the start key itself. A missing component gives ERROR_FILE_NOT_FOUND. A leading or
// doubled backslash is a malformed path rather than a missing key.
TEST_F(KeyTest, OpenResults)
{
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "A\\B"));
    struct Case {
        const char *subKey;
        LSTATUS expected;
    } cases[] = {
        {"A\\B", ERROR_SUCCESS},     {"a\\b\\", ERROR_SUCCESS},      {"", ERROR_SUCCESS},
        {nullptr, ERROR_SUCCESS},    {"A\\C", ERROR_FILE_NOT_FOUND}, {"Missing", ERROR_FILE_NOT_FOUND},
        {"\\A", ERROR_BAD_PATHNAME}, {"A\\\\B", ERROR_BAD_PATHNAME},
    };
    for (const Case &c : cases) {
        HKEY key = reinterpret_cast<HKEY>(1);
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, c.subKey, 0, KEY_READ, &key), c.expected)
            << (c.subKey ? c.subKey : "(null)");
        // Only a successful open yields a handle. Closing it also checks that the handle is valid.
        if (c.expected == ERROR_SUCCESS)
            EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        else
            EXPECT_EQ(key, nullptr);
    }
}

// Paths opened before are answered from memory while the store is unchanged: every answer must
// follow the store's changes, and a path means a different key below a different start.
TEST_F(KeyTest, OpeningAPathFollowsEveryChangeAndDependsOnItsStart)
{
    // Closes the handle on success so that only the status is compared, and no handles pile up
    // across the many calls below.
    auto open = [](HKEY start, const char *path) {
        HKEY key = nullptr;
        const LSTATUS status = RegOpenKeyExA(start, path, 0, KEY_READ, &key);
        if (status == ERROR_SUCCESS) RegCloseKey(key);
        return status;
    };
    // Each answer is asked twice: the second is the one that may come from memory.
    auto expectTwice = [&](HKEY start, const char *path, LSTATUS expected, const char *when) {
        EXPECT_EQ(open(start, path), expected) << path << " " << when;
        EXPECT_EQ(open(start, path), expected) << path << " again " << when;
    };
    HKEY paths = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths");
    // Asked before the key exists, so any remembered "not found" must be overturned by the create
    // on the next line.
    expectTwice(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths\\Deep\\Key", ERROR_FILE_NOT_FOUND, "before it exists");
    RegCloseKey(Create(paths, "Deep\\Key"));
    expectTwice(paths, "Deep\\Key", ERROR_SUCCESS, "below its parent");
    expectTwice(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths\\Deep\\Key", ERROR_SUCCESS, "once created");
    expectTwice(HKEY_LOCAL_MACHINE, "software\\PATHS\\deep\\KEY\\", ERROR_SUCCESS, "in another spelling");
    expectTwice(HKEY_LOCAL_MACHINE, "Deep\\Key", ERROR_FILE_NOT_FOUND, "below another start");

    // After a change, the first path asked is read afresh; the others must be too.
    ASSERT_EQ(RegDeleteTreeA(paths, "Deep"), ERROR_SUCCESS);
    expectTwice(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths\\Deep\\Key", ERROR_FILE_NOT_FOUND, "once deleted");
    expectTwice(paths, "Deep\\Key", ERROR_FILE_NOT_FOUND, "below its parent once deleted");
    // The key is remade with upper-case names. Lookups in the original spelling must still
    // succeed, because matching ignores case.
    RegCloseKey(Create(paths, "DEEP\\KEY"));
    expectTwice(HKEY_LOCAL_MACHINE, "SOFTWARE\\Paths\\Deep\\Key", ERROR_SUCCESS, "once made again");
    expectTwice(paths, "Deep\\Key", ERROR_SUCCESS, "below its parent once made again");
    RegCloseKey(paths);
}

// RegOpenKeyA accepts a leading backslash, which RegOpenKeyExA refuses (see OpenResults). For an
// empty path it hands back the very handle it was given, not a new one.
TEST_F(KeyTest, OldOpenFormTakesLeadingBackslashAndReturnsSameHandleForEmptyPath)
{
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "A\\B"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "\\A\\B", &key), ERROR_SUCCESS);
    HKEY same = nullptr;
    ASSERT_EQ(RegOpenKeyA(key, "", &same), ERROR_SUCCESS);
    EXPECT_EQ(same, key);
    // Only one close is made, because same and key are the same handle value.
    RegCloseKey(key);
}

// The limit lies between 256 and 255 characters. The 256-character name is refused with
// ERROR_INVALID_PARAMETER, and after pop_back the 255-character name goes through the fixture's
// Create.
TEST_F(KeyTest, NameLongerThan255CharactersIsRefused)
{
    std::string longName(256, 'n');
    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, longName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_INVALID_PARAMETER);
    longName.pop_back();
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, longName.c_str()));
}

// A value written under HKEY_CURRENT_USER must be readable below HKEY_USERS, under the subkey
// found at index 0 there.
TEST_F(KeyTest, CurrentUserIsTheUsersKeyOfThisUser)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test");
    SetString(key, "Where", "user");
    RegCloseKey(key);

    HKEY users = nullptr;
    // A null subkey opens HKEY_USERS itself, as the null case in OpenResults does.
    ASSERT_EQ(RegOpenKeyExA(HKEY_USERS, nullptr, 0, KEY_READ, &users), ERROR_SUCCESS);
    char sid[128];
    DWORD size = sizeof sid;
    ASSERT_EQ(RegEnumKeyExA(users, 0, sid, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // rfind starting at position 0 can only match at the start, so a result of 0 means the name
    // begins with that prefix.
    EXPECT_EQ(std::string(sid).rfind("S-1-5-21-", 0), 0u) << sid;
    RegCloseKey(users);

    HKEY viaUsers = nullptr;
    // The path is built from the enumerated name, so the test does not depend on which name that
    // is.
    ASSERT_EQ(RegOpenKeyExA(HKEY_USERS, (std::string(sid) + "\\Software\\Test").c_str(), 0, KEY_READ, &viaUsers),
              ERROR_SUCCESS);
    EXPECT_EQ(GetString(viaUsers, "Where"), "user");
    RegCloseKey(viaUsers);
}

// A key created below HKEY_CLASSES_ROOT must appear below HKEY_LOCAL_MACHINE\Software\Classes. The
// braces are part of the name, and "{x}" and "{X}" match because case is ignored.
TEST_F(KeyTest, ClassesRootIsMachineSoftwareClasses)
{
    HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{x}");
    SetString(key, "", "component");
    RegCloseKey(key);
    HKEY machine = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\{X}", 0, KEY_READ, &machine), ERROR_SUCCESS);
    EXPECT_EQ(GetString(machine, nullptr), "component");
    RegCloseKey(machine);
}

// Subkeys come back ordered by a case-insensitive comparison, not in creation order. A name buffer
// smaller than the name is refused without being touched.
TEST_F(KeyTest, EnumerationIsSortedWithoutRegardToCaseAndBoundedByCallersSize)
{
    HKEY parent = Create(HKEY_LOCAL_MACHINE, "Sorted");
    for (const char *name : {"beta", "Alpha", "_under", "GAMMA", "alpha2", "Zeta", "delta"})
        RegCloseKey(Create(parent, name));
    // Upper-cased comparison puts '_' (0x5F) after the letters, as Windows orders it.
    const std::vector<std::string> expected = {"Alpha", "alpha2", "beta", "delta", "GAMMA", "Zeta", "_under"};
    std::vector<std::string> seen;
    char name[16];
    // The loop ends only on ERROR_NO_MORE_ITEMS. Any other failure stops the test at the ASSERT.
    for (DWORD index = 0;; ++index) {
        // Reset on each pass, because every successful call replaces size with the last name's
        // length.
        DWORD size = sizeof name;
        LSTATUS status = RegEnumKeyExA(parent, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(size, std::string(name).size());
        seen.push_back(name);
    }
    EXPECT_EQ(seen, expected);

    // "Alpha" needs six characters with its terminating zero.
    struct Case {
        DWORD size;
        LSTATUS expected;
    } cases[] = {{0, ERROR_MORE_DATA}, {5, ERROR_MORE_DATA}, {6, ERROR_SUCCESS}};
    for (const Case &c : cases) {
        // Seven x's plus a zero fill the buffer, so any write by a failing call would show.
        char small[8] = "xxxxxxx";
        DWORD size = c.size;
        EXPECT_EQ(RegEnumKeyExA(parent, 0, small, &size, nullptr, nullptr, nullptr, nullptr), c.expected) << c.size;
        if (c.expected == ERROR_MORE_DATA) {
            // On ERROR_MORE_DATA both the caller's size and the buffer stay as they were. This
            // implementation does not report the needed size.
            EXPECT_EQ(size, c.size);
            EXPECT_STREQ(small, "xxxxxxx");
        } else {
            EXPECT_STREQ(small, "Alpha");
            // Success reports 5, the characters of "Alpha" without its zero, even though 6 was
            // passed in.
            EXPECT_EQ(size, 5u);
        }
    }
    RegCloseKey(parent);
}

// RegDeleteKeyA deletes only leaf keys: a key with a subkey is refused with ERROR_ACCESS_DENIED,
// and so is a root named by an empty path. A missing key gives ERROR_FILE_NOT_FOUND.
TEST_F(KeyTest, DeleteKeyRefusesKeyWithSubkeysAndRoots)
{
    HKEY parent = Create(HKEY_LOCAL_MACHINE, "Del\\Child");
    RegCloseKey(parent);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Del"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Del\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "del\\CHILD"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Del"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Del", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

// RegDeleteTreeA removes the key, every descendant and their values. "Tree2" shares the text
// "Tree" as a prefix but must survive, so deletion matches whole name components.
TEST_F(KeyTest, DeleteTreeRemovesEverythingBelow)
{
    HKEY deep = Create(HKEY_LOCAL_MACHINE, "Tree\\A\\B\\C");
    SetString(deep, "v", "x");
    RegCloseKey(deep);
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Tree2"));
    EXPECT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Tree"), ERROR_SUCCESS);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Tree", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Tree2", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// The handle is still open when its key is deleted. Every later operation through it reports
// ERROR_KEY_DELETED; only the close succeeds.
TEST_F(KeyTest, HandleOfDeletedKeyReportsKeyDeleted)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Gone");
    SetString(key, "v", "x");
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Gone"), ERROR_SUCCESS);

    const BYTE data[] = "y";
    char name[32];
    DWORD size = sizeof name;
    DWORD count = 0;
    HKEY child = nullptr;
    EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, data, sizeof data), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    // Reset before the value enumeration, so that whatever the earlier calls left in size does not
    // decide its outcome.
    size = sizeof name;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyExA(key, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_KEY_DELETED);
    // Even reopening the handle's own key through an empty path is refused.
    EXPECT_EQ(RegOpenKeyExA(key, "", 0, KEY_READ, &child), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // A new key of the same name is a different key; the old handle stays dead.
    HKEY again = Create(HKEY_LOCAL_MACHINE, "Gone");
    EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
}

// Each row gives a requested access mask and the expected status of a set, a value query, a subkey
// enumeration and a self-delete. Where the set is denied, the query finds no value
// (ERROR_FILE_NOT_FOUND). KEY_WRITE may set but not read. Only the full masks may delete.
TEST_F(KeyTest, AccessRightsOfTheHandleAreEnforced)
{
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Acl\\Sub"));
    const BYTE data[] = "v";
    struct Case {
        REGSAM access;
        LSTATUS set, query, enumerate, deleteSelf;
    } cases[] = {
        {KEY_READ, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
        {KEY_QUERY_VALUE, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {KEY_WRITE, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {GENERIC_READ, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
        {KEY_ALL_ACCESS, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS},
        {MAXIMUM_ALLOWED, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.access);
        HKEY key = nullptr;
        // "Acl\\Victim" is removed at the end of every pass, so each row creates it afresh with
        // its own access mask.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Acl\\Victim", 0, nullptr, 0, c.access, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, data, sizeof data), c.set);
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size), c.query);
        char name[16];
        DWORD nameSize = sizeof name;
        // The child is made through a separate full-access handle, so a subkey exists at index 0
        // whatever rights key has.
        RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Acl\\Victim\\Child"));
        EXPECT_EQ(RegEnumKeyExA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), c.enumerate);
        // The child must be gone before the self-delete, otherwise RegDeleteKeyA would refuse the
        // key for having a subkey regardless of rights.
        ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Acl\\Victim\\Child"), ERROR_SUCCESS);
        EXPECT_EQ(RegDeleteKeyA(key, ""), c.deleteSelf);
        RegCloseKey(key);
        // The result is ignored: rows that deleted the key already leave nothing here, and the
        // others need it removed before the next row.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Acl\\Victim");
    }
}

TEST_F(KeyTest, SubkeysAreCreatedAndOpenedThroughAReadOnlyHandle)
{
    // Creating a subkey is checked against the key, not the handle's rights (there are no
    // per-key restrictions here), so a read-only handle creates and opens subkeys.
    HKEY readOnly = nullptr;
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Parent"));
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Parent", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    HKEY child = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(readOnly, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    // The child handle was opened with KEY_ALL_ACCESS, so writing through it succeeds even though
    // its parent handle is read-only.
    SetString(child, "v", "written through the child's own rights");
    RegCloseKey(child);
    RegCloseKey(readOnly);
}

TEST_F(KeyTest, InvalidHandlesAndArguments)
{
    // A handle value that no registry call returned, so every use of it is refused.
    HKEY bogus = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x1234));
    HKEY key = nullptr;
    DWORD size = 0;
    EXPECT_EQ(RegOpenKeyExA(bogus, "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(bogus, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
    // A null output pointer is refused. A null subkey is also refused by create, although open
    // treats it as the start key itself.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "x", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, nullptr, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);

    HKEY open = Create(HKEY_LOCAL_MACHINE, "Twice");
    EXPECT_EQ(RegCloseKey(open), ERROR_SUCCESS);
    // A second close of the same handle is refused. Closing the predefined HKEY_LOCAL_MACHINE
    // succeeds.
    EXPECT_EQ(RegCloseKey(open), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

// While the TempRoot named second exists, new opens through HKEY_LOCAL_MACHINE do not find
// "First". The handle opened earlier still reads its value, so a handle stays with the store it
// was opened in.
TEST_F(KeyTest, HandleKeepsItsRootWhenTheRootChanges)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "First");
    SetString(key, "v", "first root");
    {
        mfptest::TempRoot second;
        HKEY other = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "First", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(GetString(key, "v"), "first root");
    }
    RegCloseKey(key);
}

TEST_F(KeyTest, RootRemovedAndMadeAgainStartsAnEmptyRegistry)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Before");
    RegCloseKey(key);
    // The root directory is removed from disk behind the library's back and remade empty. Nothing
    // written before may be seen afterwards.
    std::filesystem::remove_all(root_.Path());
    std::filesystem::create_directories(root_.Path());
    // The new root is empty, and what is written now lands in its file.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Before", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    key = Create(HKEY_LOCAL_MACHINE, "After");
    RegCloseKey(key);
    // The write through Create must have produced a fresh registry.db inside the remade directory.
    EXPECT_TRUE(std::filesystem::exists(root_.Path() / "registry.db"));
}
