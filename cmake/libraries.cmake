# Outside libraries, all from Debian's packages (scripts/setup installs them). Each becomes an
# imported target whose include folders are SYSTEM includes.

function(snake_pkg target module)
  pkg_check_modules(${target} REQUIRED IMPORTED_TARGET ${module})
  add_library(lib::${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(lib::${target} PROPERTIES INTERFACE_LINK_LIBRARIES PkgConfig::${target})
  get_target_property(dirs PkgConfig::${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set_target_properties(lib::${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endif()
endfunction()

# Bullet's own CMake config lists a library that is not shipped: pkg-config it is.
snake_pkg(bullet bullet)
snake_pkg(sdl2 sdl2)
snake_pkg(sdl2_ttf SDL2_ttf)
snake_pkg(epoxy epoxy)
snake_pkg(openal openal)
snake_pkg(sqlite sqlite3)
snake_pkg(egl egl)

# imgui's pkg-config file names the library; the SDL2 and OpenGL 3 backends are compiled in.
pkg_check_modules(imgui IMPORTED_TARGET imgui)

find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

add_library(lib::stb INTERFACE IMPORTED GLOBAL)
set_target_properties(lib::stb PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES /usr/include/stb
                                          INTERFACE_INCLUDE_DIRECTORIES /usr/include/stb)
add_library(lib::cli11 INTERFACE IMPORTED GLOBAL)
