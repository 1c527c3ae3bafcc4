#!/usr/bin/env python3
"""How many words of a text the lists grade "other" although WordNet knows
them as a form of a syllabus headword (was, children, largest).

  measure.py TEXT...                  with the shipped lists, data/Grade_*.txt
  measure.py --headwords-only TEXT... with the syllabus headwords alone

A word is a run of ASCII letters, lowered, graded as the program grades it.
Its WordNet bases are those of WordNet's own base-form search: the exception
lists, and the regular endings (noun s, ses, xes, zes, ches, shes, men, ies;
verb s, ies, es, ed, ing; adjective er, est) where the base is a WordNet
lemma. The lemmas come from the installed WordNet (Debian's wordnet-base).
"""
import argparse
import os
import re
import sys

from listed_word import grade

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RULES = {
    "noun": (("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"),
             ("shes", "sh"), ("men", "man"), ("ies", "y")),
    "verb": (("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
             ("ing", "e"), ("ing", "")),
    "adj": (("er", ""), ("est", ""), ("er", "e"), ("est", "e")),
    "adv": (),
}


def read_words(path):
    with open(path, encoding="ascii") as f:
        return set(f.read().split())


def read_wordnet(folder):
    lemmas, exceptions = {}, {}
    for pos in RULES:
        with open(os.path.join(folder, "index." + pos), encoding="latin-1") as f:
            lemmas[pos] = {line.split(" ", 1)[0] for line in f if not line.startswith(" ")}
        exc = os.path.join(ROOT, "data", "sources", "wordnet", pos + ".exc")
        with open(exc, encoding="ascii") as f:
            exceptions[pos] = {}
            for line in f:
                form, *bases = line.split()
                exceptions[pos].setdefault(form, []).extend(bases)
    return lemmas, exceptions


def wordnet_bases(word, lemmas, exceptions):
    bases = set()
    for pos, rules in RULES.items():
        bases.update(exceptions[pos].get(word, ()))
        for ending, replacement in rules:
            if word.endswith(ending):
                base = word[: len(word) - len(ending)] + replacement
                if base in lemmas[pos]:
                    bases.add(base)
    bases.discard(word)
    return bases


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("texts", nargs="+")
    parser.add_argument("--headwords-only", action="store_true",
                        help="grade with the syllabus headwords alone")
    parser.add_argument("--wordnet", default="/usr/share/wordnet", help="WordNet's dict folder")
    parser.add_argument("--show", type=int, default=0, help="list the N most frequent such words")
    parser.add_argument("--at-most", type=float, metavar="PERCENT",
                        help="fail when a text has a larger share of such words")
    args = parser.parse_args()

    syllabus = os.path.join(ROOT, "data", "sources", "syllabus")
    headwords = read_words(os.path.join(syllabus, "Grade_4.txt")) | read_words(os.path.join(syllabus, "Grade_6.txt"))
    lists = syllabus if args.headwords_only else os.path.join(ROOT, "data")
    level4 = read_words(os.path.join(lists, "Grade_4.txt"))
    level6 = read_words(os.path.join(lists, "Grade_6.txt"))
    lemmas, exceptions = read_wordnet(args.wordnet)

    too_many = False
    for path in args.texts:
        with open(path, "rb") as f:
            counts = {}
            for word in re.findall(rb"[A-Za-z]+", f.read()):
                word = word.decode("ascii").lower()
                counts[word] = counts.get(word, 0) + 1
        tokens = sum(counts.values())
        other = missed = 0
        misses = {}
        for word, n in counts.items():
            if grade(word, level4, level6):
                continue
            other += n
            if wordnet_bases(word, lemmas, exceptions) & headwords:
                missed += n
                misses[word] = n
        print("%s: %d words, %d other (%.2f%%), %d of them forms of a headword: %.3f%% of all words, %.1f%% of the other"
              % (os.path.basename(path), tokens, other, 100.0 * other / max(tokens, 1), missed,
                 100.0 * missed / max(tokens, 1), 100.0 * missed / max(other, 1)))
        for word, n in sorted(misses.items(), key=lambda p: (-p[1], p[0]))[: args.show]:
            print("  %6d %s -> %s" % (n, word, " ".join(sorted(wordnet_bases(word, lemmas, exceptions) & headwords))))
        if args.at_most is not None and 100.0 * missed / max(tokens, 1) > args.at_most:
            print("%s: more than %g%%" % (os.path.basename(path), args.at_most))
            too_many = True
    return 1 if too_many else 0


if __name__ == "__main__":
    sys.exit(main())
