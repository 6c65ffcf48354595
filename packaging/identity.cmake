# The application's identity on the desktop, shared by the install rules and
# the install test. The desktop entry, the hicolor icon and the AppStream
# metainfo all carry this one reverse-DNS id, which is how desktops tie them
# together.
set(TARVONI_APP_ID "org.example.TarvoniDatabase")
set(TARVONI_PACKAGE_NAME "tarvonidb")
# The web address and the release date come from cmake/TarvoniSettings.cmake.
set(TARVONI_HOMEPAGE "${TARVONI_WEB_ADDRESS}")
