# Installing the game as a desktop application, and its Debian package.
#   cmake --install build --prefix P     the game, its menu entry, icons, metadata and manual page
#   (cd build && cpack -G DEB)           the same as a .deb, its dependencies found by dpkg-shlibdeps
#   cmake -D PREFIX=P -P build/uninstall.cmake   removes what the install into P wrote
# The installed game needs nothing from the source or build tree: its pictures and sounds are made by
# code, and its fonts are the system's (the Debian packages named below).

# The release the version names; the metadata, the manual page and the package changelog carry it.
set(VORRELIN_RELEASE_DATE "2027-01-02")
set(VORRELIN_RELEASE_DATE_RFC2822 "Sat, 02 Jan 2027 00:00:00 +0000")
set(VORRELIN_APP_ID "com.brackwell.vorrelin")
set(VORRELIN_ICON_SIZES 48 64 128 256)

set(packaging_src "${CMAKE_CURRENT_LIST_DIR}")
set(packaging_out "${CMAKE_BINARY_DIR}/packaging")
configure_file("${packaging_src}/${VORRELIN_APP_ID}.metainfo.xml.in" "${packaging_out}/${VORRELIN_APP_ID}.metainfo.xml"
               @ONLY)
configure_file("${packaging_src}/vorrelin.6.in" "${packaging_out}/vorrelin.6" @ONLY)
configure_file("${packaging_src}/changelog.in" "${packaging_out}/changelog" @ONLY)

# The icons are the game's own block art, painted by a small program at build time.
add_executable(paint_icons tools/paint_icons.cpp)
target_link_libraries(paint_icons PRIVATE art)
set(icon_files)
foreach(size IN LISTS VORRELIN_ICON_SIZES)
  list(APPEND icon_files "${packaging_out}/icons/${size}x${size}/apps/${VORRELIN_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND paint_icons "${packaging_out}/icons" ${VORRELIN_ICON_SIZES}
                   DEPENDS paint_icons
                   COMMENT "Painting the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})

# Tells whether a screenshot shows anything; the install checks of scripts/test use it.
if(BUILD_TESTING)
  add_executable(check_picture tools/check_picture.cpp)
  target_link_libraries(check_picture PRIVATE PkgConfig::CAIRO)
endif()

install(TARGETS vorrelin RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${packaging_src}/${VORRELIN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging_out}/${VORRELIN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS VORRELIN_ICON_SIZES)
  install(FILES "${packaging_out}/icons/${size}x${size}/apps/${VORRELIN_APP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${packaging_out}/vorrelin.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${packaging_src}/copyright" "${packaging_out}/changelog" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# Each prefix keeps its own list of what was installed into it, which `cmake [-D PREFIX=P] -P
# build/uninstall.cmake` removes (see manifests.cmake); the target `uninstall` removes every prefix's.
# It must stay the last install rule.
set(VORRELIN_MANIFESTS "${CMAKE_BINARY_DIR}/install-manifests")
install(CODE "set(VORRELIN_MANIFESTS \"${VORRELIN_MANIFESTS}\")
include(\"${packaging_src}/manifests.cmake\")
vorrelin_keep_manifest()")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/uninstall.cmake" CONTENT [[
# Removes the game from the prefix PREFIX, or from every prefix this build tree installed it into.
set(VORRELIN_MANIFESTS "@VORRELIN_MANIFESTS@")
include("@packaging_src@/manifests.cmake")
vorrelin_uninstall("${PREFIX}")
]] @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P "${CMAKE_BINARY_DIR}/uninstall.cmake" VERBATIM)

if(BUILD_TESTING)
  add_test(NAME removal_by_prefix
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DMANIFESTS=${VORRELIN_MANIFESTS}
                   -DSCRATCH=${CMAKE_BINARY_DIR}/removal
                   -P ${packaging_src}/removal_check.cmake)
  # Every flag of --help is in the manual page.
  add_test(NAME manual_lists_every_flag
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:vorrelin> -DMANUAL=${packaging_out}/vorrelin.6
                   -P ${packaging_src}/manual_flags.cmake)
endif()

# ---- the Debian package ----
set(CPACK_PACKAGE_NAME vorrelin)
set(CPACK_PACKAGE_VENDOR "Brackwell studio")
set(CPACK_PACKAGE_CONTACT "Brackwell studio <support@brackwell.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces art/fonts.cpp looks for: a rounded bold face for the lettering (Dosis, or League Spartan),
# and DejaVu Sans for the rest. SDL_mixer is opened at run time, not linked, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, fonts-dosis | fonts-league-spartan, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# The synopsis is the project's description; this is the longer text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Every match on the player's board sends archers, berserkers, mages, rogues
or warriors down the lane towards the enemy's headquarters, while a computer
opponent plays its own board. A campaign across a map of battles, a shop and
upgrades, achievements and a local high-score table.")
# Debian puts games in /usr/games and wants the manual page and the changelog compressed; the staged
# files are changed so before the package is made, and `cmake --install` leaves them as they are.
set(CPACK_PRE_BUILD_SCRIPTS "${packaging_src}/deb_prebuild.cmake")
include(CPack)
