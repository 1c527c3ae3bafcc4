#!/usr/bin/env python3
"""Builds data/Grade_4.txt and data/Grade_6.txt from data/sources/.

The lists start as the syllabus headwords. Each further form comes from
WordNet's exception lists (the irregular forms: was, children, taught) or from
the curated supplement (an, cannot, the pieces of contractions), and is added
only when the program, with the headwords alone, grades it "other": to level 4
when one of its bases is graded level 4, else to level 6 when one is graded
level 6. An entry also lists the longer words whose suffix rules reach it, so
a level-4 form that would reach a word the headwords grade level 6 is left out
and reported: no word graded level 4 or 6 changes its class.

  build.py                  writes the two lists into data/
  build.py --out DIR        writes them into DIR instead
  build.py --report         also tells what each source added, and what was left out
"""
import argparse
import os
import re
import sys

from listed_word import grade, reaching_words

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCES = os.path.join(ROOT, "data", "sources")
WORDNET_FILES = ("verb.exc", "noun.exc", "adj.exc", "adv.exc")
SUPPLEMENT = "supplement.txt"
WORD = re.compile(r"[a-z]+\Z")


def fail(message):
    sys.exit("build.py: " + message)


def read_headwords(name):
    path = os.path.join(SOURCES, "syllabus", name)
    with open(path, "rb") as f:
        data = f.read()
    lines = data.decode("ascii").split("\n")
    if lines[-1] != "":
        fail(name + ": the last line has no line feed")
    words = lines[:-1]
    for w in words:
        if not WORD.match(w):
            fail("%s: %r is not lower-case letters" % (name, w))
    return set(words)


def read_wordnet(name):
    """(form, bases) of each line "form base..." that is all letters."""
    pairs = []
    with open(os.path.join(SOURCES, "wordnet", name), encoding="ascii") as f:
        for line in f:
            form, *bases = line.split()
            bases = [b for b in bases if WORD.match(b)]
            if WORD.match(form) and bases:
                pairs.append((form, bases))
    return pairs


def read_supplement():
    """(form, bases) of each line "form base... # reason"."""
    pairs = []
    with open(os.path.join(SOURCES, SUPPLEMENT), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) < 2 or not all(WORD.match(w) for w in fields):
                fail("%s:%d: want a form and its bases, lower-case letters" % (SUPPLEMENT, number))
            pairs.append((fields[0], fields[1:]))
    return pairs


def propose(sources, level4, level6):
    """The forms the rule admits: {form: (level, first source)}, and the
    supplement's lines that the rule refuses (a curated line must count)."""
    proposed = {}
    refused = []
    for source, pairs in sources:
        for form, bases in pairs:
            level = 0
            if grade(form, level4, level6) == 0:
                levels = {grade(b, level4, level6) for b in bases}
                level = 4 if 4 in levels else 6 if 6 in levels else 0
            if level == 0:
                if source == SUPPLEMENT:
                    refused.append(form)
                continue
            if form not in proposed or level < proposed[form][0]:
                proposed[form] = (level, proposed.get(form, (0, source))[1])
    return proposed, refused


def build(report):
    level4 = read_headwords("Grade_4.txt")
    level6 = read_headwords("Grade_6.txt")
    sources = [(n, read_wordnet(n)) for n in WORDNET_FILES]
    sources.append((SUPPLEMENT, read_supplement()))

    proposed, refused = propose(sources, level4, level6)
    if refused:
        fail(SUPPLEMENT + ": graded already, or no base graded level 4 or 6: " + " ".join(refused))

    # A level-4 entry lists every word that reaches it; none of them may be a
    # word that the headwords grade level 6.
    left_out = {}
    for form, (level, _) in proposed.items():
        if level == 4:
            moved = sorted(w for w in reaching_words(form) if grade(w, level4, level6) == 6)
            if moved:
                left_out[form] = moved
    added4 = {f for f, (level, _) in proposed.items() if level == 4 and f not in left_out}
    added6 = {f for f, (level, _) in proposed.items() if level == 6}
    # A level-6 form that an added level-4 entry reaches is graded level 4 anyway.
    final4 = level4 | added4
    added6 = {f for f in added6 if grade(f, final4, level6) != 4}
    final6 = level6 | added6

    check(level4, level6, final4, final6, proposed, added4 | added6, sources)

    if report:
        counts = {}
        for form in added4 | added6:
            level, source = proposed[form]
            counts[(source, level)] = counts.get((source, level), 0) + 1
        print("headwords: level 4 %d, level 6 %d" % (len(level4), len(level6)))
        for source, _ in sources:
            print("%-15s added to level 4: %5d   to level 6: %5d"
                  % (source, counts.get((source, 4), 0), counts.get((source, 6), 0)))
        print("lists: level 4 %d, level 6 %d" % (len(final4), len(final6)))
        for form in sorted(left_out):
            print("left out %s (level 4 would reach level-6 %s)" % (form, " ".join(left_out[form])))
    return final4, final6


def check(level4, level6, final4, final6, proposed, added, sources):
    """Asks again, over every word the sources name and every word their entries
    reach, what the rule promises: nothing graded 4 or 6 moves, and every added
    form is graded at its level."""
    words = set(final4) | set(final6)
    for _, pairs in sources:
        for form, bases in pairs:
            words.add(form)
            words.update(bases)
    for entry in added:
        words |= reaching_words(entry)
    for w in words:
        before = grade(w, level4, level6)
        after = grade(w, final4, final6)
        if before and before != after:
            fail("%s would move from level %d to %s" % (w, before, after or "other"))
        if w in added and after != proposed[w][0]:
            fail("%s is graded %s, not level %d" % (w, after or "other", proposed[w][0]))
    if not level4 <= final4 or not level6 <= final6:
        fail("a headword was lost")


def write_list(path, words):
    with open(path, "wb") as f:
        f.write("".join(w + "\n" for w in sorted(words)).encode("ascii"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "data"), help="folder to write the lists into")
    parser.add_argument("--report", action="store_true", help="tell what each source added")
    args = parser.parse_args()
    final4, final6 = build(args.report)
    write_list(os.path.join(args.out, "Grade_4.txt"), final4)
    write_list(os.path.join(args.out, "Grade_6.txt"), final6)


if __name__ == "__main__":
    main()
