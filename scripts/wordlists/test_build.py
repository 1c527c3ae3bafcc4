#!/usr/bin/env python3
"""The build's sources of regular forms and their protections, on small lists
made for each case: what each kind adds, at which level, and what it must not
add or move."""
import unittest

import build
import names
import regular_forms
import spellings
from listed_word import grade


def scowl(english=(), american=(), british=()):
    return {"english": set(english), "american": set(american), "british": set(british)}


class SpellingsTest(unittest.TestCase):
    def test_pairs_by_the_regular_correspondences(self):
        lists = scowl(english=["program", "dialogue", "license", "color"],
                      american=["color", "catalog", "center", "traveled", "judgment", "colorize", "analyze"],
                      british=["colour", "catalogue", "centre", "travelled", "judgement", "programme",
                               "licence", "colourise", "analyse"])
        pairs = spellings.spelling_pairs(lists)
        for british, american in [("colour", "color"), ("catalogue", "catalog"), ("centre", "center"),
                                  ("travelled", "traveled"), ("judgement", "judgment"),
                                  ("programme", "program"), ("licence", "license"),
                                  ("colourise", "colorize"), ("analyse", "analyze")]:
            self.assertIn(american, pairs.get(british, ()), british)
            self.assertIn(british, pairs.get(american, ()), american)

    def test_pairs_only_real_words(self):
        pairs = spellings.spelling_pairs(scowl(english=["hour", "four"], british=["colour"]))
        self.assertNotIn("colour", pairs)  # "color" is in no list
        self.assertNotIn("hor", pairs.get("hour", ()))


class RegularFormsTest(unittest.TestCase):
    def test_comparisons_by_spelling(self):
        cases = {"great": ["greater", "greatest"], "late": ["later", "latest"],
                 "happy": ["happier", "happiest"], "big": ["bigger", "biggest"],
                 "grey": ["greyer", "greyest"], "low": ["lower", "lowest"]}
        for adjective, forms in cases.items():
            self.assertEqual(regular_forms.comparisons(adjective), forms, adjective)

    def test_adverbs_by_spelling(self):
        cases = {"automatic": ["automatically"], "terrible": ["terribly"], "simple": ["simply"],
                 "pale": [], "happy": ["happily"], "quick": []}
        for adjective, forms in cases.items():
            self.assertEqual(regular_forms.adverbs(adjective), forms, adjective)

    def test_plurals_of_reached_words_only(self):
        real = {"developer", "developers", "laps", "lapses", "develop", "hour", "hours"}
        level4 = {"develop", "lap", "hour"}
        graded = lambda w: grade(w, level4, set()) != 0 and w not in level4
        pairs = regular_forms.plurals_of_reached(real, graded)
        self.assertEqual(pairs, [("developers", ["developer"])])


class BuildRuleTest(unittest.TestCase):
    def test_a_level6_headword_that_is_a_form_of_a_level4_one_moves(self):
        wordnet = [("verb.exc", [("given", ["give"]), ("flatter", ["flat"])])]
        moved = build.moved_headwords({"give", "flat"}, {"given", "flatter"}, wordnet)
        self.assertEqual(moved, {"given"})  # flatter is graded level 4 through flat already

    def test_forms_made_by_rule_count_only_when_real(self):
        sources = [(build.COMPARISONS, [("greatest", ["great"]), ("funest", ["fun"])])]
        proposed, _, _ = build.propose(sources, {"great", "fun"}, set(), real={"greatest"})
        self.assertEqual(proposed, {"greatest": (4, build.COMPARISONS)})

    def test_the_other_spelling_of_a_level4_word_moves_up_from_level6(self):
        sources = [(build.SPELLINGS, [("humor", ["humour"]), ("offence", ["offense"])])]
        proposed, _, respelled = build.propose(sources, {"humour"}, {"hum", "offense"},
                                               real={"humor", "offence"})
        self.assertEqual(proposed["humor"][0], 4)
        self.assertEqual(proposed["offence"][0], 6)
        self.assertEqual(respelled, {"humor"})

    def test_a_level4_form_never_takes_a_level6_headword(self):
        level4, level6 = {"humour", "light"}, {"hum", "humors", "litter"}
        proposed = {"humor": (4, build.SPELLINGS), "lit": (4, "verb.exc"), "humored": (4, build.SPELLINGS)}
        left_out = build.left_out_of(proposed, {"humor", "humored"}, level4, level6)
        # "humor" would take the headword "humors"; "lit" would take "litter";
        # "humored" takes only words that reached level 6 through "hum".
        self.assertEqual(left_out, {"humor": ["humors"], "lit": ["litter"]})


class NamesTest(unittest.TestCase):
    def test_the_names_rule(self):
        text = (b"Margaret met Dev at the library. Meticulous care was taken.\n"
                b"Later, margaret-like things. Paris is far. Tomasz said: Osei waits.\n"
                b"We saw Willow Street and willow trees.\n")
        other = {"margaret", "dev", "meticulous", "paris", "tomasz", "osei", "willow", "street", "like"}
        found = names.names_of(text, lambda w: w in other, listed_names={"paris"})
        # margaret and willow also stand in lower case; Meticulous only starts a
        # sentence; Paris starts one but is a listed name; Osei follows a colon
        # only, and is in no list; Tomasz only starts a sentence.
        self.assertEqual(found, {"dev", "paris", "street"})


if __name__ == "__main__":
    unittest.main()
