# The portable Linux program: Debian 11's own compilers (GCC 10) and C library (glibc 2.31), run
# from a root that scripts/linux-deps.sh made with debootstrap. GCC finds its parts relative to
# itself and the root is its sysroot, so nothing of the build machine's newer C library or C++
# runtime reaches the program. ZELMOT_LINUX_ROOT names the root, ZELMOT_LINUX_DEPS the folder
# where the static SDL2 and libpng were installed.
# Both are kept in the environment too, for the checks that CMake builds with this file again.
foreach(var ZELMOT_LINUX_ROOT ZELMOT_LINUX_DEPS)
  if(${var})
    set(ENV{${var}} ${${var}})
  endif()
endforeach()
set(root $ENV{ZELMOT_LINUX_ROOT})
set(CMAKE_SYSROOT ${root})
set(CMAKE_C_COMPILER ${root}/usr/bin/gcc-10)
set(CMAKE_CXX_COMPILER ${root}/usr/bin/g++-10)
set(CMAKE_AR ${root}/usr/bin/gcc-ar-10 CACHE FILEPATH "")
set(CMAKE_RANLIB ${root}/usr/bin/gcc-ranlib-10 CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH $ENV{ZELMOT_LINUX_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# glibc 2.31 still keeps threads and dlopen in libraries of their own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -pthread)
# The static zlib, where CMake's own search would take the shared one.
set(ZLIB_LIBRARY ${root}/usr/lib/x86_64-linux-gnu/libz.a CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR ${root}/usr/include CACHE PATH "")
