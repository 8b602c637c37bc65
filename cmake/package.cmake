# `cpack -G DEB` in the build folder (scripts/package.sh) makes two Debian packages: dyx-tui with the program,
# and dyx-tui-highlight with the highlighter module and its theme. Only the module pulls Qt, so the program
# only recommends it; without it code blocks show without colours. Dependencies come from dpkg-shlibdeps.
set(DYX_PACKAGE_CONTACT "dyx-tui maintainers <maintainers@dyx-tui.example.org>")

# Each package carries the copyright file and a changelog in its own documentation folder.
string(TIMESTAMP DYX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(changelog "${PROJECT_BINARY_DIR}/package/changelog")
configure_file(docs/changelog.in "${changelog}" @ONLY)
add_custom_command(OUTPUT "${changelog}.gz" COMMAND gzip -9nkf "${changelog}" DEPENDS "${changelog}" VERBATIM)
add_custom_target(package-changelog ALL DEPENDS "${changelog}.gz")
install(FILES "${changelog}.gz" DESTINATION "${DYX_DOC_INSTALL_DIR}")
install(FILES docs/copyright "${changelog}.gz"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/dyx-tui-highlight" COMPONENT highlighter)

set(CPACK_PACKAGE_NAME dyx-tui)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the dyx-tui authors")
set(CPACK_PACKAGE_CONTACT "${DYX_PACKAGE_CONTACT}")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it above each package's own first line.
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL program highlighter)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME dyx-tui)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS dyx-tui-highlight)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "full-screen terminal front-end for command-line applications
dyx-tui turns a YAML menu into a navigation tree in the terminal. Entries run
sub-commands of a command-line application and show their JSON answers; forms
are built from a JSON Schema and submitted as one command line; panels show
JSON, Markdown, menus, forms and a watchdog of long-running commands.

A headless mode runs the same configuration without a terminal, for smoke
tests.")

set(CPACK_DEBIAN_HIGHLIGHTER_PACKAGE_NAME dyx-tui-highlight)
set(CPACK_DEBIAN_HIGHLIGHTER_PACKAGE_DEPENDS "dyx-tui (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_HIGHLIGHTER_DESCRIPTION
    "syntax highlighting of code blocks for dyx-tui
This module colours the code blocks of Markdown documents shown by dyx-tui,
with the KDE syntax highlighting framework and a colour theme of its own.")

include(CPack)
