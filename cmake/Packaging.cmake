# What ships beside the programs (manual pages, bash completion, the copyright and changelog) and
# the Debian package: `cpack -G DEB` in the build folder, or scripts/package.sh.

set(VISTREL_RELEASE_DATE "2026-12-13")
set(VISTREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vistrel)

# The manual pages say which language this build speaks.
if(VISTREL_LANGUAGE STREQUAL "ru")
  set(VISTREL_MAN_LANGUAGE "Russian, whatever the locale (this build's choice)")
elseif(VISTREL_LANGUAGE STREQUAL "auto")
  set(VISTREL_MAN_LANGUAGE "Russian when the desktop prefers Russian to English, English otherwise")
else()
  set(VISTREL_MAN_LANGUAGE "English, whatever the locale (this build's choice)")
endif()

# Debian wants manual pages and changelogs compressed with gzip -9n (no name, no time stamp), so
# the package is the same from one build to the next.
set(vistrel_gzipped)
function(vistrel_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9n --stdout ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(vistrel_gzipped ${vistrel_gzipped} ${output} PARENT_SCOPE)
endfunction()

foreach(page vistrel vistrel-cli)
  configure_file(data/man/${page}.1.in man/${page}.1 @ONLY)
  vistrel_gzip(${CMAKE_BINARY_DIR}/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
vistrel_gzip(${CMAKE_SOURCE_DIR}/data/debian/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_target(vistrel_docs ALL DEPENDS ${vistrel_gzipped})

install(FILES ${CMAKE_BINARY_DIR}/changelog.gz data/debian/copyright DESTINATION ${VISTREL_DOC_DIR})
install(FILES data/completion/vistrel-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vistrel)
set(CPACK_PACKAGE_VENDOR "The Vistrel developers")
set(CPACK_PACKAGE_CONTACT "The Vistrel developers <vistrel@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VISTREL_SITE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo viewer and light editor with annotation shapes")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/data/debian/description)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the libraries the programs link (dpkg-shlibdeps, in dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Texts drawn on pictures default to Tahoma and Arial; Liberation fonts have their metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
# Qt's own dialogs in Russian.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
