# Where `cmake --install` puts each part, relative to the prefix, and what the program needs to find them again
# relative to its own executable.
include(GNUInstallDirs)

set(DYX_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/dyx-tui")
set(DYX_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/dyx-tui")
# The package is dyx-tui, whatever CMake's project is called.
set(DYX_DOC_INSTALL_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/dyx-tui")
set(DYX_EXAMPLES_INSTALL_DIR "${DYX_DOC_INSTALL_DIR}/examples")
file(RELATIVE_PATH DYX_BIN_TO_PREFIX "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_PREFIX}")
# In the build tree the module lies here, apart from the objects of its folder.
set(DYX_MODULE_BUILD_DIR "${PROJECT_BINARY_DIR}/modules")

# Whatever names no component of its own belongs to the program's package.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
