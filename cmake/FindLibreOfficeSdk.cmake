# Finds the LibreOffice SDK and generates its C++ headers.
#
# The SDK ships no com/sun/star headers and no pkg-config files: the headers are made from the
# installation's type libraries by cppumaker, into the build tree. Defines:
#
#   LibreOfficeSdk_FOUND, LibreOfficeSdk_PROGRAM_DIR (soffice, fundamentalrc, the UNO libraries)
#   LibreOffice::Sdk, an interface target with the compile definitions, include folders and
#   libraries that a UNO client needs, including the run path to the program folder.
#
# LIBREOFFICE_SDK_DIR and LIBREOFFICE_PROGRAM_DIR may be set for an installation outside the
# usual folders.

set(_lo_roots /usr/lib/libreoffice /usr/lib64/libreoffice /opt/libreoffice /usr/local/lib/libreoffice)
file(GLOB _lo_opt_roots /opt/libreoffice*)
list(APPEND _lo_roots ${_lo_opt_roots})

find_path(LIBREOFFICE_SDK_DIR NAMES include/sal/config.h
    PATHS ${_lo_roots} PATH_SUFFIXES sdk NO_DEFAULT_PATH)
find_path(LIBREOFFICE_PROGRAM_DIR NAMES types.rdb fundamentalrc
    PATHS ${_lo_roots} PATH_SUFFIXES program NO_DEFAULT_PATH)
find_program(LIBREOFFICE_CPPUMAKER cppumaker
    HINTS ${LIBREOFFICE_SDK_DIR}/bin NO_DEFAULT_PATH)

set(_lo_libs)
foreach(_lib uno_cppuhelpergcc3 uno_cppu uno_sal uno_salhelpergcc3)
    find_library(LIBREOFFICE_LIB_${_lib} ${_lib}
        HINTS ${LIBREOFFICE_SDK_DIR}/lib ${LIBREOFFICE_PROGRAM_DIR} NO_DEFAULT_PATH)
    list(APPEND _lo_libs LIBREOFFICE_LIB_${_lib})
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LibreOfficeSdk
    REQUIRED_VARS LIBREOFFICE_SDK_DIR LIBREOFFICE_PROGRAM_DIR LIBREOFFICE_CPPUMAKER ${_lo_libs})

if(LibreOfficeSdk_FOUND AND NOT TARGET LibreOffice::Sdk)
    set(LibreOfficeSdk_PROGRAM_DIR ${LIBREOFFICE_PROGRAM_DIR})
    set(_lo_generated ${CMAKE_BINARY_DIR}/libreoffice-sdk/include)
    set(_lo_stamp ${CMAKE_BINARY_DIR}/libreoffice-sdk/headers.stamp)
    set(_lo_rdbs ${LIBREOFFICE_PROGRAM_DIR}/types.rdb ${LIBREOFFICE_PROGRAM_DIR}/types/offapi.rdb)
    add_custom_command(OUTPUT ${_lo_stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${_lo_generated}
        COMMAND ${LIBREOFFICE_CPPUMAKER} -Gc -O${_lo_generated} ${_lo_rdbs}
        COMMAND ${CMAKE_COMMAND} -E touch ${_lo_stamp}
        DEPENDS ${_lo_rdbs}
        COMMENT "Generating the LibreOffice UNO headers"
        VERBATIM)
    add_custom_target(libreoffice_sdk_headers DEPENDS ${_lo_stamp})

    # The folder must exist when the build is generated; the headers come when it runs. Targets
    # that include them add a dependency on libreoffice_sdk_headers.
    file(MAKE_DIRECTORY ${_lo_generated})
    # Imported, so that the SDK's headers count as system headers: their warnings are not ours.
    add_library(LibreOffice::Sdk INTERFACE IMPORTED)
    set_target_properties(LibreOffice::Sdk PROPERTIES
        INTERFACE_COMPILE_DEFINITIONS "LINUX;UNX;GCC;CPPU_ENV=gcc3"
        INTERFACE_INCLUDE_DIRECTORIES "${LIBREOFFICE_SDK_DIR}/include;${_lo_generated}")
    set(_lo_link)
    foreach(_lib IN LISTS _lo_libs)
        list(APPEND _lo_link ${${_lib}})
    endforeach()
    # The UNO libraries find their own dependencies only in the program folder.
    set_property(TARGET LibreOffice::Sdk PROPERTY INTERFACE_LINK_LIBRARIES ${_lo_link})
    set_property(TARGET LibreOffice::Sdk PROPERTY INTERFACE_LINK_OPTIONS
        "LINKER:-rpath-link,${LIBREOFFICE_PROGRAM_DIR}" "LINKER:-rpath,${LIBREOFFICE_PROGRAM_DIR}")
endif()

mark_as_advanced(LIBREOFFICE_SDK_DIR LIBREOFFICE_PROGRAM_DIR LIBREOFFICE_CPPUMAKER)
