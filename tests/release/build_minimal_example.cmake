# Installs the build into a fresh prefix, checks what the installation holds,
# and builds the minimal example against it as a separate project would.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${shown} failed:\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(file bin/ormelle.dll bin/ormelle-pack.exe lib/ormelle.lib include/ormelle.h
        lib/cmake/Ormelle/OrmelleConfig.cmake lib/cmake/Ormelle/OrmelleConfigVersion.cmake
        lib/cmake/Ormelle/OrmelleTargets.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the installation lacks ${file}")
  endif()
endforeach()
foreach(library libpng libjpeg tinyxml zlib mingw-w64)
  file(GLOB notices ${prefix}/share/doc/ormelle/licenses/${library}*/*)
  if(NOT notices)
    message(FATAL_ERROR "the installation lacks the licence notice of ${library}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${SOURCE}/examples/minimal -B ${WORK}/build -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${SOURCE}/cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
    -DOrmelle_DIR=${prefix}/lib/cmake/Ormelle)
run(${CMAKE_COMMAND} --build ${WORK}/build)
foreach(file minimal.exe ormelle.dll skin/config.ini)
  if(NOT EXISTS ${WORK}/build/${file})
    message(FATAL_ERROR "the example's build lacks ${file}")
  endif()
endforeach()
