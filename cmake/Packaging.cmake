# `make package`: the Debian package, built by CPack from what `cmake --install` puts under /usr.
# The run-time libraries are worked out by dpkg-shlibdeps from what the binaries link; the rest of
# what the program needs at run time is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trovane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Trovane developers <developers@trovane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fill a template folder once per row of a replacement table")
# The long description, line by line; CPack puts it below the summary with Debian's indent.
set(CPACK_PACKAGE_DESCRIPTION
    "Trovane turns one folder of template files into many filled-in copies: every
row of its table gives the values for the placeholders in the names of files
and folders and inside workbooks, documents, presentations and text files.
Workbooks and documents in the 97-2003 formats are replaced through
LibreOffice; .xlsx, .docx, .pptx, OpenDocument and text files by the program
itself.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The replacer inside LibreOffice is a module of ours, loaded by soffice, not a library of the
# system: its folder is private.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR}/trovane)
# Qt's own Japanese texts (the file dialogs' buttons), and the fonts that the office engine's
# environment names for ＭＳ ゴシック and ＭＳ 明朝.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho")
# The .xls / .doc engine; everything else works without LibreOffice.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libreoffice-calc | libreoffice-calc-nogui, libreoffice-writer | libreoffice-writer-nogui")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Only what belongs in the package: the tests and benchmarks install nothing.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})
include(CPack)
