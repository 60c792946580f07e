// String identifiers of Tolsen's resources, shared by its resource script and its code.
#pragma once

#define IDS_TOLSEN_CAPTION 2

// Device configuration retrieval: the progress dialog and the address-search question.
#define IDS_TOLSEN_RETRIEVING 3
#define IDS_TOLSEN_CANCEL 4
#define IDS_TOLSEN_SEARCH_QUESTION 6
#define IDD_TOLSEN_PROGRESS 8000
#define IDI_TOLSEN_PROGRESS 8001
#define IDC_TOLSEN_PROGRESS_TEXT 8003
