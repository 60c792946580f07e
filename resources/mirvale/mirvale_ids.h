// String identifiers of Mirvale's resources, shared by its resource script and its code.
#pragma once

#define IDS_MIRVALE_ERROR_CAPTION 5007
#define IDS_MIRVALE_CONNECT_FAILED 5023

// The box password dialog.
#define IDD_BOX_PASSWORD 4047
#define IDC_BOX_PASSWORD_LABEL 4115
#define IDC_BOX_PASSWORD_EDIT 4116
#define IDC_BOX_PASSWORD_PROMPT 4117
#define IDS_BOX_PASSWORD_CAPTION 12030
#define IDS_BOX_PASSWORD_PROMPT 12031
#define IDS_BOX_PASSWORD_LABEL 12032
#define IDS_BOX_PASSWORD_OK 12033
#define IDS_BOX_PASSWORD_CANCEL 12034
