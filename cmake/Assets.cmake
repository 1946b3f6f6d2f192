# Build-time assets: SVG art rasterised to PNG, generated sound clips, the font.
# Everything lands in ${SALON_ASSET_OUT}; the game loads assets from there by name.
set(SALON_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${SALON_ASSET_OUT})
add_custom_target(salon_assets)
