// The configuration retrieval the worker runs, and its parts.
#pragma once

#include "devcfg/retrieval_context.h"

namespace mfpdevcfg {

// Fills the context's record from the device: 1 when the device answered the probe and the
// record was filled, 0 when the retrieval stopped (context.failure tells why).
int RetrieveDeviceConfiguration(RetrievalContext &context);

// The address search: asks the fax-discovery library of the printer's driver to find the
// device. 1 when the library reported success.
int FindAddressByFaxDiscovery(RetrievalContext &context, HANDLE printer, const char *printerName);

// The record fields of the installed options, each asked of the device.
void ReadTable20Code(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record);
void ReadOutputOption(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record);
void ReadPaperFeedOption(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record);
void ReadExtraTrayKind(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record);
void WalkTrayTable(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record);
// Objects 10, 35, 46, 55, memory size, setting 9016 and the security flags.
void ReadDeviceSettings(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record);

}  // namespace mfpdevcfg
