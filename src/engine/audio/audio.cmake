# engine/audio: the sound service on SDL2_mixer, a library of its own so that what needs no sound
# device links none.
file(GLOB_RECURSE AUDIO_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
add_library(baize_audio STATIC ${AUDIO_SOURCES})
baize_layer_includes(baize_audio platform engine)
target_link_libraries(baize_audio PUBLIC baize_engine PkgConfig::SDL2_MIXER PkgConfig::SDL2
                      PRIVATE PkgConfig::ALSA)

# baize-synth writes the game's sounds and music as Ogg Vorbis files: `baize-synth ASSETS_FOLDER`.
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
set(SYNTH_DIR ${CMAKE_SOURCE_DIR}/tools/synth)
file(GLOB SYNTH_SOURCES CONFIGURE_DEPENDS ${SYNTH_DIR}/*.cpp)
list(FILTER SYNTH_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(baize_synth STATIC ${SYNTH_SOURCES})
target_include_directories(baize_synth PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(baize_synth PUBLIC PkgConfig::VORBIS)

add_executable(baize-synth ${SYNTH_DIR}/main.cpp)
target_link_libraries(baize-synth PRIVATE baize_synth)
