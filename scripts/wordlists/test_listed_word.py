#!/usr/bin/env python3
"""reaching_words must find every word that reaches an entry: the build relies
on it to keep level-6 words where they are. Checked against the candidates of
every word up to five letters over the letters the suffix rules look at."""
import itertools
import random
import unittest

from listed_word import candidates, grade, reaching_words

LETTERS = "defgilnorsvy"


class ReachingWordsTest(unittest.TestCase):
    def assertReachesBack(self, word):
        for c in candidates(word):
            self.assertIn(word, reaching_words(c), "%s reaches %s" % (word, c))

    def test_every_short_word_is_found_from_each_of_its_candidates(self):
        for n in range(1, 6):
            for letters in itertools.product(LETTERS, repeat=n):
                self.assertReachesBack("".join(letters))

    def test_longer_words_of_any_letters(self):
        rng = random.Random(12)
        for _ in range(50000):
            stem = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(1, 6)))
            self.assertReachesBack(stem + "".join(rng.choice(LETTERS) for _ in range(rng.randint(0, 5))))

    def test_finds_only_words_that_reach(self):
        for entry in ("t", "s", "re", "inge", "leaf", "knife", "happy", "stop", "acte", "lie"):
            for word in reaching_words(entry):
                self.assertIn(entry, candidates(word))

    def test_what_one_letter_lists(self):
        self.assertEqual(reaching_words("t"), {"t", "ts", "tes", "ted", "ter", "tor", "tly", "ting",
                                               "tting", "tted", "tter", "ttor"})


class GradeTest(unittest.TestCase):
    def test_level4_is_asked_first(self):
        self.assertEqual(grade("leaves", {"leaf"}, {"leave"}), 4)
        self.assertEqual(grade("leaves", {"lea"}, {"leave"}), 6)
        self.assertEqual(grade("leaves", {"lea"}, {"le"}), 0)


if __name__ == "__main__":
    unittest.main()
