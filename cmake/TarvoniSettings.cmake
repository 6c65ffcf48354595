# The values fixed when the program is built, in one place: the main build
# and the fuzz build (tests/fuzz) both include this file.
set(TARVONI_VERSION 1.0.5)
# The program's name, as its messages, its main window's caption, `--version`,
# the manual pages, the desktop entry, the metainfo and the Windows installer
# give it; TARVONI_BARE_NAME is the same without its article, for the texts
# that write "the" themselves or none ("About the Tarvoni Database", the
# About box's first line, the version block's company and description). The
# version block's ProductName is a string of that block alone: see
# res/version.h.in.
set(TARVONI_BARE_NAME "Tarvoni Database")
set(TARVONI_PRODUCT_NAME "The ${TARVONI_BARE_NAME}")
# Date of the release that TARVONI_VERSION names; the copyright year and the
# metainfo's release date come from it.
set(TARVONI_RELEASE_DATE "2026-12-18")
string(SUBSTRING "${TARVONI_RELEASE_DATE}" 0 4 TARVONI_RELEASE_YEAR)
# Where the program can be had: the About box names it, the package and the
# metainfo give it as the home page.
set(TARVONI_WEB_ADDRESS "http://tarvoni-database.example.org/")

set(TARVONI_UPDATE_URL "http://tarvoni-database.example.org/curver.txt" CACHE STRING
    "Address of the version file that the update check fetches")
set(TARVONI_SUPPORT_CONTACT "support@tarvoni-database.example.org" CACHE STRING
    "Contact named in the message about a malformed version file")
