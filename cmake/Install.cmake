# `make install` (cmake --install): the binary in bin/, the content in share/brawler/content, where the
# installed binary looks first (app/ContentLocation.h), and the desktop entry with its icon.
include(GNUInstallDirs)
install(TARGETS brawler RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BRAWLER_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brawler/content)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/install/brawler.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRAWLER_CONTENT_DIR}/icons/brawler.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
