# Packages every file of this folder as Data/<Name>.ks. The tool knows which ones to encrypt.
file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.ks)
foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    add_custom_command(
        OUTPUT ${JAMJAR_PACKAGE_DIR}/Data/${name}
        COMMAND seal_tool ${JAMJAR_PACKAGE_DIR}/Data/${name} ${source}
        DEPENDS ${source} seal_tool
        COMMENT "Packaging Data/${name}"
        VERBATIM)
    jamjar_package(Data/${name})
endforeach()
