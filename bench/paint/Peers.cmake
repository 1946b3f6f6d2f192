# The painting engine's benchmark peers: pixman for the stamp (found at the top, since
# the headless backend draws with it), OpenCV's imgproc for the lock-area fill. Debian's
# libopencv-imgproc-dev ships neither a CMake package nor a pkg-config file by itself, so
# its headers and libraries are also looked up directly.
add_library(PaintBenchPeers INTERFACE)
target_link_libraries(PaintBenchPeers INTERFACE PkgConfig::PIXMAN)

find_package(OpenCV QUIET COMPONENTS core imgproc)
if(OpenCV_FOUND)
  target_include_directories(PaintBenchPeers SYSTEM INTERFACE ${OpenCV_INCLUDE_DIRS})
  target_link_libraries(PaintBenchPeers INTERFACE ${OpenCV_LIBS})
else()
  pkg_check_modules(OPENCV QUIET IMPORTED_TARGET opencv4)
  if(OPENCV_FOUND)
    target_link_libraries(PaintBenchPeers INTERFACE PkgConfig::OPENCV)
  else()
    find_path(OPENCV_INCLUDE_DIR opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
    find_library(OPENCV_CORE_LIBRARY opencv_core REQUIRED)
    find_library(OPENCV_IMGPROC_LIBRARY opencv_imgproc REQUIRED)
    target_include_directories(PaintBenchPeers SYSTEM INTERFACE ${OPENCV_INCLUDE_DIR})
    target_link_libraries(PaintBenchPeers INTERFACE ${OPENCV_IMGPROC_LIBRARY} ${OPENCV_CORE_LIBRARY})
  endif()
endif()
