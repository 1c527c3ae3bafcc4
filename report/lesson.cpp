/*
 * Builds a lesson from the graded words in one pass and two sorts. The pass drops what the reader
 * is taken to know, gives each remaining form a rung and a headword, and gathers the forms by
 * headword. The sorts then put words and forms in their final order, after which each word gets
 * the range of its forms. A form holds a class and a place, not text, so the accessors look up its
 * spelling and count in the graded words.
 */
#include "report/lesson.h"

#include <algorithm>
#include <unordered_map>

#include "report/headwords.h"

// `k` must be below w.forms: it isn't checked, and a larger one reaches into the next word's
// forms.
std::string_view Lesson::form(const LessonWord& w, size_t k) const { return formAt(w.firstForm + k); }

uint64_t Lesson::formCount(const LessonWord& w, size_t k) const {
    const Form& f = m_forms[w.firstForm + k];
    return m_graded->count(f.wordClass, f.place);
}

std::string_view Lesson::formAt(size_t place) const {
    const Form& f = m_forms[place];
    return m_graded->word(f.wordClass, f.place);
}

void Lesson::setSentence(size_t k, std::string_view sentence, size_t markAt, size_t markSize) {
    LessonWord& w = words[k];
    // The offset is taken before the append. An offset stays right when m_sentences grows and
    // moves, as a stored view would not.
    w.sentenceAt = m_sentences.size();
    w.sentenceSize = static_cast<uint32_t>(sentence.size());
    w.markAt = static_cast<uint32_t>(markAt);
    w.markSize = static_cast<uint32_t>(markSize);
    m_sentences.append(sentence);
}

size_t Lesson::withoutGloss() const {
    size_t none = 0;
    for (const LessonWord& w : words) none += w.gloss().empty();
    return none;
}

Lesson lessonOf(const GradedWords& graded, const SortedStringList& level6List, const ReportReader* reader) {
    Lesson lesson;
    lesson.m_graded = &graded;
    // A ladder that is set implies a reader that is set, which is why reader->families is read
    // below without a test of its own.
    const Ladder* ladder = reader && reader->ladder && reader->ladder->loaded() ? reader->ladder : nullptr;
    lesson.laddered = ladder != nullptr;
    lesson.reader = reader ? reader->reader : kDefaultReader;
    // Each form taught goes under its headword, a view of the dictionary,
    // of the level-6 list or of the graded words: no word is copied.
    std::unordered_map<std::string_view, uint32_t> byHeadword;
    // An upper bound, since a form adds at most one word.
    size_t words = graded.size(kLevel4) + graded.size(kLevel6) + graded.size(kOther);
    byHeadword.reserve(words);
    lesson.words.reserve(words);
    lesson.m_forms.reserve(words);
    for (int c : {kLevel4, kLevel6, kOther}) {
        for (size_t k = 0; k < graded.size(c); ++k) {
            if (c == kOther && graded.name(k)) continue;  // known to every reader
            std::string_view word = graded.word(c, k);
            if (knownToClass(reader, word)) continue;  // the class's own
            Rung rung = c == kLevel4 ? Rung::Cet4 : c == kLevel6 ? Rung::Cet6 : Rung::BeyondGre;
            const LadderEntry* entry = ladder ? ladder->find(word) : nullptr;
            // The dictionary can only lower the rung the lists gave: a level-6 word it puts at
            // Senior becomes Senior, one it puts at Gre stays Cet6.
            if (entry && entry->rung < rung) rung = entry->rung;
            if (rung == Rung::BeyondGre && ladder && reader->families) {
                // A word on no rung takes its family base's (ladderPlace).
                std::string_view family = entry ? entry->family : ladder->familyOf(word);
                if (!family.empty()) rung = ladder->familyRung(family);
            }
            if (rung <= lesson.reader) continue;
            std::string_view headword = entry                ? entry->headword
                                        : c == kLevel6       ? level6Headword(word, level6List)
                                        : c == kOther        ? graded.otherHeadword(k)
                                                             : word;
            // The index offered is that of the word about to be pushed; if the headword is already
            // there, emplace keeps the old index and the form joins that word.
            auto found = byHeadword.emplace(headword, static_cast<uint32_t>(lesson.words.size()));
            if (found.second) {
                LessonWord w;
                w.headword = headword;
                // A headword of the dictionary has its entry, whichever form reached it.
                // (find() asked the word itself first: a word that is its own headword has none.)
                w.entry = entry ? entry : ladder && headword != word ? ladder->findHeadword(headword) : nullptr;
                lesson.words.push_back(w);
            }
            LessonWord& w = lesson.words[found.first->second];
            w.rung = std::min(w.rung, rung);
            // Forms skipped above as known add nothing here, so the count may be lower than the
            // headword's total in the text.
            w.count += graded.count(c, k);
            lesson.m_forms.push_back({found.first->second, static_cast<uint8_t>(c), static_cast<uint32_t>(k)});
        }
    }
    // The words the most frequent first (then the lower rung, then by
    // headword); each one's forms together, the most frequent first.
    std::vector<uint32_t> order(lesson.words.size());
    for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    // Headwords are distinct, being the map's keys, so no two words tie and the order is the same
    // on every run.
    std::sort(order.begin(), order.end(), [&lesson](uint32_t a, uint32_t b) {
        const LessonWord &wa = lesson.words[a], &wb = lesson.words[b];
        if (wa.count != wb.count) return wa.count > wb.count;
        if (wa.rung != wb.rung) return wa.rung < wb.rung;
        return wa.headword < wb.headword;
    });
    // The inverse of `order`, old place to new. Counts 2, 9, 5 give order {1, 2, 0} and placeOf
    // {2, 0, 1}: a form of old word 0 now names word 2.
    std::vector<uint32_t> placeOf(order.size());
    std::vector<LessonWord> sorted;
    sorted.reserve(order.size());
    for (uint32_t k = 0; k < order.size(); ++k) {
        placeOf[order[k]] = k;
        sorted.push_back(lesson.words[order[k]]);
    }
    lesson.words.swap(sorted);
    // This has to come before the forms are sorted, as that sort groups them by the word's new
    // place.
    for (Lesson::Form& f : lesson.m_forms) f.word = placeOf[f.word];
    // Of equal counts by class, then in byte order (the order of the places).
    std::vector<uint64_t> counts;
    counts.reserve(lesson.m_forms.size());
    for (const Lesson::Form& f : lesson.m_forms) counts.push_back(graded.count(f.wordClass, f.place));
    std::vector<uint32_t> byWord(lesson.m_forms.size());
    for (uint32_t k = 0; k < byWord.size(); ++k) byWord[k] = k;
    const std::vector<Lesson::Form>& forms = lesson.m_forms;
    std::sort(byWord.begin(), byWord.end(), [&forms, &counts](uint32_t x, uint32_t y) {
        const Lesson::Form &a = forms[x], &b = forms[y];
        if (a.word != b.word) return a.word < b.word;
        if (counts[x] != counts[y]) return counts[x] > counts[y];
        return a.wordClass != b.wordClass ? a.wordClass < b.wordClass : a.place < b.place;
    });
    std::vector<Lesson::Form> sortedForms;
    sortedForms.reserve(forms.size());
    for (uint32_t k : byWord) sortedForms.push_back(forms[k]);
    lesson.m_forms.swap(sortedForms);
    // The forms of a word now lie side by side, so the first one met sets firstForm and the others
    // only raise the number.
    for (uint32_t k = 0; k < lesson.m_forms.size(); ++k) {
        LessonWord& w = lesson.words[lesson.m_forms[k].word];
        if (w.forms++ == 0) w.firstForm = k;
    }
    return lesson;
}

std::string lessonBandName(uint8_t band) { return band == kOffList ? "词频表外" : bandName(band); }
