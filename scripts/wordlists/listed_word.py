"""The program's lemmatizing lookup, step for step, for the scripts that build
and measure the word lists.

A word is listed when a list holds the word or one of the candidate base forms
that the suffix rules make from its last letters. `candidates` gives them in
the order in which the program looks them up; the program stops at the first
one that the list holds, which changes the time it takes, not the answer.
"""


def _cut(form, k):
    # The last k letters go; a form of k letters or fewer stays as it is.
    return form[:-k] if len(form) > k else form


def _doubled(form):
    return len(form) >= 2 and form[-1] == form[-2]


def candidates(word):
    """The word and its candidate base forms, in lookup order (repeats kept)."""
    c = word
    out = [c]
    if c.endswith("s"):  # plurals and third persons: s, es, ies, ves
        c = _cut(c, 1)
        out.append(c)
        if not c.endswith("e"):
            return out
        c = _cut(c, 1)
        out.append(c)
        if c.endswith("i"):
            out.append(c[:-1] + "y")
        elif c.endswith("v"):
            c = c[:-1] + "f"
            out += [c, c + "e"]
        return out
    if c.endswith("ly"):  # adverbs
        c = _cut(c, 1)
        out.append(c)
        if c.endswith("l"):
            c = _cut(c, 1)
            out.append(c)
        if c.endswith("i"):
            c = c[:-1] + "y"
            out += [c, c + "e"]
        return out
    if c.endswith(("ed", "er", "or")):
        c = _cut(c, 1)
        out.append(c)
        if c.endswith("o"):  # an "or" word goes on in its "er" form
            c = c[:-1] + "e"
            out.append(c)
        c = _cut(c, 1)
        out.append(c)
        if _doubled(c):
            out.append(_cut(c, 1))
        return out
    if c.endswith("ing"):
        c = _cut(c, 3)
        out.append(c)
        if _doubled(c):
            c = _cut(c, 1)
            out.append(c)
        if c.endswith("y"):
            c = c[:-1] + "i"
            out.append(c)
        out.append(c + "e")
        return out
    return out


def is_listed(word, entries):
    return any(c in entries for c in candidates(word))


def grade(word, level4, level6):
    """4, 6 or 0 (other), asking the level-4 list first, as the grading pass does."""
    if is_listed(word, level4):
        return 4
    if is_listed(word, level6):
        return 6
    return 0


# Every ending a word can carry beyond the part it shares with one of its
# candidates; "+" stands for the repeated last letter of that part.
_TAILS = ("", "s", "es", "ies", "ves", "y", "ly", "ily", "d", "r", "ed", "er",
          "or", "ing", "ying", "yying", "+ed", "+er", "+or", "+ing")


def reaching_words(entry):
    """Every word whose candidates include `entry`: the words an entry lists.

    A candidate keeps all of its word but the last three letters at most,
    changed in its last two at most, so each such word is one of the entry's
    first letters followed by one of the tails above; the candidates decide.
    """
    found = set()
    for keep in range(max(len(entry) - 2, 0), len(entry) + 1):
        stem = entry[:keep]
        for tail in _TAILS:
            if tail.startswith("+"):
                if not stem:
                    continue
                tail = stem[-1] + tail[1:]
            word = stem + tail
            if word and entry in candidates(word):
                found.add(word)
    if entry == "inge":  # "ing" cuts to itself and then takes the "e"
        found.add("ing")
    return found
