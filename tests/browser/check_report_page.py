"""The report pages in Debian's headless chromium, at a laptop's size (1366 x 768)
and a phone's (390 x 844), against the JSON reports of the same texts:

- every page: the answer (known coverage and verdict) in the first screen; at
  the phone's size the page no wider than the screen, no table header broken
  inside a word, chart labels of 11 px or more; each class's text colour of
  4.5:1 or more on white, read from the page's CSS, and level-6 and other words
  told apart by their underlines, not by colour alone, names by italics;
- the page of one text: the figures table (names apart from the other words)
  and every word listed by headword with its forms (those shown and those
  folded) are the JSON report's; the coloured text is the text, its names in
  the names' look;
  the lesson offered for download and the --words files (.csv, .tsv, .htm) are
  the same bytes; the CSV's forms have the JSON report's counts, its headers
  and rungs are Chinese, each sentence marks a form of its word; the TSV is
  two fields a line, the CSV's words in order;
- the 5 MB text: the coloured text starts within the first four screens;
- print (A4): the manual-sized text's page prints on 12 pages or fewer, the
  figures first and the folded text not at all; opened, the text prints too;
  the 生词表 of the sample, of the manual (for 初中) and of the 5 MB text
  prints in at most N pages for N x 60 words, two columns, every gloss editable;
- the reader chosen on the page (English sample, manual-sized text): each of
  the seven, by a click on its label and by the arrow keys, shows that
  reader's answer alone, the one the JSON report made with --reader for it
  gives, and the words to teach that reader does not know, with the
  tokens that report leaves unknown; printed, the chosen reader's alone.

Screenshots of the first screens go to SHOTS. Standard library only.

    check_report_page.py WORK SHOTS

WORK holds, from scripts/test-report-page.sh: english/, gbk/ (r.htm, r.json,
words.csv, words.tsv, words.htm, and the phrase the text holds in
phrase.txt), manual/ and big/ (r.htm, words.htm), the JSON report for each
reader r-READER.json in english/ and manual/, and set/summary.htm over 13
texts.
"""
import base64
import csv
import io
import json
import os
import re
import subprocess
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

SIZES = {"wide": (1366, 768), "narrow": (390, 844)}
problems = []


def problem(page, text):
    problems.append(f"{page}: {text}")


def share(part, whole):
    if whole == 0:
        return "—"
    permille = (part * 1000 + whole // 2) // whole
    return f"{permille // 10}.{permille % 10}%"


def luminance(hex_colour):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast_on_white(hex_colour):
    return 1.05 / (luminance(hex_colour) + 0.05)


# What the page shows of itself, asked of the DOM as laid out.
LAYOUT = """(() => {
  const rect = e => e.getBoundingClientRect();
  const headline = document.querySelector('.answer .headline');
  const text = document.querySelector('.text-section');
  const lists = document.querySelector('.lists');
  // A header on more than one line: its text's boxes at more than one height.
  const brokenHeaders = [...document.querySelectorAll('th')].filter(th => {
    const tops = new Set();
    const walker = document.createTreeWalker(th, NodeFilter.SHOW_TEXT);
    for (let node; (node = walker.nextNode());) {
      const range = document.createRange(); range.selectNodeContents(node);
      for (const r of range.getClientRects()) tops.add(Math.round(r.top));
    }
    return tops.size > 1;
  }).map(th => th.textContent);
  const labels = [...document.querySelectorAll('.chart .title, .ticks span, .legend')];
  return {
    headlineBottom: headline ? rect(headline).bottom + scrollY : -1,
    textTop: text ? rect(text).top + scrollY : -1,
    listsTop: lists ? rect(lists).top + scrollY : -1,
    pageWidth: document.documentElement.scrollWidth,
    brokenHeaders,
    smallestLabel: Math.min(...labels.map(e => parseFloat(getComputedStyle(e).fontSize))),
  };
})()"""

# The palette as the style sheets give it: each class's colour and underline.
PALETTE = """(() => {
  const found = {};
  for (const sheet of document.styleSheets)
    for (const rule of sheet.cssRules)
      for (const key of ['l4', 'l6', 'other', 'names'])
        if (rule.selectorText && rule.selectorText.split(',').map(s => s.trim()).includes('.' + key))
          found[key] = {colour: rule.style.color, line: rule.style.textDecorationStyle || '',
                        font: rule.style.fontStyle || ''};
  return found;
})()"""

# The classic page's markup of each class as the text shows it: an other word
# in lower case (no name), and the name NAME.
MARKUP = """(() => {
  const look = e => e && {colour: getComputedStyle(e).color, line: getComputedStyle(e).textDecorationStyle,
                          font: getComputedStyle(e).fontStyle, lines: getComputedStyle(e).textDecorationLine};
  return {l6: look(document.querySelector('.text font[color="#008000"]')),
          other: look(document.querySelector('.text font[color="#ff0000"]:not([data-name])')),
          names: look(document.querySelector('.text font[data-name="NAME"]'))};
})()"""

# The figures table, the word lists and the text, as the DOM has them.
CONTENT = """(() => {
  const rows = {};
  for (const tr of document.querySelectorAll('table.figures tr[class]'))
    rows[tr.className] = [...tr.cells].map(c => c.textContent.trim());
  const lists = {};
  for (const ol of document.querySelectorAll('ol.words'))
    for (const li of ol.querySelectorAll('li'))
      (lists[ol.dataset.class] ||= []).push([li.querySelector('.word').textContent,
                                             +li.querySelector('.count').textContent,
                                             (li.querySelector('.forms') || {}).textContent || '']);
  const links = {};
  for (const a of document.querySelectorAll('a[download]')) links[a.getAttribute('download')] = a.href;
  const text = [...document.querySelectorAll('.text')].map(d => d.textContent).join('');
  return {rows, lists, links, text};
})()"""


def rgb_hex(css_colour):
    r, g, b = (int(x) for x in re.findall(r"\d+", css_colour)[:3])
    return f"#{r:02x}{g:02x}{b:02x}"


def check_layout(browser, page, url, shots):
    for size, (width, height) in SIZES.items():
        seconds = browser.open(url, width, height)
        got = browser.evaluate(LAYOUT)
        print(f"{page} at {width} px: loaded in {seconds:.2f} s, the text at y = {got['textTop']:.0f}")
        if not 0 < got["headlineBottom"] <= height:
            problem(page, f"at {width} px the headline ends at y = {got['headlineBottom']}, below the first screen")
        if size == "narrow":
            if got["pageWidth"] > width:
                problem(page, f"at {width} px the page is {got['pageWidth']} px wide")
            if got["brokenHeaders"]:
                problem(page, f"at {width} px table headers break: {got['brokenHeaders']}")
            if got["smallestLabel"] < 11:
                problem(page, f"at {width} px a chart label is {got['smallestLabel']} px")
        palette = browser.evaluate(PALETTE)
        for key in ("l4", "l6", "other", "names"):
            if key not in palette:
                problem(page, f"no colour for .{key} in the CSS")
                continue
            ratio = contrast_on_white(rgb_hex(palette[key]["colour"]))
            if ratio < 4.5:
                problem(page, f".{key} {palette[key]['colour']} has a contrast of {ratio:.2f}:1")
        if palette.get("l6", {}).get("line") == palette.get("other", {}).get("line"):
            problem(page, "level-6 and other words are told apart by colour alone")
        if palette.get("names", {}).get("font") != "italic":
            problem(page, "names are told apart from other words by colour alone")
        browser.screenshot(os.path.join(shots, f"{page}-{width}.png"), width, height)
    return got


def print_pages(browser, page, url, opened):
    browser.open(url, 1366, 768)
    if opened:
        browser.evaluate("document.querySelectorAll('details').forEach(d => d.open = true)")
    pdf = os.path.join(WORK, f"{page}{'-opened' if opened else ''}.pdf")
    browser.print_pdf(pdf)
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "9999", pdf], capture_output=True, text=True, check=True).stdout
    sizes = re.findall(r"^Page +\d+ size: +([\d.]+) x ([\d.]+)", info, re.M)
    # pdfinfo gives points: A4 is 595 x 842.
    for w, h in sizes:
        if abs(float(w) - 595.3) > 2 or abs(float(h) - 841.9) > 2:
            problem(page, f"a printed page of {w} x {h} points is not A4")
            break
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    return len(sizes), text.split("\f")


LESSON_HEADERS = ["词头", "音标", "词性", "释义", "级别", "词频段", "次数", "例句", "词形"]
RUNGS = {"初中", "高中", "四级", "六级", "考研", "雅思/托福", "GRE", "超出 GRE"}


def words_of_csv(data, page):
    """The lesson's forms with their counts, and each headword's count."""
    if not data.startswith(b"\xef\xbb\xbf"):
        problem(page, "the words CSV has no byte order mark")
    body = data[3:].decode("utf-8")
    if "\n" in body.replace("\r\n", ""):
        problem(page, "the words CSV has a line end other than CR LF")
    rows = list(csv.reader(io.StringIO(body, newline="")))
    if rows[0] != LESSON_HEADERS:
        problem(page, f"the words CSV begins {rows[0]}")
    forms = {}
    for row in rows[1:]:
        headword, rung, count, sentence, pairs = row[0], row[4], row[6], row[7], row[8]
        if rung not in RUNGS:
            problem(page, f"the words CSV gives {headword} the rung {rung!r}")
        pairs = [f.rsplit(":", 1) for f in pairs.split(" ")]
        if sum(int(n) for _, n in pairs) != int(count):
            problem(page, f"the words CSV counts {headword} {count} times, its forms {pairs}")
        if sentence and not any(f"【{form}】".lower() in sentence.lower() for form, _ in pairs):
            problem(page, f"the sentence of {headword} marks none of its forms: {sentence}")
        for form, n in pairs:
            forms[form] = forms.get(form, 0) + int(n)
    return forms, [row[0] for row in rows[1:]]


def check_content(browser, page, directory):
    url = "file://" + os.path.join(directory, "r.htm")
    browser.open(url, 1366, 768)
    got = browser.evaluate(CONTENT)
    total = json.load(open(os.path.join(directory, "r.json"), encoding="utf-8"))["total"]
    names = total["words"]["names"]
    # The pages show the names, acronyms and abbreviations apart: class2 is
    # the other words that are none of them; the acronyms' and the
    # abbreviations' rows are there where the text has any.
    apart = ("names", "acronyms", "abbreviations")
    others = {w: n for w, n in total["words"]["other"].items() if not any(w in total["words"][a] for a in apart)}
    shown = {"level4": total["level4"], "level6": total["level6"],
             "other": {"tokens": total["other"]["tokens"] - sum(total[a]["tokens"] for a in apart),
                       "types": len(others)}}
    for a in apart:
        shown[a] = total[a]
    for c, key in enumerate(("level4", "level6", "other") + apart):
        f = shown[key]
        if key in ("acronyms", "abbreviations") and not f["types"]:
            if f"class{c}" in got["rows"]:
                problem(page, f"{key}: the table shows a row of none")
            continue
        want = [str(f["tokens"]), share(f["tokens"], total["tokens"]), str(f["types"]),
                share(f["types"], total["types"])]
        if got["rows"].get(f"class{c}", [])[1:] != want:
            problem(page, f"{key}: the table shows {got['rows'].get(f'class{c}')}, the JSON report gives {want}")
    want = [str(total["tokens"]), "100.0%" if total["tokens"] else "—", str(total["types"]),
            "100.0%" if total["types"] else "—"]
    if got["rows"].get("total", [])[1:] != want:
        problem(page, f"total: the table shows {got['rows'].get('total')}, the JSON report gives {want}")
    words = {"level6": total["words"]["level6"], "other": others}
    for a in apart:
        words[a] = total["words"][a]
    for key in ("level6", "other") + apart:
        # Each headword with its forms, whose counts add up to its own; a
        # name, acronym or abbreviation shown as the text writes it.
        forms = {}
        for headword, count, of in got["lists"].get(key, []):
            if key in apart:
                word = headword.lower()
                if total["written"].get(word, word) != headword:
                    problem(page, f"{key}: the page shows {headword}, written {total['written'].get(word, word)}")
                headword = word
            listed = of.strip("()").split(", ") if of else [headword]
            if sum(words[key].get(f, 0) for f in listed) != count:
                problem(page, f"{key}: the page lists {headword} {count} {of}, the JSON report other counts")
            forms.update((f, words[key].get(f)) for f in listed)
            if key not in apart and any(total["headwords"][key].get(f, f) != headword for f in listed):
                problem(page, f"{key}: the page lists {of} under {headword}, the JSON report other headwords")
        if forms != words[key]:
            problem(page, f"{key}: the page lists {sorted(forms)[:5]}..., the JSON report {sorted(words[key])[:5]}...")
    markup = browser.evaluate(MARKUP.replace("NAME", min(names) if names else ""))
    if names and (not markup["names"] or markup["names"]["font"] != "italic"):
        problem(page, f"the text's names are not in the names' look: {markup['names']}")
    # Names are grey italic and never underlined like the other words, on
    # screen and on paper.
    for media in ("screen", "print"):
        browser.call("Emulation.setEmulatedMedia", media=media)
        look = browser.evaluate(MARKUP.replace("NAME", min(names) if names else ""))["names"]
        if names and (not look or look["lines"] != "none"):
            problem(page, f"the text's names are underlined in {media}: {look}")
    browser.call("Emulation.setEmulatedMedia", media="")
    # The lists of English words say their language, for a reader's voice.
    unmarked = browser.evaluate("document.querySelectorAll('ol.words:not([lang=\"en\"])').length")
    if unmarked:
        problem(page, f"{unmarked} lists of words without lang=\"en\"")
    if not browser.evaluate("!!document.querySelector('main')"):
        problem(page, "the page has no main landmark")
    for key, line in (("l6", "dotted"), ("other", "solid")):
        if not markup[key] and page != "english":
            continue  # a text may have no word of the class; the English sample has both
        if not markup[key] or markup[key]["line"] != line:
            problem(page, f"the text's {key} words are not underlined {line}: {markup[key]}")
        elif contrast_on_white(rgb_hex(markup[key]["colour"])) < 4.5:
            problem(page, f"the text's {key} words are {markup[key]['colour']}, under 4.5:1")
    phrase = open(os.path.join(directory, "phrase.txt"), encoding="utf-8").read().strip()
    if phrase not in got["text"]:
        problem(page, f"the text does not hold {phrase!r}")

    # The lesson to take away, from the files and from the page's links alike.
    files = {kind: open(os.path.join(directory, f"words.{kind}"), "rb").read() for kind in ("csv", "tsv", "htm")}
    links = {name.rsplit(".", 1)[1]: href for name, href in got["links"].items()}
    for kind, data in files.items():
        href = links.get(kind, "")
        if not href.startswith("data:"):
            problem(page, f"no download link of the words {kind.upper()}")
        elif base64.b64decode(urllib.parse.unquote(href.split(",", 1)[1])) != data:
            problem(page, f"the page's words {kind.upper()} is not the --words file")
    forms, headwords = words_of_csv(files["csv"], page)
    counted = {**total["words"]["level4"], **total["words"]["level6"], **total["words"]["other"]}
    for form, n in forms.items():
        if counted.get(form) != n:
            problem(page, f"the words CSV counts {form} {n} times, the JSON report {counted.get(form)}")
    if any(form in total["words"][a] for form in forms for a in apart):
        problem(page, "the words CSV teaches a name, acronym or abbreviation")
    # Cards as Anki imports them: two fields a line, the front the word and its sentence.
    tsv = [line.split("\t") for line in files["tsv"][3:].decode("utf-8").split("\r\n") if line]
    if any(len(fields) != 2 for fields in tsv):
        problem(page, "a line of the words TSV has not two fields")
    elif [front.split(" — ", 1)[0] for front, _ in tsv] != headwords:
        problem(page, "the words TSV's cards are not the CSV's headwords in order")


# The 生词表 as the browser lays it out: its words and editable glosses.
HANDOUT = """(() => ({words: document.querySelectorAll('ol.words li').length,
  editable: [...document.querySelectorAll('ol.words li .gloss')].filter(g => g.isContentEditable).length,
  scripts: document.scripts.length, columns: getComputedStyle(document.querySelector('ol.words')).columnCount}))()"""


def check_handout(browser, page, path):
    """The 生词表 prints on A4 in at most N pages for N x 60 words."""
    url = "file://" + path
    browser.open(url, 1366, 768)
    got = browser.evaluate(HANDOUT)
    if got["editable"] != got["words"] or got["scripts"] or got["columns"] != "2":
        problem(page, f"the 生词表 has {got}")
    count, printed = print_pages(browser, page + "-lesson", url, opened=False)
    most = max(1, -(-got["words"] // 60))
    print(f"{page}: the 生词表 of {got['words']} words prints on {count} A4 pages "
          f"({got['words'] / count:.1f} words a page)")
    if count > most:
        problem(page, f"the 生词表 of {got['words']} words prints on {count} pages, more than {most}")
    if "生词表" not in printed[0]:
        problem(page, "the 生词表's first page has no title")


READERS = (("junior", "初中"), ("senior", "高中"), ("cet4", "四级"), ("cet6", "六级"), ("kaoyan", "考研"),
           ("ielts", "雅思"), ("gre", "GRE"))
BAND_STYLES = {"98": "band98", "95": "band95", "below": "band0", "short": "bandnone", "few-english": "bandnone"}

# The reader's answer the page shows: how many answers are laid out, the
# reader checked, and what the shown one says.
SHOWN_ANSWER = """(() => {
  const shown = [...document.querySelectorAll('.answer')].filter(e => e.getClientRects().length);
  const checked = document.querySelector('input[name=reader]:checked');
  const line = (e, selector) => { const p = e.querySelector(selector); return p ? p.textContent : ''; };
  // The words to teach the page lists for the reader: each list's items not
  // hidden (shown or folded), their tokens, and the size its heading shows.
  const taught = {};
  for (const key of ['level6', 'other']) {
    const items = [...document.querySelectorAll(`.lists ol.words[data-class=${key}] li`)]
      .filter(li => getComputedStyle(li).display !== 'none');
    const heading = document.querySelector(`.lists ol.words[data-class=${key}]`);
    const sizes = heading ? [...heading.previousElementSibling.querySelectorAll('.sizes > span')]
      .filter(e => e.getClientRects().length).map(e => +e.textContent) : [0];
    taught[key] = {items: items.length, tokens: items.reduce((n, li) => n + +li.querySelector('.count').textContent, 0),
                   sizes};
  }
  return {count: shown.length, checked: checked ? checked.id : '', focused: document.activeElement.id || '', taught,
          answers: shown.map(e => {
            const headline = e.querySelector('.headline').cloneNode(true);
            headline.querySelector('.mark').remove();
            return {bands: [...e.classList].filter(c => c.startsWith('band')), headline: headline.textContent,
                    ladder: line(e, '.ladder')};
          })};
})()"""


def press(browser, key, code):
    for kind in ("rawKeyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=key, windowsVirtualKeyCode=code)


def click(browser, selector):
    box = browser.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)


def check_reader_switch(browser, page, directory):
    """Each reader chosen on the page, by a click on its label and by the
    arrow keys, shows that reader's answer alone: the headline, band and
    answer of the JSON report made with --reader for it, and the share the
    report's coverage_by_rung gives; printed, the chosen one's alone."""
    url = "file://" + os.path.join(directory, "r.htm")
    browser.open(url, 1366, 768)
    wanted = {}
    unknown = {}
    for k, (key, name) in enumerate(READERS):
        total = json.load(open(os.path.join(directory, f"r-{key}.json"), encoding="utf-8"))["total"]
        verdict = total["verdict"]
        # The tokens the reader does not know, to within the coverage's four places.
        unknown[key] = (total["tokens"] * (1 - verdict["coverage"]), total["tokens"] * 0.00005 + 0.5, k)
        # The headline's share, to a tenth of a percent, is the rung's coverage (to a hundredth).
        shown = re.search(r"([\d.]+)%$", verdict["headline"])
        if (verdict["reader"] != key or not verdict["headline"].startswith(name) or not shown
                or abs(float(shown.group(1)) - 100 * verdict["coverage_by_rung"][key]) > 0.051):
            problem(page, f"--reader {key}: the JSON report's verdict is {verdict}")
        wanted[key] = {"bands": [BAND_STYLES[verdict["band"]]], "headline": verdict["headline"],
                       "ladder": verdict["answer"]}

    def shows(key, how):
        got = browser.evaluate(SHOWN_ANSWER)
        if got["count"] != 1 or got["checked"] != f"reader-{key}" or got["answers"][0] != wanted[key]:
            problem(page, f"{how}: the page shows {got}, the JSON report of --reader {key} {wanted[key]}")
        # The words to teach listed are those the reader does not know, each
        # list's heading saying how many. A headword is on the lowest rung of
        # its forms, so its tokens are at most the reader's unknown tokens;
        # from 四级 up, whose unknown words are all level-6 or other words,
        # all of them where a headword's forms share a rung (the English
        # sample's do), and 95% of them at least.
        taught = got["taught"]
        if any(t["sizes"] != [t["items"]] for t in taught.values()):
            problem(page, f"{how}: the lists' headings do not say how many words they show: {taught}")
        tokens = sum(t["tokens"] for t in taught.values())
        want, slack, k = unknown[key]
        least = (want - slack if page == "english" else 0.95 * want) if k >= 2 else 0
        if not least <= tokens <= want + slack:
            problem(page, f"{how}: the words to teach shown have {tokens} tokens, the reader knows all but {want:.1f}")
        return got

    shows("cet4", "as it opens")
    for key, _ in READERS:
        click(browser, f"label[for=reader-{key}]")
        shows(key, f"a click on {key}")
    # The keyboard: the arrow keys move the choice from the one focused.
    if browser.evaluate("document.activeElement.id") != "reader-gre":
        problem(page, "a click on a reader's label does not focus its radio button")
    for key, _ in reversed(READERS[:-1]):
        press(browser, "ArrowLeft", 37)
        shows(key, f"ArrowLeft to {key}")
    click(browser, "label[for=reader-cet6]")
    pdf = os.path.join(WORK, f"{page}-cet6.pdf")
    browser.print_pdf(pdf)
    first = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                           check=True).stdout.split("\f")[0]
    if wanted["cet6"]["headline"] not in first or first.count("水平的学生") != 1 or "学生水平：" in first:
        problem(page, "printed with 六级 chosen, the first page does not show 六级's headline alone")
    print(f"{page}: each of the {len(READERS)} readers, chosen by a click and by the arrow keys, shows the answer "
          f"of --reader for it alone; printed, the chosen one's alone")


def main():
    global WORK
    WORK, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    with Browser() as browser:
        for page in ("english", "gbk"):
            check_content(browser, page, os.path.join(WORK, page))
        for page in ("english", "manual"):
            check_reader_switch(browser, page, os.path.join(WORK, page))
        pages = {"english": "english/r.htm", "gbk": "gbk/r.htm", "big": "big/r.htm", "summary": "set/summary.htm"}
        for page, path in pages.items():
            check_layout(browser, page, "file://" + os.path.join(WORK, path), shots)
        for size, (width, height) in SIZES.items():
            browser.open("file://" + os.path.join(WORK, pages["big"]), width, height)
            # The words to teach come next after the figures, the text after them.
            got = browser.evaluate(LAYOUT)
            if not 0 < got["listsTop"] <= 4 * height:
                problem("big", f"at {width} px the words to teach start at y = {got['listsTop']:.0f}, after 4 screens")
            if got["textTop"] <= got["listsTop"]:
                problem("big", f"at {width} px the coloured text (y = {got['textTop']:.0f}) comes before the words to teach")

        for page in ("english", "manual", "big"):
            check_handout(browser, page, os.path.join(WORK, page, "words.htm"))
        manual = "file://" + os.path.join(WORK, "manual/r.htm")
        count, printed = print_pages(browser, "manual", manual, opened=False)
        print(f"manual: {count} printed pages; opened, ", end="")
        if count > 12:
            problem("manual", f"prints on {count} pages")
        if "词汇分析" not in printed[0] or "合计" not in printed[0]:
            problem("manual", "the first printed page does not begin with the figures")
        english = "file://" + os.path.join(WORK, "english/r.htm")
        phrase = open(os.path.join(WORK, "english/phrase.txt"), encoding="utf-8").read().strip()
        count, printed = print_pages(browser, "english", english, opened=False)
        if any(phrase in p for p in printed):
            problem("english", "the folded text is printed")
        opened_count, printed = print_pages(browser, "english", english, opened=True)
        print(f"the English sample's page prints on {count} pages, {opened_count} with the text opened")
        if not any(phrase in p for p in printed):
            problem("english", "the text opened is not printed")

    for p in problems:
        print("report page:", p)
    sys.exit(1 if problems else 0)


main()
