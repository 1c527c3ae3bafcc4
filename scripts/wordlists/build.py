#!/usr/bin/env python3
"""Builds data/Grade_4.txt and data/Grade_6.txt from data/sources/.

The lists start as the syllabus headwords. A level-6 headword that is an
irregular form of a level-4 headword (given, of give) moves to level 4. Each
further form comes from WordNet's exception lists (the irregular forms: was,
children, taught), the curated supplement (an, cannot, the pieces of
contractions), the other spelling of a headword (SCOWL's British and American
lists: colour, recognise, catalogue), the comparatives and superlatives of the
adjective headwords (greatest, happier), their adverbs that the rules cannot
undo (automatically, terribly), and the plurals of the words that the rules
reach from a headword (developers, sayings). A form is added only when the
program, with the headwords alone, grades it "other" (the forms of the regular
sources also only when SCOWL knows them as words): to level 4 when one of its
bases is graded level 4, else to level 6 when one is graded level 6. The other
spelling of a level-4 headword that the rules took to level 6 through another
word (humor, through hum) goes to level 4 too. An entry also lists the longer
words whose suffix rules reach it, so a level-4 form that would reach a word
the headwords grade level 6 is left out and reported: no headword changes its
class but the moved ones, and the build checks every word that moves.

  build.py                  writes the two lists into data/
  build.py --out DIR        writes them into DIR instead
  build.py --report         also tells what each source added, and what was left out
"""
import argparse
import os
import re
import sys

from listed_word import grade, reaching_words
import regular_forms
import spellings

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCES = os.path.join(ROOT, "data", "sources")
WORDNET_FILES = ("verb.exc", "noun.exc", "adj.exc", "adv.exc")
SUPPLEMENT = "supplement.txt"
SPELLINGS = "spellings"
COMPARISONS = "comparisons"
ADVERBS = "adverbs"
PLURALS = "plurals"
# The sources whose forms are made by rule, kept only where SCOWL knows them.
MADE_BY_RULE = (SPELLINGS, COMPARISONS, ADVERBS, PLURALS)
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


def moved_headwords(level4, level6, wordnet):
    """The level-6 headwords that the program grades level 6 although WordNet
    gives them a level-4 headword as their base (given, of give)."""
    bases = {}
    for _, pairs in wordnet:
        for form, forms_bases in pairs:
            bases.setdefault(form, set()).update(forms_bases)
    return {w for w in level6 if grade(w, level4, level6) == 6
            and any(b != w and b in level4 for b in bases.get(w, ()))}


def rule_sources(level4, level6, scowl, adjectives):
    """The regular sources, as (name, [(form, bases)])."""
    real = scowl["english"] | scowl["american"] | scowl["british"]
    headwords = level4 | level6
    pairs = spellings.spelling_pairs(scowl)
    variants = [(other, [h]) for h in sorted(headwords) for other in sorted(pairs.get(h, ()))]
    listed = lambda w: grade(w, level4, level6) != 0 and w not in headwords
    return [
        (SPELLINGS, variants),
        (COMPARISONS, regular_forms.adjective_forms(headwords, adjectives, regular_forms.comparisons)),
        (ADVERBS, regular_forms.adjective_forms(headwords, adjectives, regular_forms.adverbs)),
        (PLURALS, regular_forms.plurals_of_reached(real, listed)),
    ], real


def propose(sources, level4, level6, real=None):
    """The forms the rule admits: {form: (level, first source)}, the
    supplement's lines that the rule refuses (a curated line must count), and
    the other spellings of level-4 headwords that move up from level 6."""
    proposed = {}
    refused = []
    respelled = set()
    for source, pairs in sources:
        for form, bases in pairs:
            if source in MADE_BY_RULE and form not in real:
                continue
            level = 0
            now = grade(form, level4, level6)
            levels = {grade(b, level4, level6) for b in bases}
            if now == 0:
                level = 4 if 4 in levels else 6 if 6 in levels else 0
            elif now == 6 and source == SPELLINGS and 4 in levels and form not in level6:
                level = 4
                respelled.add(form)
            if level == 0:
                if source == SUPPLEMENT:
                    refused.append(form)
                continue
            if form not in proposed or level < proposed[form][0]:
                proposed[form] = (level, proposed.get(form, (0, source))[1])
    return proposed, refused, respelled


def left_out_of(proposed, respelled, level4, level6):
    """{form: [level-6 words it would take]} of the level-4 forms to leave out.
    A level-4 entry lists every word that reaches it; none of them may be a
    word that the headwords grade level 6. A respelling moves the words that
    only reached level 6 through another word (humors, through hum), but
    never a level-6 headword."""
    left_out = {}
    for form, (level, _) in proposed.items():
        if level == 4:
            reached6 = [w for w in reaching_words(form) if grade(w, level4, level6) == 6]
            if form in respelled:
                reached6 = [w for w in reached6 if w in level6]
            if reached6:
                left_out[form] = sorted(reached6)
    return left_out


def build(report):
    syllabus4 = read_headwords("Grade_4.txt")
    syllabus6 = read_headwords("Grade_6.txt")
    sources = [(n, read_wordnet(n)) for n in WORDNET_FILES]
    moved = moved_headwords(syllabus4, syllabus6, sources)
    level4, level6 = syllabus4 | moved, syllabus6 - moved
    sources.append((SUPPLEMENT, read_supplement()))
    scowl = spellings.read_scowl(os.path.join(SOURCES, "scowl"))
    adjectives = regular_forms.read_adjectives(os.path.join(SOURCES, "wordnet"))
    by_rule, real = rule_sources(level4, level6, scowl, adjectives)
    sources += by_rule

    proposed, refused, respelled = propose(sources, level4, level6, real)
    if refused:
        fail(SUPPLEMENT + ": graded already, or no base graded level 4 or 6: " + " ".join(refused))

    left_out = left_out_of(proposed, respelled, level4, level6)
    added4 = {f for f, (level, _) in proposed.items() if level == 4 and f not in left_out}
    added6 = {f for f, (level, _) in proposed.items() if level == 6}
    # A level-6 form that an added level-4 entry reaches is graded level 4 anyway.
    final4 = level4 | added4
    added6 = {f for f in added6 if grade(f, final4, level6) != 4}
    final6 = level6 | added6

    # What may change its class: the moved headwords, the respellings that go
    # up, and the words that reached level 6 only through them.
    may_move = set()
    for entry in moved | (respelled & added4):
        may_move |= {w for w in reaching_words(entry) | {entry}
                     if grade(w, syllabus4, syllabus6) == 6 and (w == entry or w not in syllabus6)}
    check(syllabus4, syllabus6, final4, final6, proposed, added4 | added6, sources, may_move)

    if report:
        counts = {}
        for form in added4 | added6:
            level, source = proposed[form]
            counts[(source, level)] = counts.get((source, level), 0) + 1
        print("headwords: level 4 %d, level 6 %d" % (len(syllabus4), len(syllabus6)))
        print("moved from level 6 to level 4: %s" % " ".join(sorted(moved)))
        print("respellings moved up from level 6: %s" % " ".join(sorted(respelled & added4)))
        for source, _ in sources:
            print("%-15s added to level 4: %5d   to level 6: %5d"
                  % (source, counts.get((source, 4), 0), counts.get((source, 6), 0)))
        print("lists: level 4 %d, level 6 %d" % (len(final4), len(final6)))
        for form in sorted(left_out):
            print("left out %s (level 4 would reach level-6 %s)" % (form, " ".join(left_out[form])))
    return final4, final6


def check(level4, level6, final4, final6, proposed, added, sources, may_move):
    """Asks again, over every word the sources name and every word their entries
    reach, what the rule promises: nothing graded 4 or 6 moves but the words of
    `may_move`, which go from level 6 to level 4, and every added form is
    graded at its level."""
    words = set(final4) | set(final6)
    for _, pairs in sources:
        for form, bases in pairs:
            words.add(form)
            words.update(bases)
    for entry in added | may_move:
        words |= reaching_words(entry)
    for w in words:
        before = grade(w, level4, level6)
        after = grade(w, final4, final6)
        if w in may_move:
            if after != 4:
                fail("%s should move to level 4, and is graded %s" % (w, after or "other"))
        elif before and before != after:
            fail("%s would move from level %d to %s" % (w, before, after or "other"))
        if w in added and after != proposed[w][0]:
            fail("%s is graded %s, not level %d" % (w, after or "other", proposed[w][0]))
    if not level4 <= final4 or not level6 <= final6 | final4:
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
