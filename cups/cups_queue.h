// One print queue of a CUPS server, as the sync reads it.
#pragma once

#include <string>

namespace mfpcups {

struct CupsQueue {
    std::string name;          // printer-name
    std::string info;          // printer-info: the printer's comment
    std::string location;      // printer-location
    std::string makeAndModel;  // printer-make-and-model: names the driver
    std::string deviceUri;     // device-uri: names the port
};

}  // namespace mfpcups
