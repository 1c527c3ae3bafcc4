#!/usr/bin/env python3
"""How many words of a text the lists grade "other" although a teacher would
not: names, the other spelling of a listed word, and forms of a headword.

  measure.py TEXT...                  with the shipped lists, data/Grade_*.txt
  measure.py --lists DIR TEXT...      with the lists Grade_*.txt of DIR
  measure.py --headwords-only TEXT... with the syllabus headwords alone
  measure.py --program LEXORIN TEXT...
                                      the words as the program's report reads
                                      them (a reader's reading), from its JSON

A word is a run of ASCII letters, lowered, graded as the program grades it.
Each word graded "other" is counted under the first cause that fits it:
  name       a name by the profile report's rule (names.py), which the
             report shows as a class of its own; not counted as wrongly red
  spelling   the British or American spelling of a word the lists grade
  form       a form of a syllabus headword: WordNet's base-form search (the
             exception lists, and the regular endings noun s, ses, xes, zes,
             ches, shes, men, ies; verb s, ies, es, ed, ing; adjective er,
             est, where the base is a WordNet lemma), the -ally, -ily and -bly
             adverbs of adjectives, or the plural of a word the rules reach
With --program the words are those of the report of LEXORIN (a built
program, with the lists beside it): it leaves out URLs, e-mail addresses,
code and paths, numbers with suffixes and single letters, counted by kind,
and its names, acronyms and abbreviations are known words listed apart (the
cause "name" here). The figures are then also the share of what it left out
by kind, of the tokens it counted and the chunks it left out together.
The lemmas come from the installed WordNet (Debian's wordnet-base). The share
of all words that are a spelling or a form is the figure --at-most checks.
"""
import argparse
import os
import re
import sys

from listed_word import grade
import names
import regular_forms
import spellings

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


def causes_of(counts, text, level4, level6, headwords, lemmas, exceptions, pairs, listed_names):
    """{cause: {word: count}} of the words graded "other"."""
    other = {w for w in counts if not grade(w, level4, level6)}
    text_names = names.names_of(text, lambda w: w in other, listed_names)
    found = {"name": {}, "spelling": {}, "form": {}, "other": {}}
    for word in other:
        if word in text_names:
            cause = "name"
        elif any(grade(v, level4, level6) for v in pairs.get(word, ())):
            cause = "spelling"
        elif form_bases(word, lemmas, exceptions, level4, level6) & headwords:
            cause = "form"
        else:
            cause = "other"
        found[cause][word] = counts[word]
    return found


def reading_causes(other, apart, level4, level6, headwords, lemmas, exceptions, pairs):
    """As causes_of, for the other words of a report (`other`: {word: count}),
    those in `apart` (its names, acronyms, abbreviations) under "name"."""
    found = {"name": {}, "spelling": {}, "form": {}, "other": {}}
    for word, count in other.items():
        if word in apart:
            cause = "name"
        elif any(grade(v, level4, level6) for v in pairs.get(word, ())):
            cause = "spelling"
        elif form_bases(word, lemmas, exceptions, level4, level6) & headwords:
            cause = "form"
        else:
            cause = "other"
        found[cause][word] = count
    return found


SKIPPED_KINDS = ("url", "email", "code", "number", "letter")


def report_of(program, path):
    """The total of the JSON report that `program` makes of the text."""
    import json
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        outputs = [os.path.join(folder, name) for name in ("l4.txt", "l6.txt", "other.txt", "page.htm")]
        report = os.path.join(folder, "report.json")
        run = subprocess.run([program, "--report", report, path] + outputs, capture_output=True)
        if run.returncode != 0:
            raise SystemExit("%s: %s failed (%d)" % (path, program, run.returncode))
        with open(report, encoding="utf-8") as f:
            return json.load(f)["total"]


def form_bases(word, lemmas, exceptions, level4, level6):
    bases = wordnet_bases(word, lemmas, exceptions)
    for ending, replacement in (("ally", ""), ("ily", "y"), ("bly", "ble"), ("ly", "le")):
        if word.endswith(ending):
            bases.add(word[: len(word) - len(ending)] + replacement)
    for ending, replacement in (("ies", "y"), ("es", ""), ("s", "")):
        if word.endswith(ending):
            base = word[: len(word) - len(ending)] + replacement
            if regular_forms.plural(base) == word and grade(base, level4, level6):
                bases.update(b for b in headwords_reaching(base, level4, level6))
    return bases


def headwords_reaching(word, level4, level6):
    from listed_word import candidates
    return {c for c in candidates(word) if c in level4 or c in level6}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("texts", nargs="+")
    parser.add_argument("--headwords-only", action="store_true",
                        help="grade with the syllabus headwords alone")
    parser.add_argument("--lists", help="grade with the lists Grade_4.txt and Grade_6.txt of this folder")
    parser.add_argument("--wordnet", default="/usr/share/wordnet", help="WordNet's dict folder")
    parser.add_argument("--show", type=int, default=0, help="list the N most frequent such words")
    parser.add_argument("--program", help="measure the words as this built lexorin's report reads them")
    parser.add_argument("--at-most", type=float, metavar="PERCENT",
                        help="fail when a text has a larger share of such words")
    args = parser.parse_args()

    syllabus = os.path.join(ROOT, "data", "sources", "syllabus")
    headwords = read_words(os.path.join(syllabus, "Grade_4.txt")) | read_words(os.path.join(syllabus, "Grade_6.txt"))
    lists = syllabus if args.headwords_only else args.lists or os.path.join(ROOT, "data")
    level4 = read_words(os.path.join(lists, "Grade_4.txt"))
    level6 = read_words(os.path.join(lists, "Grade_6.txt"))
    lemmas, exceptions = read_wordnet(args.wordnet)
    scowl_folder = os.path.join(ROOT, "data", "sources", "scowl")
    pairs = spellings.spelling_pairs(spellings.read_scowl(scowl_folder))
    listed_names = names.read_names(scowl_folder)

    too_many = False
    for path in args.texts:
        left_out = ""
        if args.program:
            total = report_of(args.program, path)
            words = total["words"]
            apart = set(words.get("names", {})) | set(words.get("acronyms", {})) | set(words.get("abbreviations", {}))
            tokens = max(total["tokens"], 1)
            found = reading_causes(words["other"], apart, level4, level6, headwords, lemmas, exceptions, pairs)
            skipped = total.get("skipped", {})
            whole = tokens + sum(skipped.values())
            left_out = "; left out %.2f%%: %s" % (
                100.0 * sum(skipped.values()) / whole,
                ", ".join("%s %.2f%%" % (k, 100.0 * skipped.get(k, 0) / whole) for k in SKIPPED_KINDS))
        else:
            with open(path, "rb") as f:
                text = f.read()
            counts = {}
            for word in re.findall(rb"[A-Za-z]+", text):
                word = word.decode("ascii").lower()
                counts[word] = counts.get(word, 0) + 1
            tokens = max(sum(counts.values()), 1)
            found = causes_of(counts, text, level4, level6, headwords, lemmas, exceptions, pairs, listed_names)
        share = {cause: 100.0 * sum(words.values()) / tokens for cause, words in found.items()}
        wrong = share["spelling"] + share["form"]
        print("%s: %d words; other %.2f%%: names %.2f%%, spellings %.3f%%, forms %.3f%%, the rest %.2f%%;"
              " wrongly red %.3f%%" % (os.path.basename(path), tokens, sum(share.values()), share["name"],
                                       share["spelling"], share["form"], share["other"], wrong) + left_out)
        for cause in ("spelling", "form", "name"):
            top = sorted(found[cause].items(), key=lambda p: (-p[1], p[0]))[: args.show]
            if top:
                print("  %-8s %s" % (cause, " ".join("%s %d" % p for p in top)))
        if args.at_most is not None and wrong > args.at_most:
            print("%s: more than %g%% wrongly red" % (os.path.basename(path), args.at_most))
            too_many = True
    return 1 if too_many else 0


if __name__ == "__main__":
    sys.exit(main())
