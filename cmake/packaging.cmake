# Installing Tessera and its Debian package: the program, a desktop entry and the application
# icon in the hicolor sizes desktops look for, drawn from the page's favicon at build time.
if(NOT TARGET tessera)
  return()
endif()

include(GNUInstallDirs)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)

set(TESSERA_ICON_NAME ${TESSERA_APP_IDENTIFIER})
set(ICON_SOURCE ${PROJECT_SOURCE_DIR}/ui/public/favicon.svg)
set(ICON_DIR ${CMAKE_BINARY_DIR}/packaging/icons)
set(ICON_MASTER ${ICON_DIR}/master-512.png)
set(TESSERA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# ImageMagick's own SVG renderer misses the favicon's gradients, so librsvg draws one large
# master and ImageMagick scales it to each size.
add_custom_command(OUTPUT ${ICON_MASTER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 -o ${ICON_MASTER} ${ICON_SOURCE}
  DEPENDS ${ICON_SOURCE}
  COMMENT "Drawing the application icon"
  VERBATIM)
set(ICON_FILES)
foreach(size IN LISTS TESSERA_ICON_SIZES)
  set(icon ${ICON_DIR}/${size}/${TESSERA_ICON_NAME}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}/${size}
    COMMAND ${IMAGEMAGICK_CONVERT} ${ICON_MASTER} -resize ${size}x${size} -strip PNG32:${icon}
    DEPENDS ${ICON_MASTER}
    VERBATIM)
  list(APPEND ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tessera_icons ALL DEPENDS ${ICON_FILES})

install(TARGETS tessera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where the installed program looks for it: shell/logic/page_bridge_folder.hpp.
install(TARGETS tessera_page_bridge LIBRARY DESTINATION lib/tessera/web-process)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/com.ombrel.tessera.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${TESSERA_APP_IDENTIFIER}.desktop)
install(FILES ${ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TESSERA_ICON_NAME}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/com.ombrel.tessera.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${TESSERA_APP_IDENTIFIER}.metainfo.xml)

# The quick-add command for desktops' own keyboard settings, and the bus activation that
# starts Tessera when the command finds it not running.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/tessera-quick-add DESTINATION ${CMAKE_INSTALL_BINDIR})
set(SERVICE_TEMPLATE ${PROJECT_SOURCE_DIR}/packaging/com.ombrel.tessera.service.in)
# Written at install time: the service names the program where this installation puts it.
install(CODE "
  set(TESSERA_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tessera\")
  configure_file(\"${SERVICE_TEMPLATE}\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dbus-1/services/${TESSERA_APP_IDENTIFIER}.service\"
                 @ONLY)
")

# What Debian's policy asks of every package: the copyright file and the changelog,
# compressed as dpkg would.
set(PACKAGE_DOC_DIR ${CMAKE_BINARY_DIR}/packaging/doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PACKAGE_DOC_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${PACKAGE_DOC_DIR}/changelog.gz
  COMMAND gzip -9 -n -f -k ${PACKAGE_DOC_DIR}/changelog
  DEPENDS ${PACKAGE_DOC_DIR}/changelog
  VERBATIM)
add_custom_target(tessera_package_docs ALL DEPENDS ${PACKAGE_DOC_DIR}/changelog.gz)
install(FILES ${PACKAGE_DOC_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessera)

set(MANUAL_PAGES)
foreach(page tessera.1 tessera-quick-add.1)
  add_custom_command(OUTPUT ${PACKAGE_DOC_DIR}/${page}.gz
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${page} > ${PACKAGE_DOC_DIR}/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${page})
  list(APPEND MANUAL_PAGES ${PACKAGE_DOC_DIR}/${page}.gz)
endforeach()
add_custom_target(tessera_manual_pages ALL DEPENDS ${MANUAL_PAGES})
install(FILES ${MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VENDOR "Ombrel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian asks that the synopsis not start with the package name.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Personal link organizer by Ombrel")
set(CPACK_PACKAGE_DESCRIPTION
  "Tessera keeps named web addresses in categories, finds them again by search,\nsort and paging, and opens them in the browser. One password protects the\nworkspace; sensitive values are stored encrypted under a key kept in the\nSecret Service. Ctrl+Shift+L, or the tessera-quick-add command, captures the\naddress in the clipboard from anywhere.")
set(CPACK_PACKAGE_CONTACT "Ombrel <support@ombrel.app>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TESSERA_WEBSITE_BASE})
# Shared libraries come from dpkg-shlibdeps; what the program reaches only at run time
# (the Secret Service over D-Bus, a session bus, gdbus for tessera-quick-add) is declared here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "dbus-user-session | dbus-x11, libglib2.0-bin")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sudo")
include(CPack)
