# Writes the service worker from its template: @VERSION@, the list of the site's files and a
# digest of their contents in the cache's name.
#   cmake -DTEMPLATE=... -DSITE=... -DOUTPUT=... -DVERSION=... -DFILES=a;b;c -P make_service_worker.cmake
set(digests "")
set(listing "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
  string(APPEND listing "  \"${file}\",\n")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 12 DIGEST)
set(FILE_LIST "${listing}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
