// Product names of the VARNAK Lumora family as the property sheets show them. The string table
// builds its model, series and version rows from these few lines, so a new model or a renamed
// series is one edit here.
#pragma once

#define PRODUCT_MAKER "VARNAK"
#define PRODUCT_FAMILY PRODUCT_MAKER " Lumora"

// The nine models, smallest first.
#define MODEL_1 PRODUCT_FAMILY " 720"
#define MODEL_2 PRODUCT_FAMILY " 750"
#define MODEL_3 PRODUCT_FAMILY " 820"
#define MODEL_4 PRODUCT_FAMILY " 850"
#define MODEL_5 PRODUCT_FAMILY " 920"
#define MODEL_6 PRODUCT_FAMILY " 940"
#define MODEL_7 PRODUCT_FAMILY " 9150"
#define MODEL_8 PRODUCT_FAMILY " 9180"
#define MODEL_9 PRODUCT_FAMILY " 9250"

// Rows of consecutive string identifiers, starting at first, holding the models in order.
#define MODEL_ROWS_3(first) (first), MODEL_1(first) + 1, MODEL_2(first) + 2, MODEL_3
#define MODEL_ROWS_5(first) MODEL_ROWS_3(first)(first) + 3, MODEL_4(first) + 4, MODEL_5
#define MODEL_ROWS_9(first)                                                                                            \
    MODEL_ROWS_5(first)(first) + 5, MODEL_6(first) + 6, MODEL_7(first) + 7, MODEL_8(first) + 8, MODEL_9

// Series and driver names.
#define SERIES_NAME PRODUCT_FAMILY " Series"
#define SERIES_SMALL PRODUCT_FAMILY " 720-940"
#define SERIES_LARGE PRODUCT_FAMILY " 9150-9250"
#define DRIVER_PCL SERIES_SMALL " PCL6"
#define DRIVER_PS SERIES_SMALL " PS"
#define DRIVER_LARGE_PCL SERIES_LARGE " PCL6"
#define DRIVER_LARGE_PS SERIES_LARGE " PS"

// The file that holds the family's printer description.
#define PRODUCT_DATA_FILE "LUMORA.GPD"

// Versions: the driver's, and the numbers of the parts the version dialog lists.
#define DRIVER_VERSION "1.0.0.0"
#define VERSION_ROW(text) "Wersja " text

// This project's own notice, shown in the version dialogs.
#define NOTICE_COPYRIGHT "Copyright © 2026 Autorzy projektu sterownika " PRODUCT_FAMILY "."
#define NOTICE_RIGHTS "Wszelkie prawa zastrzeżone."
#define NOTICE_WARRANTY "Oprogramowanie jest dostarczane w stanie, w jakim jest, bez żadnych gwarancji."
#define NOTICE_TRADEMARKS "Nazwy " PRODUCT_MAKER " i Lumora są znakami towarowymi ich właścicieli."
