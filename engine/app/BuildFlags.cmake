# How the run was started (editor mode, development build). BuildFlags.h is header-only (two inline flags
# the application sets at start), so the target only carries the include path; link it to say you read it.
include_guard(GLOBAL)
add_library(engine_buildflags INTERFACE)
target_include_directories(engine_buildflags INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(engine_buildflags INTERFACE bw_options)
