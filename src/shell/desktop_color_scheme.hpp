#pragma once

namespace tessera::shell {

// Follows the desktop's dark style, as the Settings portal announces it
// (org.freedesktop.appearance color-scheme), at start and on every change: GTK's dark
// preference, which the web view passes on to the page's prefers-color-scheme. A GTK_THEME
// set in the environment wins and is left alone; without a portal nothing changes.
void follow_desktop_color_scheme();

}  // namespace tessera::shell
