# The Debian package, made with "cpack -G DEB" in the build folder:
# vellora_VERSION_ARCH.deb, installing to /usr.
set(CPACK_PACKAGE_NAME vellora)
set(CPACK_PACKAGE_VENDOR "Varnhout Software")
set(CPACK_PACKAGE_CONTACT "Varnhout Software <vellora@varnhout.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and print personal postage-stamp sheets")
set(CPACK_PACKAGE_DESCRIPTION "Load a photo, drag a rectangle over it to make the stamp picture, touch it up with
filters and mirrors, and print it on A4: a sheet of 42 stamps, a personal sheet of 10
with a title, 42 stamps with scalloped edges, a poster or a year calendar; or save the
stamp as BMP or JPG. Designs keep a stamp, its edits and a tray of kept stamps.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Staged with DESTDIR, so that the install scripts see the real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://varnhout.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linked libraries do not say: the window system's plugins and the
# fonts the pages are drawn in; Qt's translations for its standard dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)
