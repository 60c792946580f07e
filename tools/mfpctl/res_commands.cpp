// mfpctl res: what a library carries: its resources, the texts of its string table, its dialog
// templates and bitmaps shown as text or drawn into PNG files.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"
#include "mfpwin.h"
#include "resource_render.h"
#include "resource_view.h"

namespace {

// Implements the "res" command group. Run takes --json, --lang, --png and, for show and render,
// the selection options out of the arguments first. It then loads LIBRARY with LoadLibraryA,
// dispatches on the command and frees the library. list walks types, names and languages through
// nested enumeration callbacks that share one Context. strings and string decode RT_STRING blocks
// of 16 counted UTF-16 strings into the ANSI code page. show reads dialogs and bitmaps through
// resource_view, and render also loads its drawing functions from a separate shared library.
int Run(const mfpctl::Arguments &args);

// Name, summary, usage text and handler of the group.
const mfpctl::CommandGroup kGroup{
    "res", "list a library's resources, read its strings, show and draw its dialogs and bitmaps",
    "usage: mfpctl res list LIBRARY [--json]\n"
    "         every resource: type, name, language (hexadecimal) and size in bytes\n"
    "       mfpctl res strings LIBRARY [--lang LANGID] [--json]\n"
    "         every string of the string table as \"id<TAB>text\"\n"
    "       mfpctl res string LIBRARY ID [--lang LANGID]\n"
    "         one string; exit code 1 when the library has no such string\n"
    "       mfpctl res show LIBRARY (--dialog ID | --bitmap ID) [--lang LANGID] [--json]\n"
    "         a dialog template with its controls (kind, place in dialog units, text, range),\n"
    "         or a bitmap's size and colour depth; exit code 1 when the library has no such one\n"
    "       mfpctl res render LIBRARY (--dialog ID | --bitmap ID | --bitmaps) --png FILE [--lang LANGID]\n"
    "         draws the dialog, the bitmap, or a contact sheet of every bitmap into a PNG file\n"
    "\n"
    "LIBRARY is a path or a name the dynamic loader finds. Texts are printed in the code page\n"
    "of the locale (GetACP). Without --lang the language is chosen as LoadStringA does; LANGID\n"
    "is decimal or 0x-hexadecimal (0x0415 Polish, 0x0409 English).\n",
    Run};
// Registers the group with the mfpctl command table.
MFPCTL_COMMAND_GROUP(kGroup);

// One row of the list output: type and name as text, the language id and the size in bytes.
struct Resource {
    std::string type, name;
    WORD language;
    DWORD size;
};

// An integer id (IS_INTRESOURCE) is printed in decimal; a named resource keeps its name.
std::string IdText(LPCSTR id)
{
    if (!IS_INTRESOURCE(id)) return id;
    return std::to_string(reinterpret_cast<uintptr_t>(id));
}

// kTypeNames is indexed by the predefined type ordinal, so ordinal 2 gives "BITMAP". Null gaps and
// ordinals past the table fall through. Ordinal 24 is matched on its own, and anything else is
// printed by IdText.
std::string TypeText(LPCSTR type)
{
    static const char *const kTypeNames[] = {
        nullptr,       "CURSOR", "BITMAP",       "ICON",         "MENU",  "DIALOG",     "STRING", "FONTDIR", "FONT",
        "ACCELERATOR", "RCDATA", "MESSAGETABLE", "GROUP_CURSOR", nullptr, "GROUP_ICON", nullptr,  "VERSION"};
    auto ordinal = reinterpret_cast<uintptr_t>(type);
    if (IS_INTRESOURCE(type) && ordinal < std::size(kTypeNames) && kTypeNames[ordinal] != nullptr) {
        return kTypeNames[ordinal];
    }
    if (IS_INTRESOURCE(type) && ordinal == 24) return "MANIFEST";
    return IdText(type);
}

std::vector<Resource> ListResources(HMODULE module)
{
    struct Context {
        HMODULE module;
        std::vector<Resource> resources;
        LPCSTR type = nullptr;
        LPCSTR name = nullptr;
    } context{module, {}};
    // The lambdas capture nothing so they can act as callback function pointers. State travels
    // through the LONG_PTR param, which points at context and is passed on unchanged to each inner
    // enumeration. Rows come out by type, then by name, then by language.
    EnumResourceTypesA(
        module,
        [](HMODULE m, LPSTR type, LONG_PTR param) {
            auto *c = reinterpret_cast<Context *>(param);
            c->type = type;
            EnumResourceNamesA(
                m, type,
                [](HMODULE m, LPCSTR type, LPSTR name, LONG_PTR param) {
                    auto *c = reinterpret_cast<Context *>(param);
                    c->name = name;
                    EnumResourceLanguagesA(
                        m, type, name,
                        [](HMODULE m, LPCSTR type, LPCSTR name, WORD language, LONG_PTR param) {
                            auto *c = reinterpret_cast<Context *>(param);
                            // The size of that exact language's copy of the resource.
                            DWORD size = SizeofResource(m, FindResourceExA(m, type, name, language));
                            c->resources.push_back({TypeText(type), IdText(name), language, size});
                            return TRUE;
                        },
                        param);
                    return TRUE;
                },
                param);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&context));
    return context.resources;
}

// Makes two calls: the first asks for the output size, the second converts. length is passed, so
// the input needs no terminating NUL. A non-positive size gives an empty string.
std::string ToAnsi(const WCHAR *text, int length)
{
    if (length == 0) return {};
    int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

struct StringEntry {
    UINT id;
    std::string text;
};

// The strings of one block in the chosen language (or as LoadStringA chooses).
void ReadBlock(HMODULE module, UINT block, const std::optional<WORD> &language, std::vector<StringEntry> &out)
{
    // With a language, only that language's block is taken. Without one, FindResourceA picks the
    // language itself.
    HRSRC resource = language ? FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(block), *language)
                              : FindResourceA(module, MAKEINTRESOURCEA(block), RT_STRING);
    if (resource == nullptr) return;
    const auto *units = static_cast<const WCHAR *>(LockResource(LoadResource(module, resource)));
    size_t count = SizeofResource(module, resource) / sizeof(WCHAR);
    size_t at = 0;
    // Block n holds ids (n-1)*16 to (n-1)*16+15. Each entry is a length unit followed by that many
    // UTF-16 units with no terminator, and length zero means no string. Entry 3 of block 2 is id
    // 19.
    for (UINT index = 0; index < 16 && at < count; ++index) {
        size_t length = units[at++];
        // A length that runs past the resource stops the block, keeping the strings read so far.
        if (length > count - at) return;
        if (length > 0) out.push_back({(block - 1) * 16 + index, ToAnsi(units + at, static_cast<int>(length))});
        at += length;
    }
}

// Collects the block numbers first, skipping named RT_STRING entries, which cannot be block
// numbers. It then decodes each block in enumeration order.
std::vector<StringEntry> ReadStrings(HMODULE module, const std::optional<WORD> &language)
{
    std::vector<UINT> blocks;
    EnumResourceNamesA(
        module, RT_STRING,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
            if (IS_INTRESOURCE(name)) {
                reinterpret_cast<std::vector<UINT> *>(param)->push_back(
                    static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
            }
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&blocks));
    std::vector<StringEntry> strings;
    for (UINT block : blocks) ReadBlock(module, block, language, strings);
    return strings;
}

// strtoul with base 0 reads "0x" as hexadecimal and a leading 0 as octal, so "010" is eight here.
// Empty text is refused first because strtoul would read it as 0 with end at the terminator.
// Trailing characters and values above maximum are refused.
bool ParseNumber(const std::string &text, unsigned long maximum, unsigned long &value)
{
    if (text.empty()) return false;
    char *end = nullptr;
    value = std::strtoul(text.c_str(), &end, 0);
    return *end == '\0' && value <= maximum;
}

// The one resource a show or render command names: --dialog ID, --bitmap ID or --bitmaps.
struct Selection {
    // what stays kNone until TakeSelection sets it; id means something only for kDialog and
    // kBitmap.
    enum { kNone, kDialog, kBitmap, kAllBitmaps } what = kNone;
    int id = 0;
};

// Takes the selection options out of args; a text of what is wrong, empty when they are fine.
std::string TakeSelection(mfpctl::Arguments &args, Selection &selection)
{
    std::string dialogText, bitmapText;
    bool dialog = mfpctl::TakeOption(args, "--dialog", dialogText);
    bool bitmap = mfpctl::TakeOption(args, "--bitmap", bitmapText);
    bool all = mfpctl::TakeFlag(args, "--bitmaps");
    if (dialog + bitmap + all != 1) return "name one of --dialog ID, --bitmap ID or --bitmaps";
    if (all) {
        selection.what = Selection::kAllBitmaps;
        return {};
    }
    unsigned long id = 0;
    const std::string &text = dialog ? dialogText : bitmapText;
    if (!ParseNumber(text, 0xFFFF, id)) return "bad ID " + text;
    selection.what = dialog ? Selection::kDialog : Selection::kBitmap;
    selection.id = static_cast<int>(id);
    return {};
}

// Run calls this only with kDialog or kBitmap, which is why the else branch reads a bitmap. Text
// or JSON goes to standard output, and a resource that cannot be read is a failure.
int Show(HMODULE module, const Selection &selection, const std::optional<WORD> &language, bool json)
{
    if (selection.what == Selection::kDialog) {
        std::optional<mfpctl::DialogView> dialog = mfpctl::ReadDialog(module, selection.id, language);
        if (!dialog) return mfpctl::Failure("no readable dialog " + std::to_string(selection.id));
        std::cout << (json ? mfpctl::DialogJson(*dialog) : mfpctl::DescribeDialog(*dialog));
    } else {
        std::optional<mfpctl::BitmapView> bitmap = mfpctl::ReadBitmap(module, selection.id, language);
        if (!bitmap) return mfpctl::Failure("no readable bitmap " + std::to_string(selection.id));
        std::cout << (json ? mfpctl::BitmapJson(*bitmap) : mfpctl::DescribeBitmap(*bitmap));
    }
    return mfpctl::kExitOk;
}

// The drawing functions of the render module, loaded on first use; null when it cannot be loaded.
const mfpctl::Renderer *LoadRenderer(std::string &problem)
{
    // RTLD_NOW resolves every symbol of the module at load time, so an incomplete module fails
    // here. RTLD_LOCAL keeps its symbols out of the global namespace.
    const std::string path = mfpctl::LibraryPath("libmfpctlrender.so");
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        // dlerror can return null, hence the fallback text.
        const char *reason = dlerror();
        problem = "cannot load the drawing module " + path + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    // The module's one exported entry point returns the table of drawing functions.
    auto entry = reinterpret_cast<const mfpctl::Renderer *(*)()>(dlsym(module, "MfpctlRenderer"));
    if (entry == nullptr) {
        problem = "the drawing module " + path + " has no MfpctlRenderer";
        return nullptr;
    }
    return entry();
}

// Loads the drawing module before reading any resource, so a missing module fails even for a valid
// ID. Each drawing function returns an error text, empty on success. For the contact sheet,
// unreadable bitmaps are skipped; it fails only when none can be read.
int Render(HMODULE module, const Selection &selection, const std::optional<WORD> &language, const std::string &png)
{
    std::string error;
    const mfpctl::Renderer *renderer = LoadRenderer(error);
    if (renderer == nullptr) return mfpctl::Failure(error);
    if (selection.what == Selection::kDialog) {
        std::optional<mfpctl::DialogView> dialog = mfpctl::ReadDialog(module, selection.id, language);
        if (!dialog) return mfpctl::Failure("no readable dialog " + std::to_string(selection.id));
        error = renderer->dialog(module, *dialog, language, png);
    } else if (selection.what == Selection::kBitmap) {
        std::optional<mfpctl::BitmapView> bitmap = mfpctl::ReadBitmap(module, selection.id, language);
        if (!bitmap) return mfpctl::Failure("no readable bitmap " + std::to_string(selection.id));
        error = renderer->bitmap(*bitmap, png);
    } else {
        std::vector<mfpctl::BitmapView> bitmaps;
        for (int id : mfpctl::BitmapIds(module))
            if (std::optional<mfpctl::BitmapView> bitmap = mfpctl::ReadBitmap(module, id, language))
                bitmaps.push_back(*bitmap);
        if (bitmaps.empty()) return mfpctl::Failure("the library holds no readable bitmap");
        error = renderer->contactSheet(bitmaps, png);
    }
    return error.empty() ? mfpctl::kExitOk : mfpctl::Failure(error);
}

int Run(const mfpctl::Arguments &given)
{
    // A copy, because the Take functions remove what they find. Options may therefore appear
    // anywhere, and the checks further down see only positional words.
    mfpctl::Arguments args = given;
    bool json = mfpctl::TakeFlag(args, "--json");
    std::string languageText;
    std::optional<WORD> language;
    if (mfpctl::TakeOption(args, "--lang", languageText)) {
        unsigned long value = 0;
        if (!ParseNumber(languageText, 0xFFFF, value)) return mfpctl::UsageError(kGroup, "bad LANGID " + languageText);
        language = static_cast<WORD>(value);
    }
    std::string png;
    bool pngGiven = mfpctl::TakeOption(args, "--png", png);
    Selection selection;
    std::string selectionError;
    // Selection options are parsed only when the first word is show or render. Elsewhere they stay
    // in args and make the positional count wrong.
    if (!args.empty() && (args[0] == "show" || args[0] == "render")) {
        selectionError = TakeSelection(args, selection);
        if (!selectionError.empty()) return mfpctl::UsageError(kGroup, selectionError);
        if (args[0] == "show" && selection.what == Selection::kAllBitmaps)
            return mfpctl::UsageError(kGroup, "show takes --dialog ID or --bitmap ID");
        if (args[0] == "render" && !pngGiven) return mfpctl::UsageError(kGroup, "render needs --png FILE");
    }
    // --png is refused for every command but render.
    if (pngGiven && (args.empty() || args[0] != "render")) return mfpctl::UsageError(kGroup, "--png is for render");
    if (args.size() < 2) return mfpctl::UsageError(kGroup, "missing command or LIBRARY");
    const std::string &command = args[0];
    HMODULE module = LoadLibraryA(args[1].c_str());
    // LoadLibraryA accepts a path or a name for the dynamic loader; on failure GetLastError gives
    // the reported code.
    if (module == nullptr)
        return mfpctl::Failure("cannot load " + args[1] + " (error " + std::to_string(GetLastError()) + ")");

    int result = mfpctl::kExitOk;
    // Each command takes an exact positional count. Extra words land in the final else as a usage
    // error.
    if (command == "list" && args.size() == 2) {
        std::vector<Resource> resources = ListResources(module);
        mfpjson::JsonWriter out;
        out.BeginArray();
        for (const Resource &r : resources) {
            char languageHex[8];
            // The language in four lowercase hexadecimal digits, e.g. 1033 as "0x0409". Eight
            // bytes hold "0x", four digits and the NUL.
            std::snprintf(languageHex, sizeof languageHex, "0x%04x", r.language);
            // The JSON is built even for text output but printed only with --json, where the
            // language is a plain number.
            out.BeginObject().Member("type", r.type).Member("name", r.name);
            out.Key("language").Unsigned(r.language).Key("size").Unsigned(r.size).EndObject();
            if (!json) std::cout << r.type << "\t" << r.name << "\t" << languageHex << "\t" << r.size << "\n";
        }
        if (json) std::cout << out.EndArray().Text() << "\n";
    } else if (command == "strings" && args.size() == 2) {
        std::vector<StringEntry> strings = ReadStrings(module, language);
        mfpjson::JsonWriter out;
        out.BeginObject();
        for (const StringEntry &entry : strings) {
            // Keyed by the decimal id, in the order ReadStrings produced.
            out.Member(std::to_string(entry.id), entry.text);
            if (!json) std::cout << entry.id << "\t" << entry.text << "\n";
        }
        if (json) std::cout << out.EndObject().Text() << "\n";
    } else if (command == "string" && args.size() == 3) {
        unsigned long id = 0;
        if (!ParseNumber(args[2], 0xFFFF, id)) {
            result = mfpctl::UsageError(kGroup, "bad string ID " + args[2]);
        } else {
            std::vector<StringEntry> strings;
            // The block holding the id: id 19 is in block 2 as its entry 3. A zero-length entry
            // yields no StringEntry and so counts as no string.
            ReadBlock(module, static_cast<UINT>(id / 16 + 1), language, strings);
            auto found =
                std::find_if(strings.begin(), strings.end(), [&](const StringEntry &entry) { return entry.id == id; });
            if (found != strings.end()) {
                std::cout << found->text << "\n";
            } else {
                result = mfpctl::Failure("no string " + args[2]);
            }
        }
    } else if (command == "show" && args.size() == 2) {
        result = Show(module, selection, language, json);
    } else if (command == "render" && args.size() == 2) {
        result = Render(module, selection, language, png);
    } else {
        result = mfpctl::UsageError(kGroup, "unknown command or wrong arguments: " + command);
    }
    // Freed only after every view and output is done, since they were read from the loaded module.
    FreeLibrary(module);
    return result;
}

}  // namespace
