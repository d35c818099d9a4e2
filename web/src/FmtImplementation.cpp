// The desktop links Debian's compiled {fmt}; the browser build compiles its implementation
// here, once. Built header-only instead, every source (every batch of sources) that formats
// text compiled the whole of it again: about a seventh of the browser build's time.

#include <fmt/format-inl.h>

FMT_BEGIN_NAMESPACE
namespace detail {

// What {fmt}'s headers declare and leave to the compiled library: the shortest decimal form of
// a float, the locale's separators, and the formatting loop itself, for char.
template auto dragonbox::to_decimal(float x) noexcept -> dragonbox::decimal_fp<float>;
template auto dragonbox::to_decimal(double x) noexcept -> dragonbox::decimal_fp<double>;
template locale_ref::locale_ref(const std::locale& loc);
template auto locale_ref::get<std::locale>() const -> std::locale;
template auto thousands_sep_impl(locale_ref) -> thousands_sep_result<char>;
template auto decimal_point_impl(locale_ref) -> char;
template void buffer<char>::append(const char*, const char*);
template void vformat_to(buffer<char>&, string_view, basic_format_args<FMT_BUFFER_CONTEXT(char)>,
                         locale_ref);

} // namespace detail
FMT_END_NAMESPACE
