"""British and American spellings of one word, paired from SCOWL's lists.

SCOWL keeps the words both spellings share in its english-words lists and the
words only one of them uses in american-words and british-words. A word of
the regional lists is paired with every word of any list that one regular
spelling correspondence (colour/color, recognise/recognize, centre/center,
catalogue/catalog, licence/license, travelled/traveled, programme/program,
judgement/judgment) or two of them (colourise/colorize) make of it.
"""
import os
import re

SIZES = (10, 20, 35, 40, 50, 55, 60, 70)
WORD = re.compile(r"[a-z]+\Z")

# (British, American) pieces; each is tried at every place it stands.
CORRESPONDENCES = (
    ("our", "or"),
    ("ise", "ize"), ("isi", "izi"), ("isa", "iza"),
    ("yse", "yze"), ("ysi", "yzi"),
    ("tre", "ter"), ("bre", "ber"), ("cre", "cer"), ("vre", "ver"),
    ("ogue", "og"),
    ("ence", "ense"),
    ("lle", "le"), ("lli", "li"), ("llo", "lo"), ("llu", "lu"),
    ("gement", "gment"),
    ("mme", "m"),
    ("ae", "e"), ("oe", "e"),
)


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return {w for w in f.read().split() if WORD.match(w)}


def read_scowl(folder):
    """{category: set of words} for english, american and british, sizes 10 to 70."""
    words = {}
    for category in ("english", "american", "british"):
        words[category] = set()
        for size in SIZES:
            words[category] |= read_list(os.path.join(folder, "%s-words.%d" % (category, size)))
    return words


def _respellings(word, swaps):
    out = set()
    for a, b in swaps:
        start = word.find(a)
        while start >= 0:
            out.add(word[:start] + b + word[start + len(a):])
            start = word.find(a, start + 1)
    return out


def spelling_pairs(scowl):
    """{word: set of its other spellings}, both ways round."""
    every = scowl["english"] | scowl["american"] | scowl["british"]
    swaps = CORRESPONDENCES + tuple((b, a) for a, b in CORRESPONDENCES)
    pairs = {}
    for word in scowl["american"] | scowl["british"]:
        once = _respellings(word, swaps)
        twice = set()
        for w in once:
            twice |= _respellings(w, swaps)
        for other in (once | twice) & every:
            if other != word:
                pairs.setdefault(word, set()).add(other)
                pairs.setdefault(other, set()).add(word)
    return pairs
