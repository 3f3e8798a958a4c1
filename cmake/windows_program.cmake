enable_language(RC)
# Settings of the Windows build: one static program file that runs on a clean Windows 10 or 11
# without any DLL beside it, and the same bytes from any source folder (no paths, no link time).
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp -s)
# Windows 10 is the oldest system the build is for.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)

# The program file's icon (the emblem, at the desktop icons' sizes up to 256), version resource
# and manifest. Called from desktop/ once the desktop icons have a rule.
function(add_windows_resources target icon_dir)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(sizes 16 24 32 48 64 128 256)
  set(pngs)
  foreach(size ${sizes})
    list(APPEND pngs ${icon_dir}/${size}.png)
  endforeach()
  set(ico ${CMAKE_BINARY_DIR}/generated/zelmot.ico)
  add_custom_command(OUTPUT ${ico}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/desktop/windows/make_ico.py ${ico} ${pngs}
    DEPENDS ${pngs} ${CMAKE_SOURCE_DIR}/desktop/windows/make_ico.py
    COMMENT "Packing the program file's icon" VERBATIM)
  set(ZELMOT_ICO ${ico})
  set(ZELMOT_MANIFEST ${CMAKE_BINARY_DIR}/generated/zelmot.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows/zelmot.manifest ${ZELMOT_MANIFEST} @ONLY)
  set(rc ${CMAKE_BINARY_DIR}/generated/zelmot.rc)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows/zelmot.rc.in ${rc} @ONLY)
  add_custom_target(windows_icon DEPENDS ${ico})
  add_dependencies(${target} windows_icon)
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
  # A program with a window, not a console: started from Explorer it opens no console window.
  target_link_options(${target} PRIVATE -mwindows)
endfunction()
