// Winsock 2 for IPX: the socket-layer bracket, name-space providers, SAP service lookups and
// IPX datagram sockets.
//
// The host has no IPX stack, so IPX is emulated: every IPX datagram travels as one UDP datagram
// on the loopback interface, led by a 30-byte IPX header, and each IPX endpoint
// (network:node:socket) is mapped to a UDP endpoint in the root's registry. docs/ipx.md gives
// the registry layout, the mapping and the header. Without configuration there is no IPX, as on
// a system without the protocol: IPX sockets fail with WSAEAFNOSUPPORT and SAP lookups with
// WSASERVICE_NOT_FOUND.
//
// The socket calls that share their names with the host's own (socket, bind, connect, send,
// sendto, recv, recvfrom, setsockopt) are exported with the prefix "Wsa" (WsaSocket, ...) so that
// they never take the place of the host's; C++ callers may write winsock::socket(...) and so on.
// Errors are reported through WSAGetLastError, which is the thread's last error.
#pragma once

#include <sys/socket.h>

#include "guid.h"
#include "types.h"

// Where the root keeps the configuration (all under HKEY_LOCAL_MACHINE; docs/ipx.md):
// - the name-space providers, one subkey each, values "DisplayString" (REG_SZ),
//   "SupportedNameSpace", "Enabled", "Version" (REG_DWORD), "ProviderId" (REG_BINARY, 16 bytes);
// - IPX itself: value "LocalAddress" (REG_SZ "net:node", 8 and 12 hex digits) of MFP_IPX_KEY;
//   IPX is present only when it is set;
// - the mapping: values of MFP_IPX_ENDPOINTS_KEY named "net:node:socket" (4 hex digits of
//   socket), each REG_SZ "127.0.0.1:PORT";
// - the SAP service table: one subkey of MFP_IPX_SERVICES_KEY per service, named by the service,
//   values "Type" (REG_DWORD, the SAP type) and "Address" (REG_SZ "net:node" or
//   "net:node:socket").
#define MFP_NAMESPACE_CATALOG_KEY                                                                                      \
    "SYSTEM\\CurrentControlSet\\Services\\WinSock2\\Parameters\\NameSpace_Catalog5\\Catalog_Entries"
#define MFP_IPX_KEY "SOFTWARE\\MfpWin\\IPX"
#define MFP_IPX_ENDPOINTS_KEY MFP_IPX_KEY "\\Endpoints"
#define MFP_IPX_SERVICES_KEY MFP_IPX_KEY "\\Services"

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)

#define NSPROTO_IPX 1000
#define NS_ALL 0
#define NS_SAP 1

// Lookup flags (WSALookupServiceBeginA / NextA).
#define LUP_DEEP 0x0001
#define LUP_RETURN_NAME 0x0010
#define LUP_RETURN_TYPE 0x0020
#define LUP_RETURN_VERSION 0x0040
#define LUP_RETURN_COMMENT 0x0080
#define LUP_RETURN_ADDR 0x0100
#define LUP_RETURN_BLOB 0x0200
#define LUP_RETURN_ALIASES 0x0400
#define LUP_RETURN_QUERY_STRING 0x0800
#define LUP_RETURN_ALL 0x0FF0

// Socket options: SO_RCVTIMEO takes a DWORD of milliseconds (0: wait for ever).
#define WSA_SOL_SOCKET 0xFFFF
#define WSA_SO_RCVTIMEO 0x1006

// Error codes (WSAGetLastError).
#define WSAEINTR 10004L
#define WSAEBADF 10009L
#define WSAEFAULT 10014L
#define WSAEINVAL 10022L
#define WSAENOTSOCK 10038L
#define WSAEDESTADDRREQ 10039L
#define WSAEMSGSIZE 10040L
#define WSAEPROTONOSUPPORT 10043L
#define WSAESOCKTNOSUPPORT 10044L
#define WSAEOPNOTSUPP 10045L
#define WSAEAFNOSUPPORT 10047L
#define WSAEADDRINUSE 10048L
#define WSAEADDRNOTAVAIL 10049L
#define WSAENETDOWN 10050L
#define WSAENOBUFS 10055L
#define WSAEISCONN 10056L
#define WSAENOTCONN 10057L
#define WSAETIMEDOUT 10060L
#define WSAEHOSTUNREACH 10065L
#define WSANOTINITIALISED 10093L
#define WSAENOMORE 10102L
#define WSASERVICE_NOT_FOUND 10108L
#define WSA_E_NO_MORE 10110L

// The IPX socket address: 16 bytes; the network number (bytes 2 to 5) and the node number
// (bytes 6 to 11) are in the order written, the socket number in network byte order.
typedef struct sockaddr_ipx_win {
    short sa_family;  // AF_IPX
    char sa_netnum[4];
    char sa_nodenum[6];
    unsigned short sa_socket;
} SOCKADDR_IPX, *PSOCKADDR_IPX, *LPSOCKADDR_IPX;

typedef struct WSAData {
    WORD wVersion;
    WORD wHighVersion;
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char *lpVendorInfo;
    char szDescription[257];
    char szSystemStatus[129];
} WSADATA, *LPWSADATA;

typedef struct _WSANAMESPACE_INFOA {
    GUID NSProviderId;
    DWORD dwNameSpace;
    BOOL fActive;
    DWORD dwVersion;
    LPSTR lpszIdentifier;
} WSANAMESPACE_INFOA, *LPWSANAMESPACE_INFOA;

typedef struct _SOCKET_ADDRESS {
    struct sockaddr *lpSockaddr;
    INT iSockaddrLength;
} SOCKET_ADDRESS;

typedef struct _CSADDR_INFO {
    SOCKET_ADDRESS LocalAddr;
    SOCKET_ADDRESS RemoteAddr;
    INT iSocketType;
    INT iProtocol;
} CSADDR_INFO, *LPCSADDR_INFO;

typedef struct _WSAVersion {
    DWORD dwVersion;
    int ecHow;
} WSAVERSION, *LPWSAVERSION;

typedef struct _AFPROTOCOLS {
    INT iAddressFamily;
    INT iProtocol;
} AFPROTOCOLS, *LPAFPROTOCOLS;

typedef struct _BLOB {
    ULONG cbSize;
    BYTE *pBlobData;
} BLOB, *LPBLOB;

// 120 bytes, as on 64-bit Windows.
typedef struct _WSAQuerySetA {
    DWORD dwSize;
    LPSTR lpszServiceInstanceName;
    GUID *lpServiceClassId;
    LPWSAVERSION lpVersion;
    LPSTR lpszComment;
    DWORD dwNameSpace;
    GUID *lpNSProviderId;
    LPSTR lpszContext;
    DWORD dwNumberOfProtocols;
    LPAFPROTOCOLS lpafpProtocols;
    LPSTR lpszQueryString;
    DWORD dwNumberOfCsAddrs;
    LPCSADDR_INFO lpcsaBuffer;
    DWORD dwOutputFlags;
    LPBLOB lpBlob;
} WSAQUERYSETA, *LPWSAQUERYSETA;

// The socket layer's bracket: counted per process. The calls below also work outside it.
MFPAPI int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
MFPAPI int WSACleanup(void);
MFPAPI int WSAGetLastError(void);
MFPAPI void WSASetLastError(int iError);

// The name-space providers registered in the root, in registry order. Returns their number, or
// SOCKET_ERROR with WSAEFAULT and the size needed in *lpdwBufferLength when the buffer is too
// small (or null). The identifiers are stored in the caller's buffer after the entries.
MFPAPI INT WSAEnumNameSpaceProvidersA(LPDWORD lpdwBufferLength, LPWSANAMESPACE_INFOA lpnspBuffer);

// SAP service lookups over the root's service table. Begin fails with WSASERVICE_NOT_FOUND when
// no active provider serves the query's name space, and with WSAEINVAL for a query without a
// service class. Next fills one result per call (instance name, class, one CSADDR_INFO with the
// local and the service's IPX address) or fails with WSAEFAULT and the size needed, or with
// WSA_E_NO_MORE at the end. The handle is ended with WSALookupServiceEnd.
MFPAPI INT WSALookupServiceBeginA(LPWSAQUERYSETA lpqsRestrictions, DWORD dwControlFlags, LPHANDLE lphLookup);
MFPAPI INT WSALookupServiceNextA(HANDLE hLookup, DWORD dwControlFlags, LPDWORD lpdwBufferLength,
                                 LPWSAQUERYSETA lpqsResults);
MFPAPI INT WSALookupServiceEnd(HANDLE hLookup);

// IPX datagram sockets (family AF_IPX, type SOCK_DGRAM, protocol 0 or NSPROTO_IPX to
// NSPROTO_IPX + 255). Unbound sockets are bound to the local address and a dynamic socket number
// by their first send or connect. A receive waits for the SO_RCVTIMEO time (WSAETIMEDOUT), for
// ever when none is set. A datagram to an address that the mapping does not know (and that has
// not written to this socket) fails with WSAEHOSTUNREACH.
MFPAPI SOCKET WsaSocket(int af, int type, int protocol);
MFPAPI int WsaBind(SOCKET s, const struct sockaddr *name, int namelen);
MFPAPI int WsaConnect(SOCKET s, const struct sockaddr *name, int namelen);
MFPAPI int WsaSend(SOCKET s, const char *buf, int len, int flags);
MFPAPI int WsaSendTo(SOCKET s, const char *buf, int len, int flags, const struct sockaddr *to, int tolen);
MFPAPI int WsaRecv(SOCKET s, char *buf, int len, int flags);
MFPAPI int WsaRecvFrom(SOCKET s, char *buf, int len, int flags, struct sockaddr *from, int *fromlen);
MFPAPI int WsaSetSockOpt(SOCKET s, int level, int optname, const char *optval, int optlen);
MFPAPI int WsaGetSockName(SOCKET s, struct sockaddr *name, int *namelen);
MFPAPI int closesocket(SOCKET s);

// The carrier, for other IPX transports of the process (the SNMP layer's IPX session): the
// machine's own IPX address (FALSE when IPX is not configured), and the UDP endpoint that an IPX
// endpoint is mapped to, as "127.0.0.1:PORT" (FALSE when none is).
MFPAPI BOOL MfpIpxLocalAddress(SOCKADDR_IPX *address);
MFPAPI BOOL MfpIpxUdpEndpoint(const SOCKADDR_IPX *address, char *endpoint, DWORD size);
// The 30-byte IPX header that leads every carried datagram: MfpIpxFrame writes header and payload
// into out (returns the datagram's length, or -1 when out is too small); MfpIpxUnframe checks a
// received datagram (returns the payload's length and where it starts, or -1 when the datagram is
// not an IPX datagram).
#define MFP_IPX_HEADER_SIZE 30
MFPAPI int MfpIpxFrame(const SOCKADDR_IPX *to, const SOCKADDR_IPX *from, const void *payload, int length, void *out,
                       int outSize);
MFPAPI int MfpIpxUnframe(const void *datagram, int length, SOCKADDR_IPX *to, SOCKADDR_IPX *from,
                         const unsigned char **payload);

#ifdef __cplusplus
namespace winsock {
inline SOCKET socket(int af, int type, int protocol) { return WsaSocket(af, type, protocol); }
inline int bind(SOCKET s, const struct sockaddr *name, int namelen) { return WsaBind(s, name, namelen); }
inline int connect(SOCKET s, const struct sockaddr *name, int namelen) { return WsaConnect(s, name, namelen); }
inline int send(SOCKET s, const char *buf, int len, int flags) { return WsaSend(s, buf, len, flags); }
inline int sendto(SOCKET s, const char *buf, int len, int flags, const struct sockaddr *to, int tolen)
{
    return WsaSendTo(s, buf, len, flags, to, tolen);
}
inline int recv(SOCKET s, char *buf, int len, int flags) { return WsaRecv(s, buf, len, flags); }
inline int recvfrom(SOCKET s, char *buf, int len, int flags, struct sockaddr *from, int *fromlen)
{
    return WsaRecvFrom(s, buf, len, flags, from, fromlen);
}
inline int setsockopt(SOCKET s, int level, int optname, const char *optval, int optlen)
{
    return WsaSetSockOpt(s, level, optname, optval, optlen);
}
}  // namespace winsock
#endif
