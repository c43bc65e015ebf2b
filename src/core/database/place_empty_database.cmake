# Puts the empty design database beside the program unless a database is
# there already: a rebuild must never replace the designs a user has stored.
#   cmake -DFROM=<empty database> -DTO=<program folder>/mUser2.mdb -P place_empty_database.cmake
if(NOT EXISTS "${TO}")
  file(COPY_FILE "${FROM}" "${TO}")
endif()
