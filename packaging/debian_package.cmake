# The Debian package "tarvo", made by CPack from the install rules of a build
# configured with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does that):
# programs in /usr/bin, the private libraries in /usr/lib/<multiarch>/tarvo,
# data in /usr/share/tarvo, desktop files, manual pages and completion in
# /usr/share.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tarvo developers")
set(CPACK_PACKAGE_CONTACT "The Tarvo developers <maintainers@tarvo.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories made for the package are 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tarvo.org/)
# The first line is the synopsis; the rest the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"tool chain for applications of VK hand-held data terminals
Tarvo builds applications for the VK7100, Strix VK61 and Strix VK81
hand-held data terminals. The generator tarvo draws an application as
flowcharts and saves it as a script; the compiler tarvocomp turns the script
into an Intel HEX image; the transfer utility tarvoxfer downloads the image
over a serial line into the terminal. The virtual terminal tarvoterm plays a
terminal on a pseudo-terminal, for users without hardware, and vernelinfo
shows the terminal languages the language component offers.")
# The libraries the programs link come from dpkg-shlibdeps. Qt loads its
# platform plugins at run time, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The compiler's glyphs are built into the package; the font is wanted only so
# that the generator offers the Chinese languages (the language component
# asks fontconfig for a font that covers them).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")

include(CPack)
