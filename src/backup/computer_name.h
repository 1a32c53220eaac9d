// The name of this computer as recorded in backup manifests and Drive file
// names.
#pragma once

#include <string>

namespace corvane {

// The first that gives a name that is not blank after trimming white space:
// the environment variable COMPUTERNAME, then HOSTNAME (each only when it is
// valid UTF-8), then the system's host name; else "This computer".
std::string computer_name();

}  // namespace corvane
