# What `cmake --install` lays out: the DLL and its import library, the header,
# the skin packer, a CMake package (find_package(Ormelle) gives the imported
# target Ormelle::ormelle) and the licence notices of the libraries linked
# into the DLL.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORMELLE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ormelle)

install(TARGETS ormelle EXPORT OrmelleTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/ormelle.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS ormelle-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT OrmelleTargets NAMESPACE Ormelle:: DESTINATION ${ORMELLE_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrmelleConfig.cmake.in
  ${CMAKE_BINARY_DIR}/OrmelleConfig.cmake
  INSTALL_DESTINATION ${ORMELLE_PACKAGE_DIR}
  PATH_VARS CMAKE_INSTALL_BINDIR)
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/OrmelleConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/OrmelleConfig.cmake ${CMAKE_BINARY_DIR}/OrmelleConfigVersion.cmake
  DESTINATION ${ORMELLE_PACKAGE_DIR})

# The set-up script gathers the notices of libpng, libjpeg, zlib, TinyXML and
# the MinGW-w64 runtime beside the libraries it builds.
if(ORMELLE_DEPS_PREFIX AND IS_DIRECTORY ${ORMELLE_DEPS_PREFIX}/licenses)
  install(DIRECTORY ${ORMELLE_DEPS_PREFIX}/licenses/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ormelle/licenses)
endif()
