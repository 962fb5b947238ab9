/*
 * Builds the fixed settings the shell starts with, from build constants, literals and the embedded
 * icon. main hands the result to run_shell together with the dispatcher.
 */
#include "shell_configuration.hpp"

#include <string>

#include "core/build_settings.hpp"
#include "window_icon.hpp"

namespace tessera {

shell::ShellConfig shell_configuration() {
    shell::ShellConfig config;
    // Designated initializers must keep the order in which the struct declares its members, here
    // and for the window below.
    config.identity = {
        .product_name = build::app_name,
        .version = build::app_version,
        .identifier = build::app_identifier,
        .description = "Tessera by Ombrel - Personal link organizer",
        .publisher = "Ombrel",
    };
    config.window = {
        .label = "main",
        .title = "Tessera",
        .content = "/index.html",
        .width = 1200,
        .height = 750,
        .min_width = 900,
        .min_height = 560,
        .centred = true,
        .decorated = false,
        .resizable = true,
        .focused = true,
    };
    // No script-src is given, so scripts fall back to default-src and load from the page's own
    // origin only; images may come from any http or https host, and inline styles are allowed.
    config.content_security_policy =
        "default-src 'self'; img-src 'self' https: http: asset: data:; style-src 'self' 'unsafe-inline'";
    config.file_scope = {"$APPDATA/**", "$APPDATA", "$DOWNLOAD/**", "$DOWNLOAD", "$DESKTOP/**",
                         "$DESKTOP",    "$HOME/**",  "$HOME",      "$DOCUMENT/**", "$DOCUMENT"};
    const std::string favicon_service = build::favicon_service;
    config.http_scope = {
        favicon_service + "/s2/favicons?**",      // query style
        "https://icon.horse/icon/**",             // path style
        "https://favicone.com/**",                // the host as the whole path
        "https://**/*.ico",
        "https://**/*.png",
        "http://**/*.ico",
        "http://**/*.png",
    };
    // The pointer and the size must describe the same image.
    config.icon_png = window_icon_png();
    config.icon_png_size = window_icon_png_size();
    return config;
}

}  // namespace tessera
