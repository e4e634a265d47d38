# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
    # The tarball: one folder holding lib/orvendo, bin, share; unpacked anywhere, it keeps its
    # settings, log and demo beside the program as long as the folder is writable.
    set(CPACK_PACKAGING_INSTALL_PREFIX /)
endif()
