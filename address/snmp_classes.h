// The SNMP class layer, in one include for the resolver and the device query.
#pragma once

#include "snmp/snmp_pp.h"
