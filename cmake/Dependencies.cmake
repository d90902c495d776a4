# libpng, libjpeg, zlib and TinyXML, linked statically. On Debian the set-up
# script cross-builds them into ORMELLE_DEPS_PREFIX; elsewhere they are found
# the usual way.
set(ORMELLE_DEPS_PREFIX "" CACHE PATH "Prefix holding the cross-built dependencies")
if(ORMELLE_DEPS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ORMELLE_DEPS_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${ORMELLE_DEPS_PREFIX}")
endif()

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
set(PNG_USE_STATIC_LIBS ON)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

# TinyXML: an installed library when there is one, else its sources.
find_path(TINYXML_SOURCE_DIR tinyxml.cpp PATHS "${ORMELLE_DEPS_PREFIX}/tinyxml" NO_DEFAULT_PATH)
if(TINYXML_SOURCE_DIR)
  add_library(tinyxml STATIC
    ${TINYXML_SOURCE_DIR}/tinyxml.cpp ${TINYXML_SOURCE_DIR}/tinystr.cpp
    ${TINYXML_SOURCE_DIR}/tinyxmlerror.cpp ${TINYXML_SOURCE_DIR}/tinyxmlparser.cpp)
  target_include_directories(tinyxml SYSTEM PUBLIC ${TINYXML_SOURCE_DIR})
  # Without TIXML_USE_STL (see the set-up script), small, and only what the
  # library calls ends up in the DLL.
  target_compile_options(tinyxml PRIVATE -w -Os -ffunction-sections -fdata-sections)
else()
  find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
  find_library(TINYXML_LIBRARY NAMES tinyxml REQUIRED)
  add_library(tinyxml STATIC IMPORTED)
  set_target_properties(tinyxml PROPERTIES IMPORTED_LOCATION ${TINYXML_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR}
    INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)
endif()

if(ORMELLE_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
    endif()
  endif()
endif()
