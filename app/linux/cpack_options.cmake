# Read by cpack for each package that it makes. Without dpkg-shlibdeps a
# Debian package would name none of the libraries that the program needs, and
# install where they are missing: refused instead.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(TRAKMER_SHLIBDEPS dpkg-shlibdeps)
  if(NOT TRAKMER_SHLIBDEPS)
    message(FATAL_ERROR "cpack -G DEB needs dpkg-shlibdeps, which finds the libraries that "
                        "trakmer needs (Debian: apt-get install dpkg-dev)")
  endif()
endif()
