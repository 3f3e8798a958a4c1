# Rebuilding keeps the best results: they live in the last 100 bytes of zelmot.exe, which the
# linker replaces. Just before the link the old file's record is kept aside, and right after it
# the record is appended to the new file. Both steps run only when zelmot.exe is relinked, and
# say so only when there is a record to carry (a fresh build has none).
set(ZELMOT_RECORD_STORE ${CMAKE_BINARY_DIR}/zelmot.record)
add_dependencies(zelmot carry_record)
add_custom_command(TARGET zelmot PRE_LINK
  COMMAND $<TARGET_FILE:carry_record> save $<TARGET_FILE:zelmot> ${ZELMOT_RECORD_STORE}
  VERBATIM)
add_custom_command(TARGET zelmot POST_BUILD
  COMMAND $<TARGET_FILE:carry_record> restore ${ZELMOT_RECORD_STORE} $<TARGET_FILE:zelmot>
  VERBATIM)
