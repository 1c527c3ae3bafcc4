#!/usr/bin/env python3
"""Grades every word the list sources name, and every word their entries
reach, with the built program and with listed_word.py, and fails where the two
disagree: once with the syllabus headwords alone, once with the shipped lists.

  cross_check.py PROGRAM      (the Linux program, such as build/default/lexorin)
"""
import os
import shutil
import subprocess
import sys
import tempfile

from build import ROOT, SOURCES, WORDNET_FILES, read_supplement, read_wordnet
from listed_word import candidates, grade, reaching_words


def read_list(path):
    with open(path, encoding="ascii") as f:
        return set(f.read().split())


def words_to_grade(lists):
    words = set()
    for level4, level6 in lists:
        words |= level4 | level6
    for name in WORDNET_FILES:
        for form, bases in read_wordnet(name):
            words.add(form)
            words.update(bases)
    for form, bases in read_supplement():
        words.add(form)
        words.update(bases)
    for w in list(words):
        words |= reaching_words(w)
    for w in list(words):
        words.update(candidates(w))
    return sorted(words)


def grade_with_program(program, level4, level6, text, folder):
    """The program's three found lists, with these lists beside it."""
    here = os.path.join(folder, "bin")
    os.mkdir(here)
    shutil.copy2(program, os.path.join(here, "lexorin"))
    for name, words in (("Grade_4.txt", level4), ("Grade_6.txt", level6)):
        with open(os.path.join(here, name), "w", encoding="ascii", newline="\n") as f:
            f.write("".join(w + "\n" for w in sorted(words)))
    outputs = [os.path.join(folder, n) for n in ("level4.txt", "level6.txt", "other.txt", "page.htm")]
    run = subprocess.run([os.path.join(here, "lexorin"), text] + outputs,
                         stdin=subprocess.DEVNULL, capture_output=True)
    if run.returncode != 0:
        sys.exit("cross_check.py: the program ended with %d: %s" % (run.returncode, run.stderr.decode(errors="replace")))
    return [read_list(p) for p in outputs[:3]]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    plain = (read_list(os.path.join(SOURCES, "syllabus", "Grade_4.txt")),
             read_list(os.path.join(SOURCES, "syllabus", "Grade_6.txt")))
    shipped = (read_list(os.path.join(ROOT, "data", "Grade_4.txt")),
               read_list(os.path.join(ROOT, "data", "Grade_6.txt")))
    words = words_to_grade((plain, shipped))
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        text = os.path.join(folder, "words.txt")
        with open(text, "w", encoding="ascii") as f:
            f.write("".join(w + "\n" for w in words))
        for name, (level4, level6) in (("headwords", plain), ("shipped lists", shipped)):
            run = os.path.join(folder, name.replace(" ", "-"))
            os.mkdir(run)
            found = grade_with_program(program, level4, level6, text, run)
            expected = [set(), set(), set()]
            for w in words:
                expected[{4: 0, 6: 1, 0: 2}[grade(w, level4, level6)]].add(w)
            for label, got, want in zip(("level 4", "level 6", "other"), found, expected):
                if got != want:
                    failures += 1
                    print("%s, %s: the program only: %s; the script only: %s" % (
                        name, label, " ".join(sorted(got - want)[:20]), " ".join(sorted(want - got)[:20])))
            print("%s: %d words graded alike by the program and the script: %d level 4, %d level 6, %d other"
                  % (name, len(words), len(found[0]), len(found[1]), len(found[2])) if not failures else
                  "%s: the program and the script disagree" % name)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
