# The page: narrative.html, .js, .wasm and .data at the top of the build folder. The .data packs the content
# folder at /assets and the fonts, cut down to the characters the game shows, where Debian keeps them.
set(web_source "${PROJECT_SOURCE_DIR}/web")
set(fonts "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/game/*.cpp" "${PROJECT_SOURCE_DIR}/game/*.h"
     "${PROJECT_SOURCE_DIR}/engine/*.cpp" "${PROJECT_SOURCE_DIR}/engine/*.h")
add_custom_command(
  OUTPUT "${fonts}/DejaVuSans.ttf"
  COMMAND "${web_source}/subset-fonts" "${fonts}" "${PROJECT_SOURCE_DIR}"
  DEPENDS "${web_source}/subset-fonts" ${content} ${sources}
  COMMENT "Cutting the fonts down to the characters the game shows")
add_custom_target(narrative_web_fonts DEPENDS "${fonts}/DejaVuSans.ttf")

add_executable(narrative web/main.cpp)
target_link_libraries(narrative PRIVATE narrative_session nlohmann_json::nlohmann_json)
add_dependencies(narrative narrative_web_fonts)
set_target_properties(narrative PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}"
  LINK_DEPENDS "${web_source}/shell.html;${web_source}/data-folder.js;${web_source}/page-settings.js;${content};${fonts}/DejaVuSans.ttf")
target_link_options(narrative PRIVATE
  "--shell-file=${web_source}/shell.html"
  "--pre-js=${web_source}/data-folder.js"
  "--pre-js=${web_source}/page-settings.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${fonts}@/usr/share/fonts/truetype/dejavu"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # Debian's emcc cannot minify the page (its htmlmin call fails).
  -sMINIFY_HTML=0
  # The fetch transport hands answers to the program in memory it allocates.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString)
