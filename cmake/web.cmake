# The web build's side of CMakeLists.txt (configured by scripts/web under emcmake): the prefix's static
# libraries under the names the desktop's packages give them, and the page the game is linked into.

# A static SDL2 and SDL2_ttf install export only their "-static" targets.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static")
  list(GET pair 0 wanted)
  list(GET pair 1 found)
  if(NOT TARGET ${wanted})
    add_library(${wanted} INTERFACE IMPORTED)
    target_link_libraries(${wanted} INTERFACE ${found})
  endif()
endforeach()

# Emscripten's own OpenAL, on Web Audio.
add_library(sledrun_web_openal INTERFACE)
target_link_options(sledrun_web_openal INTERFACE -lopenal)
set(sledrun_openal sledrun_web_openal)
set(sledrun_threads "")

# libc++ 13 has coroutines only as <experimental/coroutine>: web/include holds the header that names
# them as the standard does (and clang's warning that the experimental header is deprecated is quiet).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# CLI11 reports a bad command line by throwing; only the options parser needs the exceptions.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/options.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)

# The interface fonts, cut down to the characters of web/font-chars.txt (every wording of the game in
# both languages, checked by a test): two whole faces would be a third of the download.
find_program(SLEDRUN_PYFTSUBSET pyftsubset REQUIRED)
set(sledrun_font_dir /usr/share/fonts/truetype/dejavu)
set(sledrun_web_fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
  set(out ${CMAKE_BINARY_DIR}/fonts/${face}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${SLEDRUN_PYFTSUBSET} ${sledrun_font_dir}/${face}.ttf --text-file=${CMAKE_SOURCE_DIR}/web/font-chars.txt
            --output-file=${out} --layout-features=kern,liga --no-hinting --desubroutinize --name-IDs=
            --drop-tables+=FFTM
    DEPENDS ${sledrun_font_dir}/${face}.ttf ${CMAKE_SOURCE_DIR}/web/font-chars.txt VERBATIM)
  list(APPEND sledrun_web_fonts ${out})
endforeach()
add_custom_target(sledrun_web_fonts DEPENDS ${sledrun_web_fonts})

function(sledrun_web_page target)
  add_dependencies(${target} sledrun_web_fonts)
  set(pre ${CMAKE_SOURCE_DIR}/web/shell.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre} ${sledrun_web_fonts})
  target_link_options(${target} PRIVATE
    -fexceptions
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1
    # SDL's renderer uses no WebGL extension, and enabling every one the browser offers is two waits
    # on the GPU process each (about 60 before the first frame).
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall','HEAPF32']"
    "-sEXPORTED_FUNCTIONS=['_main','_sledrun_back','_sledrun_pause_if_riding','_sledrun_locate','_malloc','_free']"
    --pre-js ${pre}
    # The fonts where the desktop build finds Debian's: the game's code is the same on both.
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${sledrun_font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${sledrun_font_dir}/DejaVuSans-Bold.ttf")
  # Our own page, beside what the link writes (Emscripten's page generator is not used).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html)
endfunction()
