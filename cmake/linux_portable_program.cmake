# Settings of the portable Linux program: one file that needs nothing but the C library at load
# time (libstdc++ and libgcc inside it; SDL loads the desktop's libraries itself when they are
# there), and the same bytes from any source folder.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
add_link_options(-static-libgcc -static-libstdc++ -s)
