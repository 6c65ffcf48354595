# The application's identity on the desktop, shared by the install rules and
# the install test. The desktop entry, the hicolor icon and the AppStream
# metainfo all carry this one reverse-DNS id, which is how desktops tie them
# together.
set(TARVONI_APP_ID "org.example.TarvoniDatabase")
set(TARVONI_PACKAGE_NAME "tarvonidb")
set(TARVONI_HOMEPAGE "https://tarvoni-database.example.org/")
# Date of the release that project(VERSION) names, for the AppStream metainfo.
set(TARVONI_RELEASE_DATE "2026-12-18")
