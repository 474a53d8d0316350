# Packages the list of languages and the texts of each as Languages/<Name>.ks.
file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.ks)
foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    jamjar_package_copy(${source} Languages/${name})
endforeach()
