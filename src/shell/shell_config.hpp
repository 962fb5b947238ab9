#pragma once
#include <string>
#include <vector>

namespace tessera::shell {

struct Identity {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::string description;
    std::string publisher;
};

struct WindowConfig {
    std::string label;
    std::string title;
    std::string content;  // page path, e.g. "/index.html"
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    bool centred = true;
    bool decorated = false;
    bool resizable = true;
    bool focused = true;
};

// The constant configuration the process builds before it opens the window.
struct ShellConfig {
    Identity identity;
    WindowConfig window;
    std::string content_security_policy;
    // "$APPDATA", "$DOWNLOAD", "$DESKTOP", "$HOME", "$DOCUMENT", each alone or followed by "/**".
    std::vector<std::string> file_scope;
    std::vector<std::string> http_scope;
    // PNG bytes of the 32x32 window icon.
    const unsigned char* icon_png = nullptr;
    unsigned long icon_png_size = 0;
};

}  // namespace tessera::shell
