# How every target is compiled and linked: the CI build type, unity batches, ccache, mold, and
# precompiled headers. A target opts in to a precompiled header with one call, so adding or moving a
# folder touches nothing here.

# CI: what scripts/test and .ci/run build. Assertions stay on (no NDEBUG, and Qt's own Q_ASSERTs in
# its inline code), without debug info and with light optimisation, so it compiles fast and the
# tests still run at a fair speed. Benchmarks measure a Release build (scripts/build with
# ZUVO_BUILD_TYPE=Release builds into build-release).
# (Plain variables: project() has already made empty cache entries for a build type it does not know.)
set(CMAKE_CXX_FLAGS_CI "-O1 -UQT_NO_DEBUG")
set(CMAKE_C_FLAGS_CI "-O1")
# Imported packages ship optimised builds only; CI links those.
set(CMAKE_MAP_IMPORTED_CONFIG_CI RelWithDebInfo Release None "")

# Sources compile in batches, one translation unit per batch: most of a unit's time is the
# templates (Qt, QCoro, JSON) that every file instantiates again, and a batch does that once. Names
# in a file's anonymous namespace, and those its using-declarations bring into a namespace, must
# therefore differ from those of the other files of its target (or be the same function).
# CI batches sixteen files, which compile in a sixth less CPU time than as two batches of eight;
# other build types keep eight, so the Release code that the benchmarks measure stays as it was.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "CI")
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
else()
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# __FILE__ (Q_ASSERT, test failure lines) names files relative to the clone: a unity batch includes
# its sources by absolute path, and a clone in another folder would otherwise miss the cache.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/compiler_launcher.sh)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/compiler_launcher.sh)
endif()

# mold links App and each test program several times faster than ld.bfd.
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold ZUVO_HAVE_MOLD)
  if(ZUVO_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# Headers that at least half the translation units parse. GCC still instantiates, in every unit,
# the templates that a precompiled header's inline code uses, so rarely used heavy headers (Qt Test,
# GoogleMock, QML, networking) stay out.
set(ZUVO_PCH_STD <algorithm> <chrono> <functional> <map> <memory> <optional> <stdexcept> <string>
                 <string_view> <utility> <vector>)
set(ZUVO_PCH_QT <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QRegularExpression>
                <QSet> <QString> <QStringList> <QUrl> <QVariant> <QVariantList> <QVariantMap>)
set(ZUVO_PCH_QCORO <QCoroTask>)
set(ZUVO_PCH_JSON <nlohmann/json.hpp>)
set(ZUVO_PCH_GTEST <gtest/gtest.h> <QDir> <QFile>)

# zuvo_precompile_headers(<target> [QT] [QCORO] [JSON] [GTEST] [MOCS]): one precompiled header of
# the standard library and the named sets, which the target must link. MOCS: the target's headers
# declare its QObject classes, so AUTOMOC's mocs_compilation.cpp uses the header too (see below).
function(zuvo_precompile_headers target)
  set(headers ${ZUVO_PCH_STD})
  set(mocs OFF)
  foreach(set ${ARGN})
    if(set STREQUAL MOCS)
      set(mocs ON)
    else()
      list(APPEND headers ${ZUVO_PCH_${set}})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(NOT mocs)
    zuvo_mocs_without_pch(${target})
  endif()
endfunction()

# zuvo_mocs_without_pch(<target>): AUTOMOC's mocs_compilation.cpp of the target compiles without the
# precompiled header. Outside App it holds nothing (a .cpp's own QObject class includes its .moc),
# and loading a header of some 180 MB for an empty file costs about 4 s of CPU, in fifty targets.
function(zuvo_mocs_without_pch target)
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
