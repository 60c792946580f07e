// A private CUPS server for one test: cupsd (Debian cups-daemon) started in the foreground on a
// free loopback port, with its whole configuration, spool, cache and logs in a temporary
// directory, and stopped and removed with the object. It runs as the test's user; run as root,
// cupsd keeps root for itself and would run backends as "lp", which these tests never start.
// Device URIs of every scheme are accepted: the server's backend directory holds a stand-in for
// each scheme the tests use (nothing is ever printed). CUPS_SERVERROOT points at the server's
// configuration directory for the object's lifetime, so its snmp.conf is the one read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tool_run.h"

namespace mfptest {

class CupsDaemon {
public:
    CupsDaemon();
    ~CupsDaemon();
    CupsDaemon(const CupsDaemon &) = delete;
    CupsDaemon &operator=(const CupsDaemon &) = delete;

    // "127.0.0.1:PORT", as --server takes it.
    std::string Server() const;
    unsigned short Port() const { return port_; }
    // The configuration directory (ServerRoot): printers.conf, snmp.conf, ...
    const std::filesystem::path &ServerRoot() const { return serverRoot_; }

    // lpadmin -h SERVER with the arguments; standard output and error together.
    ToolRun Lpadmin(const std::vector<std::string> &args) const;
    // Writes the Community line of the server's snmp.conf.
    void SetSnmpCommunity(const std::string &community) const;

    // Stops the server (SIGTERM, then SIGKILL after 10 s); Start() brings it back on the same port.
    void Stop();
    void Start();

private:
    void WriteConfiguration() const;
    bool Launch();

    std::filesystem::path dir_, serverRoot_;
    unsigned short port_ = 0;
    int pid_ = -1;
    std::string previousServerRoot_;
    bool hadServerRoot_ = false;
};

}  // namespace mfptest
