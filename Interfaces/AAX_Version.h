#pragma once

// Version of this interface library as reported to hosts by ACFGetSDKVersion:
// the interface version in the upper 32 bits, the revision in the lower.
#define AAX_SDK_2p3p0_REVISION 20201000
#define AAX_SDK_2p3p1_REVISION 20202000
#define AAX_SDK_2p4p0_REVISION 20204000
#define AAX_SDK_CURRENT_REVISION 20204000

#define AAX_SDK_INTERFACE_VERSION 0x00000204u
#define AAX_SDK_VERSION ((static_cast<unsigned long long> (AAX_SDK_INTERFACE_VERSION) << 32) | AAX_SDK_CURRENT_REVISION)
