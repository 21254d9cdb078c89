// SPDX-License-Identifier: GPL-3.0-or-later
// Counting every heap allocation the benchmark process makes.
#pragma once

#include <cstdint>

namespace bench {

// How many blocks malloc, calloc, realloc, the aligned allocators and operator new have handed out
// since the process started.
std::uint64_t allocationCount();

} // namespace bench
