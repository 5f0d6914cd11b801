#pragma once
// Whether this test program runs instrumented (AddressSanitizer) or under the
// ARM emulator, where processor times are several times those of a native,
// plain build. GCC names ASan with a macro, clang as a feature.

namespace qovi_test {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitized = true;
#else
constexpr bool kAddressSanitized = false;
#endif
#else
constexpr bool kAddressSanitized = false;
#endif

#if defined(__arm__)
constexpr bool kEmulated = true;
#else
constexpr bool kEmulated = false;
#endif

} // namespace qovi_test
