// Pradek's texts: the rows other parts of the driver rely on word for word, the encoding from
// the UTF-8 source through the UTF-16 table to the caller's code page, and the link to the
// device's web management put together around an address.
#include <string>

#include "pradek_library.h"

namespace pradektest {
namespace {

// Expected texts are UTF-8 literals, compared after conversion to UTF-16 with what LoadStringW
// finds. '&' marks a mnemonic and stays in the text, and trailing spaces such as in 4935 must
// match too.
const struct {
    int id;
    const char *text;
} kExactTexts[] = {
    {4000, "Setup"},
    {4006, "A4 (210 x 297mm)"},
    {4016, "Pocztówka (100 x 148 mm)"},
    {4023, "Niestandardowy"},
    {4024, "Taki sam jak format oryginału"},
    {4026, "Letter-R"},
    {4027, "A4-R"},
    {4028, "B5-R"},
    {4030, "Kaseta 1"},
    {4036, "Zwykły"},
    {4044, "Pio&nowo"},
    {4045, "Krajo&braz"},
    {4046, "Sortowanie kopii"},
    {4063, "&Format oryginału:"},
    {4075, "%(25-400)"},
    {4083, "Wydruk normalny"},
    {4084, "Wydruk planowany"},
    {4085, "Wydruk poufny"},
    {4086, "Wydruk próbny"},
    {4087, "Wydruk do szablonu nadruku"},
    {4090, "Ko&d dostępu:"},
    {4093, "&Hasło:"},
    {4118, "A5 na A4"},
    {4135, "cali"},
    {4146, "2 w 1"},
    {4160, "Znak wodn&y"},
    {4179, "600 dpi"},
    {4180, "1200 dpi"},
    {4214, "Menadżer czcionek"},
    {4255, "&Aktywna komunikacja SNMP"},
    {4258, "Nieudane wyszukanie konfiguracji drukarki"},
    {4272, "OK"},
    {4273, "Anuluj"},
    {4274, "Zastosuj"},
    {4275, "Pomoc"},
    {4283, "Nieprawidłowy kod departamentu"},
    {4286, "Kod departamentu:"},
    {4287, "Kontynuuj"},
    {4288, "Przerwij"},
    {4330, "ASCII"},
    {4347, "KOKUYO A4-S (5 banków)"},
    {4348, "King JIM A4-S (5 banków)"},
    {4377, "Błąd"},
    {4378, "Kod departamentu nieważny"},
    {4380, "DIN not valid!"},
    {4381, "Box password not valid!"},
    {4402, "TAJNE"},
    {4403, "POUFNE"},
    {4404, "PROJEKT"},
    {4405, "ORYGINAŁ"},
    {4406, "KOPIA"},
    {4428, "IDS_TABUNIT_INCH"},
    {4432, "(0,0 - 30,0 mm)"},
    {4508, "Proszę wprowadzić hasło dla wydruku poufnego. Akceptowalna liczba znaków wynosi od 1 do 63."},
    {4517, "Podstawowe"},
    {4518, "Wykończenie"},
    {4519, "Obsługa papieru"},
    {4520, "Inne"},
    {4912, "LT-TAB"},
    {4913, "A4-TAB"},
    {4935, "Saddle Stitch Finisher "},
    {4999, "5000"},
    {5000, "dummy"},
    {5009, "dummy"},
    {5152, "Ustawienie 1"},
    {5171, "Ustawienie 20"},
    {5326, "Tab (1)"},
    {5335, "Tab (10)"},
    {5362, "Proszę wprowadzić poprawną wartość"},
    {5463, "Ustawienia SNMP"},
    {5464, "Czy chcesz przeprowadzić automatyczne odzyskiwanie konfiguracji?"},
    {5474, "A0 (841 x 1189mm)"},
    {5483, "Adres IP SNMP"},
    {5487, "Adres IPX:"},
    {5491, "Transmisja SNMP z podanym adresem IP nie powiodła się."},
    {5597, "&Skrzynka:"},
    {9999, "029.001"},
    {19796, "Papier użytkownika 1"},
    {19815, "Papier użytkownika 20"},
    {19816, "Margines użytkownika"},
    {19903, "> Panorel"},
    {19905, ":8080/Panorel/default.htm"},
};

TEST_F(PradekTest, QuotedTextsAreExact)
{
    // Both sides are UTF-16, so one wrong or differently encoded character fails the row it
    // belongs to.
    for (const auto &row : kExactTexts) EXPECT_EQ(LoadWide(module_, row.id), Wide(row.text)) << row.id;
}

// Every row that names a product names the VARNAK Lumora family.
TEST_F(PradekTest, ProductRowsNameTheFamily)
{
    // The list is not in order, which Ids does not need since the set sorts it. rfind from
    // position 0 can only match at the start, so equality with 0 is a starts-with test.
    for (int id : Ids("4379, 4926-4934, 5036-5038, 5246-5254, 5302-5304, 5317-5321, 5340-5348, 5453, 5238, 5301, "
                      "5315, 5316, 5336-5338, 5455, 5590"))
        EXPECT_EQ(LoadWide(module_, id).rfind(u"VARNAK Lumora", 0), 0u) << id;
}

// A Polish text reaches an 8-bit caller in its code page: UTF-8 in a UTF-8 locale, Windows
// 1250 in a Polish locale without UTF-8 (ł = B3, ą = B9, ó = F3, ż = BF).
TEST_F(PradekTest, TextsReachEachCodePageIntact)
{
    const struct {
        const char *locale;
        int id;
        // The hex bytes are split from the next letter into separate literals, because \xB9d or
        // \xBFe would otherwise be read as one longer hex escape.
        std::string bytes;
    } kCases[] = {
        {"pl_PL.UTF-8", 4377, "Błąd"},
        {"pl_PL.UTF-8", 4016, "Pocztówka (100 x 148 mm)"},
        {"pl_PL.ISO-8859-2", 4377,
         "B\xB3\xB9"
         "d"},
        {"pl_PL", 4016, "Poczt\xF3wka (100 x 148 mm)"},
        {"pl_PL", 4214,
         "Menad\xBF"
         "er czcionek"},
    };
    for (const auto &c : kCases) {
        setenv("LC_ALL", c.locale, 1);
        char buffer[128];
        // LoadStringA returns the number of bytes it copied, not counting the terminator. A failed
        // load gives 0, and std::max keeps a negative result from turning into a huge size.
        int length = LoadStringA(module_, static_cast<UINT>(c.id), buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(std::max(length, 0))), c.bytes) << c.locale << " " << c.id;
    }
    // The locale is cleared so later tests do not run under the last case's setting.
    unsetenv("LC_ALL");
}

// Loads a string as UTF-8 whatever the test's locale, by switching to C.UTF-8 for the one call;
// LC_ALL is left unset afterwards.
std::string Utf8(HMODULE module, int id)
{
    setenv("LC_ALL", "C.UTF-8", 1);
    char buffer[256];
    int length = LoadStringA(module, static_cast<UINT>(id), buffer, sizeof buffer);
    unsetenv("LC_ALL");
    return std::string(buffer, static_cast<size_t>(std::max(length, 0)));
}

TEST_F(PradekTest, WebManagementLinkIsBuiltAroundTheAddress)
{
    EXPECT_EQ(Utf8(module_, 19904) + "192.0.2.7" + Utf8(module_, 19905), "http://192.0.2.7:8080/Panorel/default.htm");
    EXPECT_EQ(Utf8(module_, 19935) + "2001:db8::7" + Utf8(module_, 19936),
              "http://[2001:db8::7]:8080/Panorel/default.htm");
}

}  // namespace
}  // namespace pradektest
