# Renders every recipe and score of this folder as Sounds/<Name>.ogg.
find_file(JAMJAR_SOUND_FONT FluidR3Mono_GM.sf3 PATHS /usr/share/sounds/sf3 REQUIRED)

function(jamjar_package_sounds pattern renderer)
    set(tools ${PROJECT_SOURCE_DIR}/tools/audio)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${pattern})
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME_WLE)
        set(output ${JAMJAR_PACKAGE_DIR}/Sounds/${name}.ogg)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ${tools}/${renderer} ${source} ${output} ${JAMJAR_SOUND_FONT}
            DEPENDS ${source} ${tools}/${renderer} ${tools}/studio.sh ${JAMJAR_SOUND_FONT}
            COMMENT "Rendering Sounds/${name}.ogg"
            VERBATIM)
        jamjar_package(Sounds/${name}.ogg)
    endforeach()
endfunction()

jamjar_package_sounds(effects/*.sound render_effect.sh)
jamjar_package_sounds(music/*.abc render_music.sh)
