# Puts the bundles that ship inside the app into its streaming assets and lists them in the built-in
# resource "buildin_ablist": the login window's templates must load before the first download. The
# shipped bundles are those of the current "ResPkg" manifest that carry the tag "login".
# -DPACKAGES=<packed server root> -DOUT=<content folder>
file(READ ${PACKAGES}/ResPkg.version version)
string(STRIP "${version}" version)
file(READ ${PACKAGES}/ResPkg_${version}.json manifest)
string(JSON count LENGTH "${manifest}" bundles)
set(list "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON file GET "${manifest}" bundles ${index} file)
  string(JSON tags GET "${manifest}" bundles ${index} tags)
  if(tags MATCHES "\"login\"")
    file(COPY ${PACKAGES}/ResPkg/${version}/${file} DESTINATION ${OUT}/streaming/packages/ResPkg)
    string(APPEND list "${file}\n")
  endif()
endforeach()
if(list STREQUAL "")
  message(FATAL_ERROR "the ResPkg manifest under ${PACKAGES} has no bundle tagged login")
endif()
file(WRITE ${OUT}/buildin_ablist.txt "${list}")
