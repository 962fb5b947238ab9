#pragma once

namespace tessera {

// The 32x32 window icon as PNG bytes, embedded in the executable.
const unsigned char* window_icon_png();
unsigned long window_icon_png_size();

}  // namespace tessera
