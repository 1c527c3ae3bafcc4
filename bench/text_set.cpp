#include "bench/text_set.h"

#include <cmath>
#include <cstdio>

#include "bench/corpus.h"

namespace {

// Sizes spread over two orders of magnitude, evenly on a log scale, and the
// first text a fiftieth of the whole; they add up to `total` exactly.
std::vector<uint64_t> textSizes(uint64_t count, uint64_t total) {
    std::vector<uint64_t> sizes(count, 0);
    if (!count) return sizes;
    CorpusRandom random(0x6c65786f72696e14ull);
    std::vector<double> weights(count);
    double sum = 0;
    for (uint64_t i = 1; i < count; ++i) {
        weights[i] = std::exp(std::log(100.0) * static_cast<double>(random.below(1 << 20)) / (1 << 20));
        sum += weights[i];
    }
    uint64_t large = count > 1 ? total / 50 : total;
    sizes[0] = large;
    uint64_t left = total - large;
    uint64_t given = 0;
    for (uint64_t i = 1; i < count; ++i) {
        sizes[i] = static_cast<uint64_t>(static_cast<double>(left) * weights[i] / sum);
        given += sizes[i];
    }
    if (count > 1) sizes[count - 1] += left - given;
    return sizes;
}

}  // namespace

bool writeTextSet(uint64_t count, uint64_t total, const std::string& folder,
                  const std::vector<std::string>& proseSources) {
    ProseCorpus prose;
    if (!prose.load(proseSources)) return false;
    // A smaller vocabulary than the single-text corpus's: one text of a set
    // is an article, not a dictionary.
    SyntheticEnglishCorpus english(50000);
    GbkChineseCorpus gbk;
    std::vector<uint64_t> sizes = textSizes(count, total);
    for (uint64_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/text-%05llu.txt", static_cast<unsigned long long>(i));
        std::string path = folder + name;
        bool written;
        switch (i % 10) {
            case 7:
            case 8: written = writeCorpus(english, sizes[i], path.c_str()); break;
            case 9: written = writeCorpus(gbk, sizes[i], path.c_str()); break;
            default: written = writeCorpus(prose, sizes[i], path.c_str());
        }
        if (!written) return false;
    }
    return true;
}
