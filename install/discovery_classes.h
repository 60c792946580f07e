// The class identifiers of the maker's discovery components as this system knows them: the
// components themselves (and the stand-ins built with the tests) are registered under these.
#pragma once

#include "mfpwin.h"

namespace mfpinstall {

// The discovery library "QV1Disc.dll" (in-process server).
inline constexpr CLSID kDiscoveryLibraryClass = {
    0x6A1D3C01, 0x4B2E, 0x4F71, {0x9C, 0x10, 0x51, 0x56, 0x31, 0x44, 0x69, 0x73}};
// The discovery server "QV1MISvr.exe" (local server).
inline constexpr CLSID kDiscoveryServerClass = {
    0x6A1D3C02, 0x4B2E, 0x4F71, {0x9C, 0x10, 0x51, 0x56, 0x31, 0x4D, 0x49, 0x53}};
// The library "qv1mi.dll" (in-process server).
inline constexpr CLSID kMiLibraryClass = {0x6A1D3C03, 0x4B2E, 0x4F71, {0x9C, 0x10, 0x51, 0x56, 0x31, 0x6D, 0x69, 0x00}};
// The discovery automation object, served by the discovery server.
inline constexpr CLSID kDiscoveryAutomationClass = {
    0x6A1D3C04, 0x4B2E, 0x4F71, {0x9C, 0x10, 0x51, 0x56, 0x31, 0x41, 0x75, 0x74}};

}  // namespace mfpinstall
