#pragma once
// KV_SANS_LIMITE_MEMOIRE is defined where a test may not hold the address space of its
// process (RLIMIT_AS): under a sanitizer, whose shadow memory needs far more than any
// such limit, and off Linux.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define KV_SANS_LIMITE_MEMOIRE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__linux__)
#define KV_SANS_LIMITE_MEMOIRE 1
#endif
