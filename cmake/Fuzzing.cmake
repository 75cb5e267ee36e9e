# libFuzzer targets. Configure a build of their own with clang:
#   cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZELK_FUZZ=ON
#   cmake --build build-fuzz --target zelk_fuzzers
# Everything in that build gets libFuzzer's coverage instrumentation,
# AddressSanitizer and UndefinedBehaviorSanitizer. scripts/fuzz.sh builds and
# runs every fuzzer listed in <build>/fuzzers.txt: in the test command a
# replay of its committed corpus and a fixed number of runs from a fixed
# seed, with --explore for a bounded time from any seed.
option(ZELK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(ZELK_FUZZ_MANIFEST "${CMAKE_BINARY_DIR}/fuzzers.txt")

if(ZELK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZELK_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    if(ZELK_SANITIZE)
        message(FATAL_ERROR "ZELK_FUZZ brings its own sanitizers; leave ZELK_SANITIZE off")
    endif()

    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    add_custom_target(zelk_fuzzers)
    file(WRITE "${ZELK_FUZZ_MANIFEST}" "")
endif()

# The test command's number of runs for a fuzzer that names none: short
# enough for a target that loads the plug-in for every input.
set(ZELK_FUZZ_DEFAULT_RUNS 20000)

# zelk_add_fuzzer(name SOURCES ... CORPUS dir [LIBS ...] [DICT file] [RUNS n] [ARGS ...])
# A fuzzer: SOURCES define LLVMFuzzerTestOneInput (libFuzzer's main is
# linked in). CORPUS is the folder of inputs kept in the repository: seeds
# and every input that once broke the parser, each replayed on its own by the
# test command before it fuzzes; it is only read, new inputs go to the build
# folder. DICT is an optional libFuzzer dictionary. RUNS is how many inputs
# the test command's fixed run tries (ZELK_FUZZ_DEFAULT_RUNS when not given;
# keep the run to a few minutes), ARGS further libFuzzer options (e.g.
# -max_len=4096). Without ZELK_FUZZ this does nothing, so fuzzers can live
# beside the tests.
function(zelk_add_fuzzer name)
    if(NOT ZELK_FUZZ)
        return()
    endif()

    cmake_parse_arguments(ARG "" "CORPUS;DICT;RUNS" "SOURCES;LIBS;ARGS" ${ARGN})
    if(NOT ARG_SOURCES OR NOT ARG_CORPUS)
        message(FATAL_ERROR "zelk_add_fuzzer(${name}) needs SOURCES and CORPUS")
    endif()

    get_filename_component(corpus "${ARG_CORPUS}" ABSOLUTE)
    if(NOT IS_DIRECTORY "${corpus}")
        message(FATAL_ERROR "zelk_add_fuzzer(${name}): no seed corpus at ${corpus}")
    endif()
    set(runs ${ZELK_FUZZ_DEFAULT_RUNS})
    if(ARG_RUNS)
        set(runs ${ARG_RUNS})
    endif()
    # "-" for none: the manifest's fields are tab-separated, and the shell's
    # read folds an empty field between two tabs into its neighbour.
    set(dict "-")
    if(ARG_DICT)
        get_filename_component(dict "${ARG_DICT}" ABSOLUTE)
    endif()

    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
    zelk_enable_warnings(${name})
    add_dependencies(zelk_fuzzers ${name})

    # One line per fuzzer: name, binary, corpus, dictionary, runs, options.
    string(JOIN " " args ${ARG_ARGS})
    file(APPEND "${ZELK_FUZZ_MANIFEST}"
         "${name}\t${CMAKE_BINARY_DIR}/fuzzers/${name}\t${corpus}\t${dict}\t${runs}\t${args}\n")
endfunction()
