# `cmake --install build --prefix P` lays the game out as a Linux application: the programs in P/bin/, the library
# in P/lib/, the data in P/share/tinwall/, the desktop entry, icon and metadata where desktops look for them, and
# the server's systemd unit in P/lib/systemd/system/.
# The game finds its data and its server from its own folder, so the prefix can be moved as a whole.
set(application_id org.tinwall.tinwall)

set_target_properties(tinwall PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
install(TARGETS tinwall RUNTIME DESTINATION bin)
install(TARGETS libtinwall LIBRARY DESTINATION lib)
if(TARGET tinwall-server)
    install(TARGETS tinwall-server RUNTIME DESTINATION bin)
    # The server's systemd unit names the program by the prefix given at install time, which systemd needs whole.
    set(unit_template ${PROJECT_SOURCE_DIR}/server/systemd/tinwall-server.service.in)
    install(CODE "
        set(SERVER_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/bin/tinwall-server\")
        set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/tinwall-server.service\")
        message(STATUS \"Installing: \${unit}\")
        configure_file(\"${unit_template}\" \"\${unit}\" @ONLY)")
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/tinwall)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${application_id}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${application_id}.metainfo.xml DESTINATION share/metainfo)
# The window's own icon, drawn from the game's art at this size.
install(FILES ${PROJECT_SOURCE_DIR}/data/images/icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME ${application_id}.png)
