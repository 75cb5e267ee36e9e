// Put ahead of libjpeg-turbo's headers in the Windows build. JUCE includes
// jpeglib.h inside its own namespace and then uses that namespace's
// `boolean`; libjpeg-turbo's Windows configuration skips its typedef when
// <rpcndr.h> (which windows.h pulls in) already defined the global one.
#include_next <jpeglib.h>

#ifdef __RPCNDR_H__
typedef ::boolean boolean;
#endif
