# What `cmake --install` puts beside the program: the demo configuration as examples, the manual page and the
# shell completions. The program and the highlighter module install themselves in src/.
install(FILES config/nav.yaml DESTINATION "${DYX_EXAMPLES_INSTALL_DIR}")
install(DIRECTORY config/panes config/docs DESTINATION "${DYX_EXAMPLES_INSTALL_DIR}")
install(FILES docs/copyright DESTINATION "${DYX_DOC_INSTALL_DIR}")

# The manual page is written in mdoc beside the code; Debian installs it compressed.
set(DYX_MAN_PAGE "${PROJECT_BINARY_DIR}/man/dyx-tui.1.gz")
add_custom_command(
  OUTPUT "${DYX_MAN_PAGE}"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/docs/dyx-tui.1" "${PROJECT_BINARY_DIR}/man/dyx-tui.1"
  # -n: no name or time stamp, so that two builds give the same bytes.
  COMMAND gzip -9nf "${PROJECT_BINARY_DIR}/man/dyx-tui.1"
  DEPENDS docs/dyx-tui.1
  COMMENT "Manual page dyx-tui(1)"
  VERBATIM)
add_custom_target(man-page ALL DEPENDS "${DYX_MAN_PAGE}")
install(FILES "${DYX_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Each shell looks in its own place. Debian's zsh reads vendor-completions under /usr, site-functions elsewhere.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(zsh_completions "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions")
else()
  set(zsh_completions "${CMAKE_INSTALL_DATADIR}/zsh/site-functions")
endif()
install(FILES completions/dyx-tui.bash DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
        RENAME dyx-tui)
install(FILES completions/_dyx-tui DESTINATION "${zsh_completions}")
install(FILES completions/dyx-tui.fish DESTINATION "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d")
