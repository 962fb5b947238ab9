# Build-time script: writes the window icon's PNG bytes as a C++ source.
#   cmake -DPNG=icon.png -DOUTPUT=window_icon.cpp -P embed_icon.cmake
file(READ "${PNG}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "// Generated from the 32x32 window icon at build time; do not edit.
#include \"window_icon.hpp\"

namespace tessera {

namespace {
const unsigned char icon[] = {${bytes}};
}  // namespace

const unsigned char* window_icon_png() { return icon; }
unsigned long window_icon_png_size() { return sizeof icon; }

}  // namespace tessera
")
