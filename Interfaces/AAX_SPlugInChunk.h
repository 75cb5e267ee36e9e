#pragma once

#include "AAX.h"

// A chunk of saved state as host and plug-in exchange it: a 56-byte header,
// then fSize bytes of data. Header integers are in the machine's byte order.
struct AAX_SPlugInChunk
{
    std::int32_t fSize; // length of the data area, header not included
    std::int32_t fVersion;
    AAX_CTypeID fManID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32]; // NUL-padded
    // The first byte of the data area; the host allocates fSize bytes from here.
    char fData[1];
};

// Bytes before the data area.
constexpr std::size_t kAAX_PlugInChunkHeaderSize = offsetof (AAX_SPlugInChunk, fData);
static_assert (kAAX_PlugInChunkHeaderSize == 56, "the header's layout is fixed");
