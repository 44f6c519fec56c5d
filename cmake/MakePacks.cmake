# Zips each folder under content/packs/ into the built content folder as packs/NAME.zip, in place of the
# folder that copying the content brought along: the built game has one copy of each pack, the one it reads.
# Run as: cmake -DSOURCE=<content/packs> -DTARGET=<build/content/packs> -P MakePacks.cmake
file(GLOB folders LIST_DIRECTORIES true "${SOURCE}/*")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
        continue()
    endif()
    get_filename_component(name "${folder}" NAME)
    file(GLOB_RECURSE members RELATIVE "${folder}" "${folder}/*")
    list(SORT members)
    file(MAKE_DIRECTORY "${TARGET}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${TARGET}/${name}.zip" --format=zip -- ${members}
        WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Pack ${name} could not be made")
    endif()
    file(REMOVE_RECURSE "${TARGET}/${name}")
endforeach()
