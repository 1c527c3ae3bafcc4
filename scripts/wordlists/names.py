"""Which words of a text are names, by the rule of the profile report.

A word the lists grade "other" is a name when it is written with a capital
first letter wherever it stands in the text, and it either stands capitalised
inside a sentence at least once or is a name of SCOWL's upper-case and
proper-name lists. A common word that only ever starts a sentence or a line
("Meticulous care ...") is not a name.
"""
import os
import re

TOKEN = re.compile(rb"[A-Za-z]+")
# Skipped when looking back for the end of the sentence before a word.
OPENERS = b" \t\"'([{*_-"
ENDS = b".!?:"


def read_names(scowl_folder):
    names = set()
    for file in sorted(os.listdir(scowl_folder)):
        if file.startswith(("english-upper.", "english-proper-names.")):
            with open(os.path.join(scowl_folder, file), encoding="utf-8") as f:
                names.update(w.lower() for w in f.read().split() if w.isalpha() and w.isascii())
    return names


def starts_sentence(data, start):
    """Whether the word at `start` begins the text, a line, or a sentence."""
    k = start - 1
    while k >= 0 and data[k] in OPENERS:
        k -= 1
    return k < 0 or data[k] in b"\r\n" or data[k] in ENDS


def names_of(data, is_other, listed_names):
    """The lower-case words of `data` (bytes) that are names."""
    always_capital = {}
    inside = set()
    for m in TOKEN.finditer(data):
        word = m.group().decode("ascii")
        lower = word.lower()
        if not is_other(lower):
            continue
        capital = word[0].isupper()
        always_capital[lower] = always_capital.get(lower, True) and capital
        if capital and not starts_sentence(data, m.start()):
            inside.add(lower)
    return {w for w, capital in always_capital.items() if capital and (w in inside or w in listed_names)}
