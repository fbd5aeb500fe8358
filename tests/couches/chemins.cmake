# Every quoted include of src/ is named from its layer's folder ("common/cArray.h"): one
# found beside the including file ("X.h", "../models/X.h") would go around the include
# roots that keep the layers apart. Run as: cmake -DSRC=<src folder> -P chemins.cmake
file(GLOB_RECURSE fichiers "${SRC}/*.cpp" "${SRC}/*.h" "${SRC}/*.def")
set(fautes "")
foreach(f IN LISTS fichiers)
  file(STRINGS "${f}" lignes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(l IN LISTS lignes)
    if(NOT l MATCHES "#[ \t]*include[ \t]*\"(common|core|mesh|models|ui|app)/" OR l MATCHES "\\.\\./")
      file(RELATIVE_PATH r "${SRC}" "${f}")
      string(APPEND fautes "  ${r}: ${l}\n")
    endif()
  endforeach()
endforeach()
if(fautes)
  message(FATAL_ERROR "Includes not named from their layer's folder:\n${fautes}")
endif()
