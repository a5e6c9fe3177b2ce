# The browser build's libraries, under the names the desktop's packages give them. SDL2, SDL2_ttf,
# SDL2_image and rlottie come from the prefix that web/build-deps builds from Debian's sources; the header-only
# libraries from its include folder (only those: /usr/include would put glibc's headers before emscripten's
# libc), and simdjson from the single-file source of its Debian source package.
set(NARRATIVE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "What web/build-deps built")
set(web_include "${NARRATIVE_WEB_DEPS}/include")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image's package asks for libjpeg and libpng even when stb_image decodes them.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
add_library(SDL2_image::SDL2_image ALIAS SDL2_image::SDL2_image-static)

add_library(narrative_web_headers INTERFACE)
target_include_directories(narrative_web_headers SYSTEM INTERFACE "${web_include}")
add_library(fmt::fmt ALIAS narrative_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS narrative_web_headers)
add_library(msgpackc-cxx ALIAS narrative_web_headers)
add_library(narrative_web_spdlog INTERFACE)
# Debian's spdlog already takes fmt from outside; both are compiled where they are used.
target_compile_definitions(narrative_web_spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
target_link_libraries(narrative_web_spdlog INTERFACE narrative_web_headers)
add_library(spdlog::spdlog ALIAS narrative_web_spdlog)
# No threads in the browser: the job queue runs its jobs on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# simdjson picks its portable kernel on wasm32; its own code is not ours to hold to our warnings.
add_library(narrative_web_simdjson STATIC "${web_include}/simdjson.cpp")
target_include_directories(narrative_web_simdjson SYSTEM PUBLIC "${web_include}")
target_compile_options(narrative_web_simdjson PRIVATE -w)
add_library(simdjson::simdjson ALIAS narrative_web_simdjson)

# rlottie's package passes its shared library's linker script and --no-undefined on, which wasm-ld refuses
# and a static library does not need.
find_package(rlottie CONFIG REQUIRED)
set_target_properties(rlottie::rlottie PROPERTIES INTERFACE_LINK_LIBRARIES "")
