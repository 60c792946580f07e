// The device's IPX side, over the platform's IPX emulation: an SNMP socket (0x900F) and the
// login service (0x1A0B), both UDP sockets on loopback that devsim writes into the root's IPX
// mapping; optionally a SAP advertisement. Everything written is removed when devsim ends.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mfpwin/winsock.h"

namespace devsim {

struct LoginUser {
    std::string password;
    bool administrator = false;
};

// The login users of a profile: lines "#login|USER|PASSWORD" or "#login|USER|PASSWORD|admin"
// (comment lines to every other .snmprec reader). false and error on a malformed line.
bool LoadLoginUsers(const std::string &profilePath, std::map<std::string, LoginUser> &users, std::string &error);

// The answer to one login request text ("<Request>ValidateUser</Request><UserName>..."): "1"
// when the user exists with that password (and, for ValidateUserPriveledge, is an
// administrator), else "0". request is filled with the request's name and user for the log.
std::string AnswerLogin(const std::string &text, const std::map<std::string, LoginUser> &users, std::string &logLine);

class IpxSide {
public:
    ~IpxSide();
    // Opens both sockets and writes the mapping (and the SAP service when sapName is not empty).
    bool Open(const std::string &address, const std::string &sapName, const std::string &profilePath,
              std::string &error);
    int SnmpSocket() const { return snmpSocket_; }
    int LoginSocket() const { return loginSocket_; }
    const SOCKADDR_IPX &SnmpAddress() const { return snmpAddress_; }
    // Answers one datagram waiting on the login socket, after handing its log line to log.
    void ServeLogin(const std::function<void(const std::string &)> &log);

private:
    std::string address_;
    std::string sapName_;
    std::map<std::string, LoginUser> users_;
    int snmpSocket_ = -1;
    int loginSocket_ = -1;
    SOCKADDR_IPX snmpAddress_{};
    SOCKADDR_IPX loginAddress_{};
    std::vector<std::string> mappingNames_;
};

}  // namespace devsim
