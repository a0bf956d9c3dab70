# Builds the Windows download, vantor-VERSION-win32.zip: the program, its
# configuration and template for the sample outbound, the first page
# (README.txt), the scheduled task, the manuals and the examples. Text files
# get CR LF line ends, as Notepad and the program's own files have them;
# the sample outbound keeps its bytes.
# cmake -DSOURCE=dir -DPROGRAM=vnt32.exe -DVERSION=x.y -DOUTPUT=dir -P win32-zip.cmake
cmake_minimum_required(VERSION 3.16)
foreach(variable SOURCE PROGRAM VERSION OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

set(stem vantor-${VERSION}-win32)
set(stage ${OUTPUT}/${stem})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})

# A text file with CR LF line ends, whatever its source has.
function(copy_text from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
  get_filename_component(directory ${stage}/${to} DIRECTORY)
  file(MAKE_DIRECTORY ${directory})
  file(WRITE ${stage}/${to} "${text}")
endfunction()

file(COPY ${PROGRAM} DESTINATION ${stage})
copy_text(${SOURCE}/dist/win32/VNT.CTL VNT.CTL)
copy_text(${SOURCE}/examples/demo/VNT.TPL VNT.TPL)
copy_text(${SOURCE}/dist/win32/README.txt README.txt)
copy_text(${SOURCE}/examples/scheduling/schtasks.cmd schtasks.cmd)
copy_text(${SOURCE}/LICENSE LICENSE.txt)
copy_text(${SOURCE}/README.md docs/README.txt)
copy_text(${SOURCE}/docs/TEMPLATE.md docs/TEMPLATE.txt)
foreach(group ctl layouts templates)
  file(GLOB_RECURSE files RELATIVE ${SOURCE}/examples/${group} ${SOURCE}/examples/${group}/*)
  foreach(file ${files})
    string(REGEX REPLACE "[.]md$" ".txt" target ${file})
    copy_text(${SOURCE}/examples/${group}/${file} examples/${group}/${target})
  endforeach()
endforeach()
# The sample outbound, byte for byte.
foreach(layout outbound outbound.001 boxes longboxes longbso tmail)
  file(COPY ${SOURCE}/examples/demo/${layout} DESTINATION ${stage}/sample)
endforeach()

# The archive holds the files at its top, so that "Extract All" gives the
# folder the program runs in.
file(GLOB_RECURSE entries RELATIVE ${stage} ${stage}/*)
list(SORT entries)
set(zip ${OUTPUT}/${stem}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip --mtime=2026-12-01 -- ${entries}
  WORKING_DIRECTORY ${stage} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${zip}")
endif()
message(STATUS "${zip}")
