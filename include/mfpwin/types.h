// Base types, calling conventions and error codes of the emulated Windows platform.
// Sizes follow the 64-bit Windows data model (LLP64): DWORD and LONG are 32 bits,
// pointers and handles 64 bits.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __cplusplus
// Gives declarations C linkage when compiled as C++, so exported names keep their plain spelling
// and can be looked up by name; in C it expands to nothing.
#define MFP_EXTERN_C extern "C"
#else
#define MFP_EXTERN_C
#endif

// Every function of the platform library is exported with C linkage and default visibility;
// the build hides everything else.
#define WINAPI
#define APIENTRY
#define CALLBACK
// The three calling-convention words expand to nothing, so declarations written with them use the
// compiler's default convention.
#define MFPAPI MFP_EXTERN_C __attribute__((visibility("default")))

// BOOL is a 32-bit int, not bool: any nonzero value counts as true, so test it against FALSE
// rather than comparing it with TRUE.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef uint16_t WCHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef DWORD LCID;
typedef WORD LANGID;
typedef LONG HRESULT;
typedef LONG LSTATUS;
typedef DWORD ACCESS_MASK;
typedef ACCESS_MASK REGSAM;

typedef void VOID;
typedef void *PVOID;
typedef void *LPVOID;
typedef const void *LPCVOID;
typedef BYTE *PBYTE;
typedef BYTE *LPBYTE;
typedef DWORD *PDWORD;
typedef DWORD *LPDWORD;
typedef LONG *PLONG;
typedef BOOL *PBOOL;
typedef BOOL *LPBOOL;
typedef char *LPSTR;
typedef char *PSTR;
typedef const char *LPCSTR;
typedef const char *PCSTR;

typedef void *HANDLE;
typedef HANDLE *PHANDLE;
typedef HANDLE *LPHANDLE;

// Each use declares its own struct and a pointer to it, so HWND, HKEY and the others are distinct
// types and mixing them up is a compile error, while HANDLE stays void * and accepts any of them.
#define MFP_DECLARE_HANDLE(name)                                                                                       \
    struct name##__ {                                                                                                  \
        int unused;                                                                                                    \
    };                                                                                                                 \
    typedef struct name##__ *name

MFP_DECLARE_HANDLE(HKEY);
typedef HKEY *PHKEY;
MFP_DECLARE_HANDLE(HWND);
MFP_DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;
MFP_DECLARE_HANDLE(HCURSOR);
MFP_DECLARE_HANDLE(HICON);
MFP_DECLARE_HANDLE(HBITMAP);
MFP_DECLARE_HANDLE(HFONT);
MFP_DECLARE_HANDLE(HMENU);
MFP_DECLARE_HANDLE(HRSRC);
typedef HANDLE HGLOBAL;
typedef HANDLE HGDIOBJ;

// Standard access rights, shared by every kind of object.
#define DELETE 0x00010000L
#define READ_CONTROL 0x00020000L
#define WRITE_DAC 0x00040000L
#define WRITE_OWNER 0x00080000L
#define SYNCHRONIZE 0x00100000L
// STANDARD_RIGHTS_REQUIRED is DELETE | READ_CONTROL | WRITE_DAC | WRITE_OWNER (0x000F0000);
// STANDARD_RIGHTS_ALL adds SYNCHRONIZE to give 0x001F0000.
#define STANDARD_RIGHTS_REQUIRED 0x000F0000L
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_EXECUTE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000L

// 100-nanosecond intervals since 1601-01-01 (UTC), split in two halves.
typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// All bits set (-1 through LONG_PTR), so it is distinct from a null handle and a test against NULL
// does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define MAX_PATH 260

#include "errors.h"

#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
// Only the sign decides: S_OK and S_FALSE (1) both succeed, while the E_ codes have bit 31 set and
// are negative as a 32-bit LONG.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b)&0xff))) << 8))
// MAKELONG(1, 2) is 0x00020001, with a in the low word; the result is a signed LONG, so a high
// word of 0x8000 or more gives a negative value.
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
// HIWORD(0x12345678) is 0x1234; the WORD cast drops bits above 31 of a 64-bit argument, and the
// result is unsigned, so cast it to SHORT to keep a negative coordinate.
#define HIWORD(l) ((WORD)((DWORD_PTR)(l) >> 16))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w) ((BYTE)((DWORD_PTR)(w) >> 8))
