#pragma once
// Assertions are for programmer errors only; bad data gets a logged message and a usable result instead.

#include <cstdio>
#include <cstdlib>

#define BW_ASSERT(cond, msg)                                                                   \
  do {                                                                                         \
    if (!(cond)) {                                                                             \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg); \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)
