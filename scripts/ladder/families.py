"""Word families: a word on no rung that is a listed word with a regular,
transparent affix, or a closed compound of two listed words, takes its base's
rung (laziness of lazy, inconvenient of convenient, bedroom of bed and room).

A decomposition only looks like a family until its meaning says so: business
is busy + -ness by its letters, pigment pig + -ment, carpet car + pet. So a
family is kept only when the word's Chinese translation shares a sense
character with its base's (with each of its two words' for a compound):
laziness 懒惰 and lazy 懒惰的 do, business 商业 and busy 忙的 do not. Characters
that only mark a part of speech or a grammatical form (的, 地, 性, 化, 者, 不,
…) share nothing. data/README.md lists the false families this keeps out.
"""
import re

# Prefixes, each with the letters its base may begin with (None: any).
PREFIXES = (
    ("under", None), ("over", None), ("non", None), ("dis", None), ("un", None), ("re", None),
    ("im", "bmp"), ("il", "l"), ("ir", "r"), ("in", "acdefghijknoqstuvwxyz"),
)

# Suffixes, each with how its base may end before it: "" as it is, "e" a
# final e restored, "y" a y that became i, "2" a doubled final letter undone,
# and endings replaced ("il>le": ability of able).
SUFFIXES = (
    ("ness", ("", "y")),
    ("ment", ("", "y")),
    ("ship", ("",)),
    ("hood", ("", "y")),
    ("less", ("", "y")),
    ("ful", ("", "y")),
    ("ation", ("", "e", "ate", "ific>ify", "iz>ize", "is>ise")),
    ("ity", ("", "e", "il>le", "ic>ic")),
    ("able", ("", "e", "y", "2")),
    ("ible", ("", "e")),
    ("ist", ("", "e", "y", "o")),
    ("ism", ("", "e", "y")),
    ("ise", ("", "e", "y")),
    ("ize", ("", "e", "y")),
    ("al", ("", "e", "y")),
    ("er", ("", "e", "y", "2")),
    ("or", ("", "e")),
    ("ly", ("", "y", "le", "ical>ic")),
)

# A base or a compound's word has at least this many letters; a base
# before a suffix that often ends a word that is no family (offal, not off +
# -al; tenor, not ten + -or) at least LONGER.
SHORTEST = 3
LONGER = 4
PLAIN_SUFFIXES = ("ness", "ment", "ship", "hood", "less", "ful")
# Words that are suffixes too are no compound's second word (abruption is
# not abrupt + ion, equipage not equip + age).
SUFFIX_WORDS = {"ion", "age", "ant", "ate", "ally", "ism", "ist", "ship", "hood", "ment", "ness"}

CJK = re.compile(r"[\u4e00-\u9fff]")
# Characters that say how a word is used, not what it means.
FORM_CHARACTERS = set("的地得之者性化式型状态物人家员师学们子儿个种使被可能不非无未反过去现在分词复数形比较级最"
                      "名姓氏音译一")
# Lines that name a person or a place ("(Pigment)人名"), and ECDICT's notes
# on a form ("lazy的比较级"), say nothing of the sense.
FIELD_MARK = re.compile(r"\[[^\]]*\]")
NAME_LINE = re.compile(r"人名|地名|姓氏|的(过去|现在|复数|比较|最高|第三)")


def sense_characters(translation, lines=None):
    """The characters of a translation that carry its sense: Chinese
    characters of its lines (of its first `lines` only, where given), but
    those marked [网络] and those that name a person or place, the form
    characters left out."""
    chars = set()
    for line in translation.split("\\n")[:lines]:
        line = line.strip()
        if line.startswith("[网络]") or NAME_LINE.search(line):
            continue
        # A field's mark ([医], [计]) is no sense.
        chars |= set(CJK.findall(FIELD_MARK.sub("", line)))
    return chars - FORM_CHARACTERS


def _bases(stem, ways):
    out = []
    for way in ways:
        if way == "":
            out.append(stem)
        elif way == "e":
            out.append(stem + "e")
        elif way == "y":
            if stem.endswith("i"):
                out.append(stem[:-1] + "y")
            elif not stem.endswith("y"):
                out.append(stem + "y")
        elif way == "o":
            out.append(stem + "o")
        elif way == "2":
            if len(stem) >= 2 and stem[-1] == stem[-2]:
                out.append(stem[:-1])
        elif way == "ate":
            out.append(stem + "ate")
        elif way == "le":
            if stem.endswith("b") or stem.endswith("p"):
                out.append(stem + "le")
        else:
            old, new = way.split(">")
            if stem.endswith(old):
                out.append(stem[: -len(old)] + new)
    return [b for b in out if len(b) >= SHORTEST]


def decompositions(word):
    """Every reading of the word as a base with one affix, in the order they
    are tried: ("prefix", "un", base), ("suffix", "ness", base)."""
    out = []
    for prefix, starts in PREFIXES:
        base = word[len(prefix):]
        if word.startswith(prefix) and len(base) >= SHORTEST and (starts is None or base[0] in starts):
            out.append(("prefix", prefix, base))
    for suffix, ways in SUFFIXES:
        if word.endswith(suffix):
            shortest = SHORTEST if suffix in PLAIN_SUFFIXES else LONGER
            for base in _bases(word[: -len(suffix)], ways):
                if len(base) >= shortest:
                    out.append(("suffix", suffix, base))
    return out


def compounds(word):
    """The readings of the word as two words of SHORTEST letters or more."""
    return [(word[:k], word[k:]) for k in range(SHORTEST, len(word) - SHORTEST + 1)
            if word[k:] not in SUFFIX_WORDS]


def family_of(word, headword_rung, translation, families=None):
    """The word's family base: a headword, or two of them space-separated (a
    compound), whose rung it takes; None when it has none. `headword_rung(w)`
    is the rung of a headword on a rung, else None; `translation(w)` is
    ECDICT's Chinese translation of a word, or "". A base may be a shorter
    word of `families` (regretfully of regretful, of regret): the word then
    has that word's base."""
    families = families or {}
    own = sense_characters(translation(word))
    if not own:
        return None
    for kind, affix, base in decompositions(word):
        if (headword_rung(base) is not None or base in families) and own & sense_characters(translation(base)):
            return families.get(base, base)
    # A compound is transparent when the senses of both its words are in
    # its own (seawater 海水: sea 海, water 水); hotbed 温床 is not hot + bed.
    # Each word's first sense line: a later line shares a character by chance
    # more often (misspeak 讲错 is not peak's 到达最高点).
    for first, second in compounds(word):
        if headword_rung(first) is None or headword_rung(second) is None:
            continue
        if own & sense_characters(translation(first), 1) and own & sense_characters(translation(second), 1):
            return first + " " + second
    return None
