# `cmake --install build --prefix P` lays the game out as a Linux application: the programs in P/bin/, the library
# in P/lib/, the data in P/share/tinwall/, and the desktop entry, icon and metadata where desktops look for them.
# The game finds its data and its server from its own folder, so the prefix can be moved as a whole.
set(application_id org.tinwall.tinwall)

set_target_properties(tinwall PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
install(TARGETS tinwall RUNTIME DESTINATION bin)
install(TARGETS libtinwall LIBRARY DESTINATION lib)
if(TARGET tinwall-server)
    install(TARGETS tinwall-server RUNTIME DESTINATION bin)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/tinwall)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${application_id}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${application_id}.metainfo.xml DESTINATION share/metainfo)
# The window's own icon, drawn from the game's art at this size.
install(FILES ${PROJECT_SOURCE_DIR}/data/images/icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME ${application_id}.png)
