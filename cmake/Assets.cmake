# Build-time assets: SVG art rasterised to PNG, generated sound clips, the font.
# Everything lands in ${SALON_ASSET_OUT}; the game loads assets from there by name.
#
#   assets/<path>.svg   ->  ${SALON_ASSET_OUT}/<path>.png   (rsvg-convert, at the SVG's own size)
#   DejaVu Sans (+Bold) ->  ${SALON_ASSET_OUT}/fonts/       (copied when configuring)
#   tools/soundgen      ->  ${SALON_ASSET_OUT}/sounds/<Name>.wav
set(SALON_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(SALON_ASSET_SRC ${CMAKE_CURRENT_LIST_DIR}/../assets)
cmake_path(NORMAL_PATH SALON_ASSET_SRC)
file(MAKE_DIRECTORY ${SALON_ASSET_OUT})

# --- Fonts -------------------------------------------------------------------------------
set(SALON_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${SALON_FONT_DIR}/${font})
    message(FATAL_ERROR
      "Font ${SALON_FONT_DIR}/${font} is missing. Install the Debian package fonts-dejavu-core "
      "(scripts/setup does it).")
  endif()
  # configure_file re-copies (and re-runs configure) when the system font changes.
  configure_file(${SALON_FONT_DIR}/${font} ${SALON_ASSET_OUT}/fonts/${font} COPYONLY)
endforeach()

# --- Art ---------------------------------------------------------------------------------
find_program(SALON_RSVG_CONVERT rsvg-convert)
if(NOT SALON_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert not found; it rasterises the game's SVG art. Install the Debian package "
    "librsvg2-bin (scripts/setup does it).")
endif()

file(GLOB_RECURSE SALON_SVGS CONFIGURE_DEPENDS ${SALON_ASSET_SRC}/*.svg)
set(SALON_PNGS)
foreach(svg IN LISTS SALON_SVGS)
  file(RELATIVE_PATH rel ${SALON_ASSET_SRC} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${SALON_ASSET_OUT}/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${SALON_RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${rel}"
    VERBATIM)
  list(APPEND SALON_PNGS ${png})
endforeach()
# A picture whose SVG was renamed or removed would stay behind in a build folder made from an
# older checkout, and be shipped (and fail the start-up check's list) though nothing draws it.
# The SVG glob reconfigures whenever the set of SVGs changes, so this runs then.
file(GLOB_RECURSE salon_built_pngs ${SALON_ASSET_OUT}/*.png)
foreach(png IN LISTS salon_built_pngs)
  if(NOT png IN_LIST SALON_PNGS)
    message(STATUS "Removing ${png}: no SVG makes it any more")
    file(REMOVE ${png})
  endif()
endforeach()

# --- Sounds ------------------------------------------------------------------------------
# The sound manager's sources, then the music. soundgen refuses a list that differs from
# its recipes, so this list and tools/soundgen/ClipRegistry.cpp stay in step.
set(SALON_SOUNDS
  ButtonClick ButtonClick2 PopUpShow PopUpHide SelectDecoration CottonDone Coins
  UnlockedDecoration ShowDecorationMenu HideDecorationMenu CheckButton ParticlesSound
  Temperature BloodPressure Cotton Needle RemoveStencil TattooMachine Laser
  GameplayMusic)

# A tool run on the build machine; no dependencies beyond the standard library.
file(GLOB SALON_SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../tools/soundgen/*.cpp)
add_executable(salon_soundgen ${SALON_SOUNDGEN_SOURCES})
set_target_properties(salon_soundgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
# The music takes a second optimised and far longer in a plain debug build.
target_compile_options(salon_soundgen PRIVATE -O2)

list(LENGTH SALON_SOUNDS salon_sound_count)
set(SALON_WAVS)
foreach(name IN LISTS SALON_SOUNDS)
  list(APPEND SALON_WAVS ${SALON_ASSET_OUT}/sounds/${name}.wav)
endforeach()
add_custom_command(
  OUTPUT ${SALON_WAVS}
  COMMAND salon_soundgen ${SALON_ASSET_OUT}/sounds ${SALON_SOUNDS}
  DEPENDS salon_soundgen
  COMMENT "Synthesising ${salon_sound_count} sound clips"
  VERBATIM)

add_custom_target(salon_assets ALL DEPENDS ${SALON_PNGS} ${SALON_WAVS})
