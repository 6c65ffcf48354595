# The Windows package: a zip with the two programs, a README for Windows and
# the licence, each program one file that needs only Windows' own DLLs; and,
# where makensis is found (Debian's nsis), an installer with a Start-menu
# entry and an uninstaller. `cpack` in the Windows build folder makes them.
install(TARGETS tarvonidb tarvonidb-search RUNTIME DESTINATION .)

# Text files as Windows editors want them: CR LF line ends.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/README-windows.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)

set(CPACK_PACKAGE_NAME ${TARVONI_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TARVONI_PRODUCT_NAME} developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search the episode transcripts by speaker and phrase")
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
# The zip holds one top folder (the archive generators' default); the installer
# puts the files straight into the folder the user picks.
set(CPACK_GENERATOR ZIP)

find_program(TARVONI_MAKENSIS makensis)
if(TARVONI_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_EXECUTABLE ${TARVONI_MAKENSIS})
  set(CPACK_PACKAGE_INSTALL_DIRECTORY "${TARVONI_BARE_NAME}")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  # A 64-bit installer for the 64-bit programs (NSIS makes 32-bit ones by default).
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_DISPLAY_NAME "${TARVONI_PRODUCT_NAME}")
  set(CPACK_NSIS_PACKAGE_NAME "${TARVONI_PRODUCT_NAME} ${PROJECT_VERSION}")
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/tarvoni.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/tarvoni.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME tarvonidb.exe)
  set(CPACK_NSIS_URL_INFO_ABOUT ${TARVONI_HOMEPAGE})
  # Start menu: the desktop program; the uninstaller comes with every NSIS package.
  set(CPACK_PACKAGE_EXECUTABLES tarvonidb "${TARVONI_PRODUCT_NAME}")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
endif()

include(CPack)
