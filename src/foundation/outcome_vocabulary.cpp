#include "foundation/outcome_vocabulary.h"

#include <algorithm>
#include <array>

namespace vocab {

namespace {
// The stems by their first syllable, so each position of a word looks only at the few that begin
// there rather than at every stem.
constexpr auto kStemsByFirst = [] {
    std::array<StemEntry, std::size(kStems)> s{};
    std::copy(std::begin(kStems), std::end(kStems), s.begin());
    std::sort(s.begin(), s.end(), [](const StemEntry& a, const StemEntry& b) { return a.word[0] < b.word[0]; });
    return s;
}();
}  // namespace

std::span<const StemEntry> StemsBeginningWith(char16_t c) {
    const auto before = [](const StemEntry& s, char16_t x) { return s.word[0] < x; };
    const auto after = [](char16_t x, const StemEntry& s) { return x < s.word[0]; };
    const auto from = std::lower_bound(kStemsByFirst.begin(), kStemsByFirst.end(), c, before);
    const auto to = std::upper_bound(from, kStemsByFirst.end(), c, after);
    return {from, to};
}

}  // namespace vocab
