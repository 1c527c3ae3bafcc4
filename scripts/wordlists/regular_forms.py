"""Regular forms of headwords that the program's suffix rules do not undo.

Each function gives (form, [base]) pairs; the build keeps a pair only when the
form is a real word (in SCOWL's lists) and the program grades it "other".
"""
import os

VOWELS = "aeiou"


def read_adjectives(wordnet_folder):
    """The lemmas of WordNet's index of adjectives that are one run of letters."""
    adjectives = set()
    with open(os.path.join(wordnet_folder, "index.adj"), encoding="latin-1") as f:
        for line in f:
            if not line.startswith(" "):
                lemma = line.split(" ", 1)[0]
                if lemma.isalpha() and lemma.islower():
                    adjectives.add(lemma)
    return adjectives


def _doubles_final(word):
    # big, hot, sad: one vowel between consonants at the end of a short word.
    return (len(word) >= 3 and word[-1] not in VOWELS + "wxy" and word[-2] in VOWELS
            and word[-3] not in VOWELS and sum(c in VOWELS for c in word) == 1)


def comparisons(adjective):
    """The comparative and superlative by the regular spelling: -y to -i,
    a doubled final consonant, a final -e."""
    a = adjective
    if a.endswith("e"):
        return [a + "r", a + "st"]
    if a.endswith("y") and len(a) > 2 and a[-2] not in VOWELS:
        return [a[:-1] + "ier", a[:-1] + "iest"]
    if _doubles_final(a):
        return [a + a[-1] + "er", a + a[-1] + "est"]
    return [a + "er", a + "est"]


def adverbs(adjective):
    """-ally of -ic, -bly/-ly of -ble/-le, -ily of -y."""
    a = adjective
    if a.endswith("ic"):
        return [a + "ally"]
    if a.endswith("le") and len(a) > 3 and a[-3] not in VOWELS:
        return [a[:-1] + "y"]
    if a.endswith("y") and len(a) > 2 and a[-2] not in VOWELS:
        return [a[:-1] + "ily"]
    return []


def plural(word):
    """The plural or third person by the regular spelling."""
    if word.endswith(("s", "x", "z", "ch", "sh")):
        return word + "es"
    if word.endswith("y") and len(word) > 1 and word[-2] not in VOWELS:
        return word[:-1] + "ies"
    return word + "s"


def adjective_forms(headwords, adjectives, make):
    """(form, [headword]) of each form that `make` (comparisons, adverbs)
    gives of an adjective headword."""
    return [(form, [h]) for h in sorted(headwords & adjectives) for form in make(h)]


def plurals_of_reached(real_words, graded):
    """(plural, [word]) for each real word that the rules reach from a
    headword (graded, not itself listed) whose plural is a real word. A word
    in -s is a plural or a third person already (laps, not lapse)."""
    pairs = []
    for w in sorted(real_words):
        if not w.endswith("s") and graded(w):
            p = plural(w)
            if p in real_words and p != w:
                pairs.append((p, [w]))
    return pairs
